/*
 * Asks for a rating and sends the player on by platform. Each time the prompt is enabled it sets
 * its back key and text. The rating button then either opens the review page and a reward window,
 * or hands over to the SDK, and both paths end by destroying the prompt.
 */
#include "screens/GPCommentUI.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Device.h"
#include "framework/UConstants.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "screens/DialogText.h"
#include "sdk/KVXSDK.h"

void GPCommentUI::Show() {
    // In front of everything else on the popup root.
    if (GPCommentUI* ui = OpenPanel<GPCommentUI>(c_name)) ui->transform()->SetLocalPosition({0, 0, -6000});
}

void GPCommentUI::_Awake() { Instance = this; }

void GPCommentUI::_OnEnable() {
    // Set at each enable rather than once at creation, because _OnDisable clears it.
    SetBackKey(this, &GPCommentUI::OnClose);
    if (dataTxt) dataTxt->text = DialogText::WithLineBreaks(DataManager::isIOS() ? "IOSCommentUI_txt" : "GPCommentUI_txt");
}

void GPCommentUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

std::string GPCommentUI::ReviewUrl() {
    const std::string id = engine::BuildSettings::Get(kAppStoreIdSetting);
    if (id.empty()) {
        engine::Debug::LogError(std::string("评价页面打开失败：没有设置") + kAppStoreIdSetting);
        return "";
    }
    // The path below begins with its own slash, so slashes at the end of a configured host are cut
    // off; the loop also stops on a host made of nothing else.
    std::string host = engine::BuildSettings::Get(kAppStoreHostSetting, kAppStoreHostDefault);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/cn/app/id" + id + "?mt=8&action=write-review";
}

void GPCommentUI::OnCommentClick() {
    if (DataManager::isIOS()) {
        if (const std::string url = ReviewUrl(); !url.empty()) engine::Device::OpenURL(url);
        // The reward is written as item id, underscore, amount, so here it ends in "_100".
        const std::string reward = std::to_string(UConstants::DIAMOND_ID) + "_" + std::to_string(kReviewDiamonds);
        AwardDisPlayUI::Show(reward, 0, [](int) {}, nullptr, false);
    } else {
        KVXSDK::jumpToGP();
    }
    HidePanelSelf(true);
}

void GPCommentUI::OnClickAdvice() { HidePanelSelf(true); }

void GPCommentUI::OnDialogClick() { KVXSDK::showComplaintDialog(); }

void GPCommentUI::OnClose() { HidePanelSelf(true); }

ENGINE_REGISTER(GPCommentUI, UVisualPanel) {
    type.Field("maxRateDelays", &GPCommentUI::maxRateDelays);
    type.Field("dataTxt", &GPCommentUI::dataTxt);
    type.Method("OnCommentClick", &GPCommentUI::OnCommentClick);
    type.Method("OnClickAdvice", &GPCommentUI::OnClickAdvice);
    type.Method("OnDialogClick", &GPCommentUI::OnDialogClick);
    type.Method("OnClose", &GPCommentUI::OnClose);
}
