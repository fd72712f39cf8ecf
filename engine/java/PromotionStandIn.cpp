#include "engine/java/PromotionStandIn.h"

#include "engine/core/Messages.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/StandInRecords.h"

namespace engine {
namespace {

StandInRecords& Records() {
    static StandInRecords records(PromotionStandIn::kClass);
    return records;
}

ENGINE_ON_RESET(PromotionStandIn) { Records().Clear(); }

// The receiver is the last argument.
std::string ReceiverOf(const JavaArgs& args) { return args.empty() ? std::string() : args.Text(args.size() - 1); }

}  // namespace

std::vector<JavaCall> PromotionStandIn::records(std::string_view method) { return Records().All(method); }

void PromotionStandIn::Install() { JavaSide::AddInstaller(kClass, &PromotionStandIn::Define); }

void PromotionStandIn::Uninstall() {
    JavaSide::RemoveInstaller(kClass);
    JavaSide::RemoveClass(kClass);
}

void PromotionStandIn::Define() {
    JavaSide::ClassBuilder api = JavaSide::DefineClass(kClass);
    auto recorded = [&api](const char* method, JavaMethod answer) {
        std::string name = method;
        api.Static(name, [name, answer](const JavaArgs& args) {
            Records().Add(name, args);
            return answer(args);
        });
    };
    recorded("GetPushDataJson", JavaMethod::Returning(std::string("[]")));
    recorded("getVideoPosInfo", JavaMethod::Returning(std::string("[]")));
    recorded("isLimit", JavaMethod::Returning(false));
    recorded("getBannerHeight", JavaMethod::Returning(0));
    recorded("HasBannerShow", JavaMethod::Returning(false));
    recorded("canAppWallShow", JavaMethod::Returning(false));
    recorded("ShowWithCallbackName", JavaMethod([](const JavaArgs& args) {
                 Messages::Post(ReceiverOf(args), "OnSuccess", args.Int(0) < 0 ? "1" : "0");
             }));
    for (const char* method : {"ShowBanner", "ShowNative"})
        recorded(method, JavaMethod([](const JavaArgs& args) { Messages::Post(ReceiverOf(args), "OnFail", "0"); }));
    for (const char* method : {"isVideoReadyT", "isAdReadyT"})
        recorded(method, JavaMethod([](const JavaArgs& args) { Messages::Post(ReceiverOf(args), "OnResult", "1"); }));
    for (const char* method : {"SendGamePromotionLog", "CallPushEvent", "SetIsVip", "HideNative", "HideBanner",
                               "showAppWall"})
        recorded(method, JavaMethod::Returning({}));
}

}  // namespace engine
