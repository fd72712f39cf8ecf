// The chapter map's routes to the other screens (the handlers its layout's buttons call), and the
// links the economy's and the idle restaurant's windows keep into the map (economy/EconomyLinks.h,
// idle/IdleLinks.h), filled from a static initialiser so every program linking the screens is
// wired.
#include <string>
#include <variant>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "data/UserJudgeManager.h"
#include "economy/BookUI.h"
#include "economy/BuyPowerUI.h"
#include "economy/DailyTask.h"
#include "economy/EconomyLinks.h"
#include "economy/LevelEnergyGiftWindows.h"
#include "economy/LevelUI.h"
#include "economy/RedDotManager.h"
#include "economy/ServerGiftWindows.h"
#include "economy/ServerSupUI.h"
#include "economy/ShopUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UConstants.h"
#include "framework/UDebugGate.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoModeUI.h"
#include "idle/IdleLinks.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/TipsUIManager.h"
#include "screens/BirthActivityUI.h"
#include "screens/ChapterUI.h"
#include "screens/MenuUI.h"
#include "screens/TestChapterWindows.h"

namespace {

using ItemID = EnumManager::ItemID;

// Used for both the grant and the award window in WatchVideoGetAward, so the amount shown is the
// amount given.
constexpr int kVideoDiamonds = 20;
constexpr int kVideoItem = 108;
constexpr int kGiftItem = 109;   // the item the map's gift packs are opened for
// Compared with >, so idle mode opens once level 10 is passed, which is the number its tip shows.
constexpr int kIdleOpensAbove = 9;

bool VideoBuild() {
    // Without a ServerSupUI the answer is false, and the map's buttons take their non-video
    // routes.
    ServerSupUI* sup = ServerSupUI::Instance();
    return sup && sup->isVideoVersion;
}

// Takes a plain int because ClickForeverGift draws its pack by number; the cast back to ItemID
// happens here.
void OpenGiftPack(int pack) {
    TimeGiftWindows::ShowPanel(ItemID(pack), false, false, ItemID(kGiftItem));
}

bool HasPicture(const engine::TextureRef& t) {
    // The variant may hold a sprite or a CPU texture, and either pointer can be null, so both the
    // held type and the pointer are tested. Anything else counts as no picture.
    if (auto* s = std::get_if<std::shared_ptr<const engine::Sprite>>(&t)) return *s != nullptr;
    if (auto* c = std::get_if<std::shared_ptr<const engine::CpuTexture>>(&t)) return *c != nullptr;
    return false;
}

}  // namespace

void MenuUI::UpdateLevelEnergyUI() {
    ShowPowerData();
    ShowLevelGift();
}

void MenuUI::ServerGiftBuySuccess() {
    // The flag is cleared even when the layout has no gift image.
    isServerTimeDown = false;
    if (serverGiftImg) serverGiftImg->gameObject()->SetActive(false);
}

void MenuUI::InitRouteButtons() {
    if (watchVideoObj)
        watchVideoObj->SetActive(SDKManager::hasAdType(PushType::Video) && !UserJudgeManager::Instance().IsPayUser());
    // Looked up by its path in the layout, so moving or renaming the node makes the lookup miss
    // and leaves the button's state untouched.
    if (engine::Transform* test = TavroMonoUtil::FindChild(transform(), "Right/TestBtn"))
        test->gameObject()->SetActive(UDebugGate::IsDeveloperBuild());
}

void MenuUI::OnChapterUIClick() {
    ChapterUI::Show();
    SDKManager::Instance().HideBanner();
    // true destroys the map, so this comes last, after ChapterUI is open.
    HidePanelSelf(true);
}

void MenuUI::ClickAutoMode() {
    TavroLog::Log("点击挂机玩法");
    if (ChapterDataManager::GetMaxPassLevelID() > kIdleOpensAbove) ShowPanel<AutoModeUI>(true, false);
    else TipsUIManager::Instance().ShowTips("itemopenlevel", {UFormatArg(10)});
}

void MenuUI::OnDailyTaskClick() {
    // The callback can run after the map is gone, so it holds a Ref and tests it. The dot is
    // worked out again and not just cleared, because tasks may still be waiting.
    engine::Ref<MenuUI> self = this;
    DailyTask::Show([self] {
        MenuUI* map = self.get();
        if (map && engine::IsAlive(map) && map->taskRedDotObj)
            map->taskRedDotObj->SetActive(RedDotManager::Instance().CheckDailyTaskRedDot());
    });
}

void MenuUI::EnterAtlasUI() {
    engine::Ref<MenuUI> self = this;
    BookUI::Show([self] {
        MenuUI* map = self.get();
        // Unlike the daily task dot, this one is simply switched off.
        if (map && engine::IsAlive(map) && map->bookRedDotObj) map->bookRedDotObj->SetActive(false);
    });
}

void MenuUI::ClickLevelGift() { LevelEnergyGiftWindows::Show(Passed()); }

void MenuUI::ClickBirthActivity() {
    // The limit is measured in chapter 1 whatever chapter the map shows, and the tip names the
    // same number.
    if (ChapterDataManager::GetChapterLevel(1) < birthOpneLevelNum) {
        TipsUIManager::Instance().ShowTips("itemopenlevel", {UFormatArg(birthOpneLevelNum)});
        return;
    }
    SDKManager::Instance().HideBanner();
    // false keeps the map alive, and the next line still reads its curChapterId.
    HidePanelSelf(false);
    BirthActivityUI::Show(curChapterId);
}

void MenuUI::ClickShop() {
    engine::Ref<MenuUI> self = this;
    ShopUI::ShowUI([self](bool isOk) {
        if (MenuUI* m = self.get(); engine::IsAlive(m)) m->OnBuySuccess(isOk);
    }, ShopUI::shopType::eItem);
}

void MenuUI::OnGoldBuyClick() {
    // Video builds get the diamond pack here in place of the shop.
    if (VideoBuild()) OpenGiftPack(int(ItemID::视频钻石礼包));
    else ClickShop();
}

// The result is ignored, so the map is redrawn after a failed purchase as well.
void MenuUI::OnBuySuccess(bool) { ShowUI(); }

void MenuUI::ClickTimeGift() {
    // isTimeDown matters only in a video build, where it replaces the pack with a tip; the other
    // build opens its pack regardless.
    if (!VideoBuild()) {
        OpenGiftPack(int(ItemID::厨师大礼包));
    } else if (isTimeDown) {
        TipsUIManager::Instance().ShowTips("package_tipsinfo");
    } else {
        OpenGiftPack(int(ItemID::视频厨师礼包));
    }
}

void MenuUI::ClickForeverGift() {
    // The draw is by enum number, so each ItemID value between the two named packs can come up; a
    // new value inserted between them would join the draw. The + 1 lets the last pack be drawn
    // too.
    if (VideoBuild()) OpenGiftPack(engine::Random::Range(int(ItemID::视频钻石礼包), int(ItemID::视频金币礼包) + 1));
    else OpenGiftPack(engine::Random::Range(int(ItemID::香辣大礼包), int(ItemID::金币大礼包) + 1));
}

void MenuUI::ClickDyGift() {
    // Every pack picture of the offer fetched: a failed fetch leaves an empty slot, which does not
    // count, and no offer (no packs) opens nothing.
    ServerDataManager* server = ServerDataManager::Instance();
    int fetched = 0;
    if (server)
        for (const engine::TextureRef& t : server->serverGiftData.giftBgTetureList) fetched += HasPicture(t) ? 1 : 0;
    // All pictures must be there: with giftCount 3 and one empty slot, fetched is 2 and the tip is
    // shown. The test for more than 0 is needed because an empty offer would otherwise match with
    // 0 == 0.
    if (server && server->serverGiftData.giftCount > 0 && fetched == server->serverGiftData.giftCount)
        ServerGiftWindows::Show();
    else
        TipsUIManager::Instance().ShowTips("package_tipsinfo");
}

void MenuUI::OnBuyPowerClick() {
    // Both conditions must hold: energy below the maximum, and the infinite-energy flag not set to
    // 1.
    if (PlayerDataManager::GetGamePower() < PlayerDataManager::maxPower &&
        UPlayerUtils::GetInt(PlayerPrefKey::IsInInfinitePowerStarTime, 0) != 1)
        BuyPowerUI::Show();
    else
        TipsUIManager::Instance().ShowTips("menuui_powertips");
}

void MenuUI::WatchVideoGetAward() {
    // The reward is given inside the first callback and not when the button is pressed. That
    // callback captures nothing, so it does not depend on the map still existing.
    SDKManager::Instance().PlayADV(EnumManager::VideoType::观看视频获取免费钻石时间道具, [] {
        DataManager::addCount(UConstants::DIAMOND_ID, kVideoDiamonds);
        DataManager::addCount(kVideoItem, 1);
        // The award text joins item id and amount with an underscore.
        AwardDisPlayUI::Show(std::to_string(UConstants::DIAMOND_ID) + "_" + std::to_string(kVideoDiamonds), 1, nullptr,
                             [] {}, true);
    }, nullptr);
}

void MenuUI::ClickLevelUp() {
    TavroLog::Log("获取服务器参数", ServerDataManager::ServerBounceScore("60_25"));
    const int passed = Passed();
    // With nothing passed, passed is 0 and 1 is added, so level 1 is looked up.
    const UDataLevel* next = DataManagerLevel::Instance().GetLevelDataByLevelId(passed + IsNeedAddLevel(passed));
    if (!next) TavroLog::Error("关卡数据查找不到：", passed + IsNeedAddLevel(passed));
    // A level that was not found passes section 0, which OnLevelUpClick logs and refuses.
    OnLevelUpClick(next ? next->stuffSection : 0);
}

void MenuUI::OnLevelUpClick(int section) {
    if (section <= 0) {
        TavroLog::Error("当前区间填写错误");
        return;
    }
    std::vector<UDataLevel*> levels = DataManagerLevel::Instance().FindAllLevelDtaByUpgradeSection(section);
    if (levels.empty()) {
        TavroLog::Error("数值错误：", section);
        return;
    }
    // The first entry of the list sets the opening level, so the list's order matters. If it is
    // 15, a player who has passed 14 gets the tip and one who has passed 15 goes on.
    const int first = levels.front()->level;
    if (Passed() < first) {
        TipsUIManager::Instance().ShowTips("stuffnoopen", {UFormatArg(first)});
        return;
    }
    SDKManager::Instance().HideBanner();
    HidePanelSelf(true);
    LevelUI::Show(section, nullptr);
}

// Returns 1 when the lookup has to move on to the next level: nothing is passed yet, or the last
// passed level closes the chapter before the current one. With curChapterId 2 and chapter 1 ending
// at level 20, 20 gives 1 and 19 gives 0.
int MenuUI::IsNeedAddLevel(int curLevel) const {
    if (curLevel == 0) return 1;
    return curChapterId > 1 && curLevel == ChapterDataManager::GetChapterMaxLevel(curChapterId - 1) ? 1 : 0;
}

// The panel itself refuses to open outside a developer build, where this button is hidden too.
void MenuUI::TestBtn() { ShowPanel<TestChapterWindows>(); }

namespace {
// The map when it exists (shown or hidden under another screen).
MenuUI* Map() {
    MenuUI* map = MenuUI::Instance();
    return map && engine::IsAlive(map) ? map : nullptr;
}

// Exists only for its initialiser, which fills the links during static initialisation. No map is
// needed at that point: each handler looks it up through Map() when called and does nothing if
// there is none.
[[maybe_unused]] const bool kFilled = [] {
    EconomyLinks::Links& e = EconomyLinks::Get();
    e.updateLevelEnergyUI = [] {
        if (MenuUI* map = Map()) map->UpdateLevelEnergyUI();
    };
    e.serverGiftBuySuccess = [] {
        if (MenuUI* map = Map()) map->ServerGiftBuySuccess();
    };
    e.showPowerData = [] {
        if (MenuUI* map = Map()) map->ShowPowerData();
    };
    e.timeGiftBuySuccess = [] {
        if (MenuUI* map = Map()) map->TimeGiftBuySuccess();
    };
    // Unlike the economy handlers, this one opens the map instead of updating an existing one.
    IdleLinks::Get().menuShow = [] { MenuUI::Show(); };
    return true;
}();
}  // namespace
