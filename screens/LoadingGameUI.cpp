/*
 * Runs the boot as one coroutine, with Update moving the bar beside it from the same async
 * operation. Update copies the load's progress into uptime and the coroutine's wait reads it back,
 * so the wait depends on Update running. Once the scene is loaded, the catalogs are built before
 * the stored player data is settled, because the grants go through DataManager.
 * CalculatePlayerPower then splits on the last login stamp: without one it hands out the
 * first-start grants, with one it credits offline energy and, on a new day, resets the daily
 * counters.
 */
#include "screens/LoadingGameUI.h"

#include <cmath>

#include "data/ACChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UserJudgeManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/ServerSupUI.h"
#include "economy/TaskDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/DateTime.h"
#include "engine/services/WallClock.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/UConstants.h"
#include "framework/UDataSupport.h"
#include "framework/UNumberText.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "idle/AutoBuildDataManager.h"
#include "screens/LoginUI.h"
#include "screens/PushIDUI.h"
#include "sdk/UChannelID.h"
#include "sdk/UCommon.h"
#include "sdk/pay/UPayment.h"

namespace {
constexpr int kBirthChapter = 21001;
// openBirthLevel is added to this base, so a setting of 1 opens level 301 of chapter 21001.
constexpr int kBirthFirstLevel = 300;

// The ticks of a stored stamp; nullopt when absent or not a tick count.
std::optional<int64_t> StampTicks(const std::string& text) {
    int64_t ticks = 0;
    // The range test lets the caller subtract a stamp from the current ticks without overflowing
    // int64_t.
    if (text.empty() || !UNumberText::ParseInt64(text, ticks) || ticks < 0 || ticks > engine::DateTime::kMaxTicks)
        return std::nullopt;
    return ticks;
}
}  // namespace

void LoadingGameUI::_Awake() {
    // Placed as a root of the boot scene; it lives on the kept panel root, so it outlasts the
    // switch to the menu scene.
    UPanelManager* panels = UPanelManager::Instance();
    // The tests run left to right: Init has to succeed before normalParent is read. A panel that
    // already has a parent stays where it is.
    if (!transform()->parent() && panels && panels->Init() && panels->normalParent)
        transform()->SetParent(panels->normalParent.get(), false);
    // The boot must run to its end: the back key does nothing while this panel is on top.
    SetSpecialBackFunction([] {});
}

void LoadingGameUI::Start() {
    // Cleared before the coroutine starts, because its wait tests uptime against 0.5.
    uptime = 0;
    SetProgress(0);
    USoundManager::LoadScene("Menu");
    USoundManager::LoadScene("Game");
    SoundManager::Instance().PlayBgSound("菜单背景音乐");
    StartCoroutine(loadScene());
}

void LoadingGameUI::Update() {
    // async is kept after the load, so the bar goes on showing the finished operation until the
    // panel is removed.
    if (async) uptime = async->progress();
    SetProgress(uptime);
}

void LoadingGameUI::SetProgress(float p) {
    if (slider) slider->SetValueWithoutNotify(p);
    // Rounded down, so 0.429 shows 42% and 100% appears only when p reaches 1.
    if (m_textProgress) m_textProgress->text = std::to_string(int(std::floor(p * 100.f))) + "%";
}

engine::Routine LoadingGameUI::loadScene() {
    async = engine::SceneManager::LoadSceneAsync(1);
    // The wait holds a Ref instead of `this`: if the panel goes away meanwhile, the Ref yields
    // null and the wait ends without touching its fields.
    engine::Ref<LoadingGameUI> self = this;
    engine::WaitUntil loaded([self] {
        LoadingGameUI* ui = self.get();
        // uptime is the copy Update last made, while progress() asks the operation directly;
        // testing both means Update has already drawn more than half of the bar.
        return !ui || (ui->uptime > 0.5f && (!ui->async || ui->async->progress() >= 1.f));
    });
    co_await loaded;
    co_await engine::NextFrame{};
    DataManager::Init();
    co_await engine::WaitForSeconds{0.3f};
    // A missing ServerSupUI is logged and the boot goes on, so the title screen still opens.
    if (ServerSupUI* sup = ServerSupUI::Instance()) sup->GetUserBaseABScore();
    else engine::Debug::LogError("启动缺少ServerSupUI，礼包参数未读取");
    co_await engine::WaitForSeconds{0.5f};
    OnGameLoaded();
    co_await engine::WaitForSeconds{0.5f};
    UPanelManager* panels = UPanelManager::Instance();
    // HidePanel works by name, so it is used only when the manager holds this very object under
    // C_NAME. A panel placed by the scene may not be registered, and is then destroyed directly.
    if (panels && panels->GetPanel(C_NAME) == gameObject()) panels->HidePanel(C_NAME, true);
    else engine::Object::Destroy(gameObject());
}

void LoadingGameUI::OnGameLoaded() {
    // The test settings and the stored progress are settled before LoginUI opens, so no screen
    // opened here runs ahead of them.
    InitGameSetData();
    CalculatePlayerPower();
    // Paid orders an earlier start could not grant come back from the store now.
    if (UPayment* payment = UPayment::Instance()) payment->ListenForMissingOrders();
    LoginUI::Show();
    if (USDKUtils::UChannelID::IsCU()) PushIDUI::Show();
    USDKUtils::UCommon::GetAdPage();
}

void LoadingGameUI::InitGameSetData() {
    // Raises the stored step but does not lower it: with guideStep 5, a stored 3 becomes 5 and a
    // stored 8 stays. 0 switches the setting off.
    if (guideStep > 0 && DataManagerGuide::GetGuideStep() < guideStep) DataManagerGuide::SetGuideStep(guideStep);
    if (!chapterOpen.empty()) {
        int32_t level = 0;
        if (!UNumberText::ParseInt32(chapterOpen, level)) engine::Debug::LogError("chapterOpen不是关卡编号：" + chapterOpen);
        else if (UDataSupport* bridge = UDataSupport::Instance()) bridge->OpenLevel(level);
        else engine::Debug::LogError("chapterOpen未执行：缺少UDataSupport");
    }
    if (!isLog) TavroLog::Close();
    if (openBirthLevel != 0) ACChapterDataManager::OpenACLevel(kBirthChapter, kBirthFirstLevel + openBirthLevel);
}

int64_t LoadingGameUI::CalendarDaysBetween(int64_t lastTicks, int64_t nowTicks) {
    // Each stamp is cut to its day number before subtracting, which counts midnights and not
    // 24-hour spans: 23:59 to 00:01 of the next day gives 1, 00:01 to 23:59 of one day gives 0.
    return nowTicks / engine::DateTime::kTicksPerDay - lastTicks / engine::DateTime::kTicksPerDay;
}

void LoadingGameUI::CalculatePlayerPower() {
    const std::string nowText = PowerTimeManager::NowTicks();
    const std::string lastText = PlayerDataManager::GetGameLastLoginTime();
    // An empty stamp marks the first start. The stamp is written inside this branch, so a later
    // boot does not repeat the grants, and the return skips the offline credit and the daily
    // reset.
    if (lastText.empty()) {
        PlayerDataManager::SetGamePower(PlayerDataManager::maxPower);
        PlayerDataManager::SetGameLastLoginTime(nowText);
        UPlayerUtils::Save(PlayerPrefKey::HaveNewChapterOpen, 1);
        TaskDataManager::Instance().RandomTaskData();
        DataManager::addCount(kFirstChapterMoneyItem, chapterMoney);
        DataManager::addCount(UConstants::DIAMOND_ID, intDiaCount);
        AutoBuildDataManager::Instance().SetBenefit(kFirstIdleMoney);
        return;
    }

    // An unreadable stamp counts as now: nothing was earned and no day has passed.
    const int64_t nowTicks = engine::WallClock::Now().Ticks();
    const std::optional<int64_t> lastTicks = StampTicks(lastText);
    if (!lastTicks) engine::Debug::LogError("LastLoginTime无法读取，按现在计算：" + lastText);
    const int64_t last = lastTicks.value_or(nowTicks);
    const int64_t secondsAway = (nowTicks - last) / engine::DateTime::kTicksPerSecond;

    // The credit needs the stored add count, so it is computed before ResetAddTimes clears it.
    const int credit = PowerTimeManager::OfflinePowerCredit(secondsAway, PowerTimeManager::GetAddTimes());
    PowerTimeManager::ResetAddTimes();
    PlayerDataManager::AddGamePower(credit);
    // The old stamp is already held in `last`, so overwriting it here does not disturb the day
    // count below.
    PlayerDataManager::SetGameLastLoginTime(nowText);

    const int64_t days = CalendarDaysBetween(last, nowTicks);
    // A second start on the same day gives 0 and a clock set back gives a negative number; neither
    // resets the daily counters.
    if (days >= 1) {
        DataManagerLevel::ClearChanllgeTime();
        UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchTimes, 0);
        UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchFailTime, 0);
        TaskDataManager::Instance().RandomTaskData();
        UPlayerUtils::Save(PlayerPrefKey::FreeEnergyVideo, 0);
        UPlayerUtils::Save(PlayerPrefKey::allWatchVideoItmeCount, 0);
        UPlayerUtils::Save(PlayerPrefKey::RecordVideoItemGiftAll, 1);
        // Clamped before narrowing to int, so a huge gap cannot wrap round to 1 and pass for a
        // consecutive day.
        RecordLoginDay(days > INT32_MAX ? INT32_MAX : int(days));
    }

    // Full energy needs no countdown. The test follows the offline credit, so energy that the
    // credit has just filled ends here too.
    if (PlayerDataManager::GetGamePower() > PlayerDataManager::maxPower - 1) return;
    if (PlayerDataManager::GetUsePowerTime().empty()) return;
    const std::optional<int64_t> sinceUse = PowerTimeManager::SecondsSinceStamp(PlayerDataManager::UsePowerTime);
    if (!sinceUse) return;  // logged by the reader
    PowerTimeManager* timer = PowerTimeManager::instance.get();
    if (!engine::IsAlive(timer)) {
        engine::Debug::LogError("启动缺少PowerTimeManager，体力计时未开始");
        return;
    }
    // The countdown is derived from the time since the last use, so a restart does not begin the
    // wait for the next point afresh.
    timer->SetStartTime(PowerTimeManager::SecondsToNextPoint(*sinceUse));
}

void LoadingGameUI::RecordLoginDay(int curLoginDay) {
    UserJudgeManager& judge = UserJudgeManager::Instance();
    judge.CalculateAbility(EnumManager::FixBouncePos::用户登陆, 0);
    // Each new day reports a login, but the stored count and the consecutive-login event need a
    // gap of exactly 1: Monday to Tuesday adds 1, Monday to Wednesday passes 2 and leaves the
    // count as it was.
    if (curLoginDay == 1) {
        UPlayerUtils::Save(PlayerPrefKey::RecordLoginDay, UPlayerUtils::GetInt(PlayerPrefKey::RecordLoginDay, 0) + 1);
        judge.CalculateAbility(EnumManager::FixBouncePos::连续登陆, 0);
    }
}

// Fields are registered by these strings, so a renamed string no longer matches a layout that uses
// the old one. async and uptime are run-time state and are left out.
ENGINE_REGISTER(LoadingGameUI, UVisualPanel) {
    type.Field("guideStep", &LoadingGameUI::guideStep);
    type.Field("isLog", &LoadingGameUI::isLog);
    type.Field("chapterOpen", &LoadingGameUI::chapterOpen);
    type.Field("chapterMoney", &LoadingGameUI::chapterMoney);
    type.Field("intDiaCount", &LoadingGameUI::intDiaCount);
    type.Field("openBirthLevel", &LoadingGameUI::openBirthLevel);
    type.Field("slider", &LoadingGameUI::slider);
    type.Field("m_textProgress", &LoadingGameUI::m_textProgress);
}
