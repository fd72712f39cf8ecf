#pragma once
// LoginUI: the title screen. It opens at the end of the boot and again when the player backs out
// of the chapter map; starting the game only hides it. Its start button leads to the chapter map,
// the speaker toggles every sound group ("MusicIsMuit": 1 on, 0 off, 1 when absent), the other
// buttons open the small dialogs and the publisher's pages; the back key asks whether to quit.
// Buttons shown per build: close (not iOS), more games and customer service (neither iOS nor
// Google Play), redeem code (server "iscode" 1, or Google Play), data record (iOS, paid build).
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class LoginUI : public UPanelBase<LoginUI> {
public:
    static constexpr const char* C_NAME = "LoginUI";
    static constexpr const char* kSoundOn = "yinyue";
    static constexpr const char* kSoundOff = "yinyue2";

    engine::Ref<engine::Image> soundImg;
    engine::Ref<engine::GameObject> closeObj, kefuObj, moreGameObj, codeObj, dataRecoredObj;

    static void Show();
    static void SetVolume(float volume);

    void OnStartGameClick();
    void OnSetMusicClick();
    void OpenHelpUI();
    void OpenAblouUI();
    void OnUIInputCode();
    void OnKeFuClick();
    void OnActivityClick();
    void OnClickActivityClick();
    void OnESCClick();

protected:
    void _Awake() override;
};
