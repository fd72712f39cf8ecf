#pragma once
// GPCommentUI: the prompt asking the player to rate the game, opened once by the result screen.
//
// Rating sends the player to the store: on iOS to the App Store's write-review page (its host
// and the app's store id are the build settings kAppStoreHostSetting and kAppStoreIdSetting;
// the path and query are fixed) and then to a reward window whose claim grants 100 diamonds;
// elsewhere to the store page through the SDK. Either way the prompt is hidden and destroyed.
// The feedback button opens the SDK's feedback dialog and leaves the prompt open. The close
// button and the back key hide and destroy it.
#include <string>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class GPCommentUI : public UPanelBase<GPCommentUI> {
public:
    static constexpr const char* c_name = "GPCommentUI";
    static constexpr const char* kAppStoreHostSetting = "appstore_host";
    static constexpr const char* kAppStoreHostDefault = "https://itunes.apple.com";
    static constexpr const char* kAppStoreIdSetting = "appstore_app_id";
    static constexpr int kReviewDiamonds = 100;

    // The prompt while it exists (null once destroyed); set when it is created.
    static inline engine::Ref<GPCommentUI> Instance;

    int maxRateDelays = 3;  // not used
    engine::Ref<engine::Text> dataTxt;

    static void Show();
    // The write-review page of the app on the App Store; "" (logged) when no store id is set.
    static std::string ReviewUrl();

    void OnCommentClick();
    void OnClickAdvice();
    void OnDialogClick();
    void OnClose();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
};
