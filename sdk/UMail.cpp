/*
 * Passes mail requests to the bridge component, which is looked up again on each call. No state is
 * kept here, so a listener set before the bridge exists is lost and has to be set again.
 */
#include "sdk/UMail.h"

#include "engine/core/Log.h"
#include "sdk/UPellary.h"

namespace USDKUtils {

void UMail::SetMailCountListener(std::function<void(int32_t)> listener) {
    if (UPellary* pellary = UPellary::Instance()) {
        pellary->SetMailCountListener(std::move(listener));
    } else {
        engine::Debug::LogWarning("UMail.SetMailCountListener: no SDK bridge component; the listener is not kept");
    }
}

void UMail::GetNeverReadMailNum() {
    if (UPellary* pellary = UPellary::Instance()) pellary->GetNeverReadMailNum();
}

int32_t UMail::GetUnReadMailNum() {
    UPellary* pellary = UPellary::Instance();
    // 0 can mean no unread mail or no bridge; the caller cannot tell them apart.
    return pellary ? pellary->GetUnReadMailNum() : 0;
}

void UMail::ShowMailDialog(const std::string& linkType) {
    if (UPellary* pellary = UPellary::Instance()) pellary->ShowMailDialog(linkType);
}

void UMail::getMailList(std::function<void(const std::string&)> callback) {
    // Without the bridge the callback is dropped uncalled.
    if (UPellary* pellary = UPellary::Instance()) pellary->getMailList(std::move(callback));
}

void UMail::delMailList(const std::string& ids, std::function<void(const std::string&)> callback) {
    if (UPellary* pellary = UPellary::Instance()) pellary->delMail(ids, std::move(callback));
}

}  // namespace USDKUtils
