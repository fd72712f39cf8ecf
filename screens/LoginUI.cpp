/*
 * Sets up the title screen and passes its button clicks on to other screens and SDK calls. _Awake
 * and OnSetMusicClick both turn the stored sound setting into an icon and a volume, so they must
 * agree on its meaning and on its default. Which buttons appear is decided once, in _Awake, from
 * the platform, the server data and the build kind.
 */
#include "screens/LoginUI.h"

#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "economy/ServerSupUI.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "kit/TipsUIManager.h"
#include "level/LevelLinks.h"
#include "screens/AboutUI.h"
#include "screens/ExitWindows.h"
#include "screens/UIHelp.h"
#include "screens/UIInputCode.h"
#include "sdk/KVXSDK.h"
#include "sdk/UCommon.h"
#include "sdk/ULogSender.h"
#include "kit/BackKey.h"

void LoginUI::Show() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NAME);
}

// Static, so it can run without an open panel. The callers in this class pass only 0 or 1.
void LoginUI::SetVolume(float volume) {
    USoundManager::SetVolume("UI", volume);
    USoundManager::SetVolume("FX", volume);
    USoundManager::SetVolume("Music", volume);
}

void LoginUI::_Awake() {
    SetBackKey(this, &LoginUI::OnESCClick);
    // The default of 1 must match the one in OnSetMusicClick; if they differed, the first tap on a
    // new install would repeat the current state instead of switching it.
    const int v = UPlayerUtils::GetInt(PlayerPrefKey::MusicIsMuit, 1);
    if (soundImg) LoadSpriteManager::LoadSpriteByName(soundImg.get(), v == 1 ? kSoundOn : kSoundOff, false);
    // The stored number doubles as the volume: 1 is full, 0 is silent.
    SetVolume(float(v));

    const bool ios = DataManager::isIOS(), gp = DataManager::isGP();
    const ServerSupUI* sup = ServerSupUI::Instance();
    // A missing ServerSupUI counts as not being a video build, which leaves dataRecoredObj visible
    // on iOS.
    const bool videoBuild = sup && sup->isVideoVersion;
    // A layout may lack some of these objects, so each reference is tested before use.
    if (closeObj) closeObj->SetActive(!ios);
    if (moreGameObj) moreGameObj->SetActive(!ios && !gp);
    if (kefuObj) kefuObj->SetActive(!ios && !gp);
    if (codeObj) codeObj->SetActive(ServerDataManager::IsOpenCode() || gp);
    if (dataRecoredObj) dataRecoredObj->SetActive(ios && !videoBuild);
}

void LoginUI::OnStartGameClick() {
    USDKUtils::ULogSender::SendStartGameLog();
    HidePanelSelf(false);
    LevelLinks::MenuShow();
}

void LoginUI::OnSetMusicClick() {
    const int v = UPlayerUtils::GetInt(PlayerPrefKey::MusicIsMuit, 1);
    // Anything other than 1 switches to 1, so an unexpected stored value such as 2 becomes valid
    // at the first tap.
    const int next = v == 1 ? 0 : 1;
    UPlayerUtils::Save(PlayerPrefKey::MusicIsMuit, next);
    if (soundImg) LoadSpriteManager::LoadSpriteByName(soundImg.get(), next == 1 ? kSoundOn : kSoundOff, false);
    SetVolume(float(next));
}

void LoginUI::OpenHelpUI() { UIHelp::Show(); }
void LoginUI::OpenAblouUI() { AboutUI::Show(); }
void LoginUI::OnUIInputCode() { UIInputCode::Show(); }
void LoginUI::OnKeFuClick() { USDKUtils::UCommon::OpenKefu(); }
void LoginUI::OnActivityClick() { USDKUtils::UCommon::StartMoreGame(); }

void LoginUI::OnClickActivityClick() {
    // A false result from the SDK call is answered with a tip, whereas OnActivityClick makes its
    // call without looking at a result.
    if (!KVXSDK::getActivityPage()) TipsUIManager::Instance().ShowTips("ActivityNotOpen");
}

void LoginUI::OnESCClick() { ExitWindows::Show(); }

// The click handlers are registered under these strings, so a handler renamed here must be renamed
// wherever a layout refers to it.
ENGINE_REGISTER(LoginUI, UVisualPanel) {
    type.Field("soundImg", &LoginUI::soundImg);
    type.Field("closeObj", &LoginUI::closeObj);
    type.Field("kefuObj", &LoginUI::kefuObj);
    type.Field("moreGameObj", &LoginUI::moreGameObj);
    type.Field("codeObj", &LoginUI::codeObj);
    type.Field("dataRecoredObj", &LoginUI::dataRecoredObj);
    type.Method("OnStartGameClick", &LoginUI::OnStartGameClick);
    type.Method("OnSetMusicClick", &LoginUI::OnSetMusicClick);
    type.Method("OpenHelpUI", &LoginUI::OpenHelpUI);
    type.Method("OpenAblouUI", &LoginUI::OpenAblouUI);
    type.Method("OnUIInputCode", &LoginUI::OnUIInputCode);
    type.Method("OnKeFuClick", &LoginUI::OnKeFuClick);
    type.Method("OnActivityClick", &LoginUI::OnActivityClick);
    type.Method("OnClickActivityClick", &LoginUI::OnClickActivityClick);
    type.Method("OnESCClick", &LoginUI::OnESCClick);
}
