/*
 * Runs the idle street's main screen: its building items, balances, red dots, double-income
 * countdown, offline pay and flying chest. Each enabling first settles the stored times in
 * UpdateData, paying time away and ending an expired doubling, and then draws the results in
 * ShowUI. While the screen is enabled, Update advances the two countdowns and checks the train
 * guide. The doubling, the chest and the time away are kept as stored clock times, so they go on
 * counting while the screen is hidden. Steps that both move income and store a time do so in one
 * settings batch.
 */
#include "idle/AutoModeUI.h"

#include <algorithm>
#include <cmath>

#include "ads/SDKManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "data/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/motion/Tweens.h"
#include "engine/services/AppNotice.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/ui/RectTransform.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDebugGate.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoBuildItem.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoOfflineWindows.h"
#include "idle/IdleLinks.h"
#include "kit/BackKey.h"
#include "kit/UIManager.h"
#include "sdk/UUser.h"

namespace {

using TimeType = EnumManager::TimeType;

// The reference lives inside the function, so it exists from the first call whatever the order in
// which source files are initialised. _Awake fills it; Live checks that the object behind it still
// exists.
engine::Ref<AutoModeUI>& Kept() {
    static engine::Ref<AutoModeUI> screen;
    return screen;
}

DataManagerTime& Clock() { return DataManagerTime::Instance(); }

void OpenWindow(const char* name) {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(name);
}

// Takes null, as SetText does, so callers can pass a layout reference that was not set without
// testing it first.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

std::string Localized(const std::string& key, const std::vector<UFormatArg>& args) {
    return LocalizationManager::Instance().GetLocalizationTextArgs(key, args);
}

constexpr const char* kNoTime = "00:00:00";
constexpr int kTrainGuideStep = 39;
constexpr int kRoadLooks = 5;      // road pictures "Img_road_01" to "_05"
constexpr int kTrackUpgradeLv = 2;  // the train's track shows its second look from this level

}  // namespace

// ---- the screen ----

AutoModeUI* AutoModeUI::Live() {
    // Finds the screen even while it is hidden. Callbacks that may outlive the screen look it up
    // here instead of holding a raw pointer.
    AutoModeUI* screen = Kept().get();
    return engine::IsAlive(screen) ? screen : nullptr;
}

// Stricter than Live: shown_ follows _OnEnable and _OnDisable, so a hidden screen gives null.
AutoModeUI* AutoModeUI::Shown() {
    AutoModeUI* screen = Live();
    return screen && screen->shown_ ? screen : nullptr;
}

void AutoModeUI::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoModeUI::EscListener);
    if (engine::Transform* test = TavroMonoUtil::FindChild(transform(), "TestBtn"))
        test->gameObject()->SetActive(UDebugGate::IsDeveloperBuild());
    // InitData must come first: InitUI makes one item per entry of baseAutoData, and
    // CreatBuildCall reads the entry at its index.
    InitData();
    InitUI();
    // Time away is stored when the application leaves the foreground or ends while this shows.
    engine::Ref<AutoModeUI> self = this;
    noticeId_ = engine::AppNotice::Listen([self](engine::AppNotice::Kind kind) {
        AutoModeUI* screen = self.get();
        // Resume is left out because storing the time then would overwrite the moment stored on
        // leaving. The shown_ test keeps a hidden screen from moving the moment that _OnDisable
        // stored.
        if (kind != engine::AppNotice::Kind::Resume && screen && engine::IsAlive(screen) && screen->shown_)
            RecordOfflineTime();
    });
}

// Ends the listening begun in _Awake under the same id.
void AutoModeUI::OnDestroy() { engine::AppNotice::Forget(noticeId_); }

// UpdateData must run before ShowUI, which draws from what it leaves behind, such as
// curOfflineTime for the offline window.
void AutoModeUI::_OnEnable() {
    shown_ = true;
    UpdateData();
    ShowUI();
}

// The moment stored here is where the next GetOfflineBenefit starts counting, so time with the
// screen hidden is paid as time away.
void AutoModeUI::_OnDisable() {
    shown_ = false;
    ResetBuildRemove();
    RecordOfflineTime();
}

void AutoModeUI::Update() {
    ShowDoubleTime();
    AddPhoneListener();
    CheckAutoGuide();
    ShowSpcialTimeDown();
}

void AutoModeUI::InitData() {
    baseAutoData = AutoBuildDataManager::Instance().BaseAutoDataList();
    // The list is cut before any item is made, so the item count and the page buttons both work
    // from the shortened list.
    if (baseAutoData.size() > size_t(kMaxBuilds)) {
        engine::Debug::LogError("挂机建筑共" + std::to_string(baseAutoData.size()) + "个, 界面只放得下" +
                                std::to_string(kMaxBuilds) + "个, 其余不显示");
        baseAutoData.resize(kMaxBuilds);
    }
}

void AutoModeUI::InitUI() {
    if (!buildChild || !buildPar) {
        engine::Debug::LogError("AutoModeUI: 缺少建筑模板或其父节点");
        return;
    }
    // The template is hidden and serves only as the source of the items; CreatBuildCall switches
    // its own child on.
    buildChild->gameObject()->SetActive(false);
    // CreatBuildCall appends to this list, so it has to be empty before the items are created.
    buildUIList.clear();
    UIManager::Instance()->CreatPackage(buildChild.get(), buildPar.get(), int(baseAutoData.size()), 0,
                                        [this](int index, engine::Transform* child) { CreatBuildCall(index, child); });
}

// Items are named by building id and stand in four slots across the street; the back page uses
// the same four slots.
void AutoModeUI::CreatBuildCall(int index, engine::Transform* child) {
    if (index < 0 || index >= int(baseAutoData.size())) return;
    child->gameObject()->SetName(std::to_string(baseAutoData[index]->id));
    child->gameObject()->SetActive(true);
    if (auto* par = engine::RectTransform::Of(buildPar->gameObject()); par && engine::RectTransform::Of(child->gameObject())) {
        // The parent is split into equal slots and the item goes to the middle of its own,
        // measured from the parent's centre. With a width of 1000 and four slots, a slot is 250
        // wide: index 0 stands at -500 + 125 = -375, and index 5, second on the back page, at -500
        // + 375 = -125.
        const float slot = par->width() / AutoBuildItem::kBuildsPerPage;
        const float x = -par->width() / 2 + slot * (float(index % AutoBuildItem::kBuildsPerPage) + 0.5f);
        engine::RectTransform::Of(child->gameObject())->SetAnchoredPosition({x, 0});
    }
    AutoBuildItem* item = child->GetComponent<AutoBuildItem>();
    if (!item) engine::Debug::LogError("AutoModeUI: 建筑模板上没有AutoBuildItem");
    // A missing component is still appended, as null, so that buildUIList[i] stays the item of
    // baseAutoData[i]. Loops over the list therefore test for null.
    buildUIList.push_back(item);
}

void AutoModeUI::UpdateData() {
    AutoBuildDataManager& data = AutoBuildDataManager::Instance();
    data.CheckOpenBuild();
    UpdateDoubleData();  // an expired double income ends before time away is paid
    curOpenBuildCount = data.GetOpenBuildCount();
    GetOfflineBenefit();
    GetSpecialEndTime();
}

// UpdateBenefitUI has to precede CheckAutoGuide, because it refreshes the curAllBenefit that the
// guide compares with its threshold.
void AutoModeUI::ShowUI() {
    UpdateBuildUI();
    ShowUserHead();
    ShowUserName();
    UpdateBenefitUI();
    ShowSecBenefit();
    CheckAutoGuide();
    UpdateCurrcy();
    UpdateRoad();
    UpdateTrain();
    ShowOffline();
    CheckRedPoint();
    ShowPageButtons();
}

// Pairs items with data by index and stops at the shorter list. The current page is passed along,
// so a return to the screen keeps the page last chosen.
void AutoModeUI::UpdateBuildUI() {
    for (size_t i = 0; i < buildUIList.size() && i < baseAutoData.size(); ++i)
        if (AutoBuildItem* item = buildUIList[i].get()) item->Init(*baseAutoData[i], int(i), isShowFront);
}

// Runs on each disabling; UpdateBuildUI calls Init on the items again at the next enabling.
void AutoModeUI::ResetBuildRemove() {
    for (auto& item : buildUIList)
        if (item) item->RemoveListener();
}

// ---- refreshes ----

void AutoModeUI::UpdateBenefitUI() {
    // curAllBenefit is a copy of the balance. CheckAutoGuide reads the copy, so a change in the
    // balance reaches the guide once this has run.
    curAllBenefit = AutoBuildDataManager::Instance().GetAllBenefit();
    SetText(benefitText.get(), UIManager::FormatAutoData(curAllBenefit));
}

void AutoModeUI::ShowSecBenefit() {
    SetText(userSecBenefit.get(),
            Localized("SecondBenefit", {UFormatArg(UIManager::FormatAutoData(AutoBuildDataManager::Instance().GetAllBuildSecBene()))}));
}

void AutoModeUI::UpdateCurrcy() { SetText(diaNumText.get(), std::to_string(DataManager::getCount(int(EnumManager::ItemID::钻石)))); }

void AutoModeUI::UpdateBuildLvInfo() {
    for (auto& item : buildUIList)
        if (item) item->UpdateLevelHint();
}

void AutoModeUI::UpdateRoad() {
    // The level is held within the existing pictures: level 0 still shows "Img_road_01" and level
    // 7 shows "Img_road_05".
    const int lv = std::clamp(AutoBuildDataManager::GetAutoUIBuildLv(AutoBuildDataManager::kRoadId), 1, kRoadLooks);
    if (roadImg) LoadSpriteManager::LoadSpriteByName(roadImg.get(), "Img_road_0" + std::to_string(lv), false);
}

void AutoModeUI::UpdateTrain() {
    // Levels 0 and 1 give "pathWay1"; 2 and above give "pathWay2".
    const int lv = AutoBuildDataManager::GetAutoUIBuildLv(AutoBuildDataManager::kTrainId);
    if (pathwayImg) LoadSpriteManager::LoadSpriteByName(pathwayImg.get(), lv < kTrackUpgradeLv ? "pathWay1" : "pathWay2", false);
}

void AutoModeUI::ShowUserHead() {
    calls.push_back("ShowUserHead");
    SetText(userRankText.get(), UserDataManager::Instance().UserRank());
    if (userHeadImg)
        LoadSpriteManager::LoadSpriteByName(userHeadImg.get(), "head" + std::to_string(UserDataManager::Instance().UserHead()),
                                            false);
}

// A first name the account gave in Chinese ("玩家…") reads "player…" to an English player; the
// account keeps the new name, and the change is made once ("FirstNickName" set when it took).
void AutoModeUI::ShowUserName() {
    calls.push_back("ShowUserName");
    std::string name = UserDataManager::Instance().UserName();
    static const std::string kPlayerZh = "玩家", kPlayerEn = "player";
    if (ULanguageManager::GetLang() == "en" && UPlayerUtils::GetInt(PlayerPrefKey::FirstNickName, 0) == 0 &&
        name.find(kPlayerZh) != std::string::npos) {
        // The search resumes behind the inserted word, so each occurrence is replaced once: "玩家12"
        // becomes "player12".
        for (size_t at = name.find(kPlayerZh); at != std::string::npos; at = name.find(kPlayerZh, at + kPlayerEn.size()))
            name.replace(at, kPlayerZh.size(), kPlayerEn);
        // The flag is saved only when the service accepts the name. After a refusal the change is
        // tried again the next time this runs, while the label below already shows the new name.
        USDKUtils::UUser::UpdateNickName(name, "", [](bool ok, const std::string&) {
            if (ok) UPlayerUtils::Save(PlayerPrefKey::FirstNickName, 1);
        });
    }
    SetText(userNameText.get(), name);
}

void AutoModeUI::CheckBuildRed() { SetActive(buildRedPoint.get(), AutoBuildDataManager::Instance().IsCanLvBuildUI()); }

// True when no acceleration has been taken, or when the end time of the last one has been reached.
bool AutoModeUI::IsAccelerateReady() {
    return !AutoBuildDataManager::IsGetAccelerate() ||
           Clock().GetSubtimeNow(PlayerPrefKey::AutoaAccelerateEndTime, false) <= 0;
}

void AutoModeUI::CheckAceleRed() { SetActive(aceleRedPoint.get(), IsAccelerateReady()); }

void AutoModeUI::CheckRedPoint() {
    CheckAceleRed();
    CheckBuildRed();
}

// Runs each frame as well as from ShowUI, so it must be cheap to repeat. It goes on only while
// this screen is the topmost panel, so the guide does not start beneath a window. Without a panel
// manager the name is empty and it returns.
void AutoModeUI::CheckAutoGuide() {
    UPanelManager* mgr = UPanelManager::Instance();
    engine::Transform* top = mgr ? mgr->GetTopShownPanel() : nullptr;
    curTopPanelName = top ? top->gameObject()->name() : std::string();
    if (curTopPanelName != C_NAME) return;
    const int train = int(EnumManager::AutoGuideType::火车);
    // guideTrainNum is a power of ten, not an amount: 3 means a balance of at least 1000.
    if (curAllBenefit >= std::pow(10.0, guideTrainNum) && !IdleLinks::IsGuideAuto(train)) {
        // Marked before the notice goes out, so the check in the next frame finds the guide done
        // and does not announce it again.
        IdleLinks::SetGuideAuto(train);
        IdleLinks::NoticeGuideShow(kTrainGuideStep);
    }
}

// Shows the button that leads to the other page. With four buildings or fewer there is one page
// and both buttons are hidden; a fifth building brings them in.
void AutoModeUI::ShowPageButtons() {
    const bool twoPages = baseAutoData.size() > size_t(AutoBuildItem::kBuildsPerPage);
    SetActive(frontPageBtn.get(), twoPages && !isShowFront);
    SetActive(backPageBtn.get(), twoPages && isShowFront);
}

// ---- buttons ----

void AutoModeUI::ClickBack() {
    HidePanelSelf(false);
    IdleLinks::MenuShow();
}

void AutoModeUI::ClickAccelerate() { OpenWindow("AutoAccelerateWindows"); }
void AutoModeUI::ClickVideoDouble() { OpenWindow("AutoBeneDoubleWindows"); }
void AutoModeUI::ClickBuild() { OpenWindow("AutoBuildLvWindows"); }
void AutoModeUI::ClikcUserSet() { IdleLinks::UserSetShow(); }

// The panel itself refuses to open outside a developer build.
void AutoModeUI::ClickTest() { OpenWindow("TestAutoDataWindows"); }

void AutoModeUI::ClickChangeBuild(bool showFront) {
    if (isShowFront == showFront) return;
    isShowFront = showFront;
    for (auto& item : buildUIList)
        if (item) item->UpdateShow(isShowFront);
    ShowPageButtons();
}

// ---- double income ----

int AutoModeUI::GetDoubleBenefitTime() {
    // No stored end gives 0, the same as an end just reached. StartDoubleIncome must tell the two
    // apart, so it reads the stored time itself.
    if (!Clock().ReadTime(PlayerPrefKey::AutoDoubleBenefitTime)) return 0;
    return Clock().GetSubtimeNow(PlayerPrefKey::AutoDoubleBenefitTime, false);
}

// Keeps at most one +2 in the income multiple. With nothing stored it adds 2; with 600 seconds
// left it changes only the end time, as the doubling is already counted; with a stored end that
// has passed, EndDoubleIncome takes 2 off and the last line adds it back. EndDoubleIncome opens a
// batch inside this one.
void AutoModeUI::StartDoubleIncome() {
    engine::Settings::Batch step;
    const bool stored = Clock().ReadTime(PlayerPrefKey::AutoDoubleBenefitTime).has_value();
    const int remaining = GetDoubleBenefitTime();
    // A period that ran out unseen still holds its doubling: it ends first.
    if (stored && remaining <= 0) EndDoubleIncome();
    Clock().AddTime(PlayerPrefKey::AutoDoubleBenefitTime, kDoubleHours, TimeType::时);
    if (remaining <= 0) AutoBuildDataManager::Instance().AddAllBenefitMultiple(2);
}

void AutoModeUI::EndDoubleIncome() {
    // A stored end time is the sign that a +2 is outstanding, so a second call takes nothing off.
    if (!Clock().ReadTime(PlayerPrefKey::AutoDoubleBenefitTime)) return;  // ended already
    // Clearing the time and taking off the 2 belong together: the first alone would leave the
    // income doubled, the second alone would let the 2 be taken off again.
    engine::Settings::Batch step;
    UPlayerUtils::Save(PlayerPrefKey::AutoDoubleBenefitTime, std::string());
    AutoBuildDataManager::Instance().AddAllBenefitMultiple(-2);
}

// Settles the doubling from the stored clock time in three cases: none stored, ended while nobody
// was counting, or still running. Only the last one starts the countdown.
void AutoModeUI::UpdateDoubleData() {
    if (!Clock().ReadTime(PlayerPrefKey::AutoDoubleBenefitTime)) {
        isCanCut = false;
        SetText(doubleBenefitTime.get(), kNoTime);
        PlayDoubleAttention(true);
        return;
    }
    const int remaining = GetDoubleBenefitTime();
    endTime = float(remaining);
    isCanCut = remaining > 0;
    if (!isCanCut) {
        DoubleCutEdnCall();
        return;
    }
    // endTime has just been read afresh, so the seconds counted since the previous reading must be
    // dropped or they would be subtracted twice.
    reduceTime = 0;
    DoubleCutingCall(endTime, Clock().ForMatTime(endTime));
    PlayDoubleAttention(false);
}

void AutoModeUI::ShowDoubleTime() {
    if (!isCanCut) return;
    // endTime is the remainder read from the clock and reduceTime the frame time added since;
    // CutTime works out the text or the end from the two.
    reduceTime += engine::Time::DeltaTime();
    Clock().CutTime(endTime, reduceTime, true, [this](float left, std::string text) { DoubleCutingCall(left, text); },
                    [this] { DoubleCutEdnCall(); });
}

void AutoModeUI::DoubleCutingCall(float, const std::string& text) { SetText(doubleBenefitTime.get(), text); }

// Reached both from the running countdown and from UpdateDoubleData when the period ended out of
// sight. isCanCut is cleared first, which stops ShowDoubleTime, and the income per second is
// redrawn last, once the doubling is off.
void AutoModeUI::DoubleCutEdnCall() {
    isCanCut = false;
    EndDoubleIncome();
    SetText(doubleBenefitTime.get(), kNoTime);
    PlayDoubleAttention(true);
    ShowSecBenefit();
}

// The double button pulses while no double income runs.
void AutoModeUI::PlayDoubleAttention(bool play) {
    engine::Transform* holder = doubleBenefitTime ? doubleBenefitTime->transform()->parent() : nullptr;
    if (!holder) return;
    if (play) {
        // A running pulse is left alone; starting another on the same holder would make two tweens
        // fight over its scale.
        if (attention_.IsActive()) return;
        attention_ = engine::Tweens::DoScale(holder, 1.1f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    attention_.Kill();
    // The pulse can be stopped anywhere between 1 and 1.1, so the normal size is restored by hand.
    holder->SetLocalScale({1, 1, 1});
}

// ---- offline earnings ----

void AutoModeUI::RecordOfflineTime() { Clock().AddTime(PlayerPrefKey::AutoOfflineTime, 0, TimeType::分); }

// Pays the seconds since the stored moment and moves that moment to now. After 600 seconds away
// the first call pays 600; a call right after it finds about 0. The moment is stored even when
// nothing is due, which gives the next absence its start. curOfflineTime is kept for ShowOffline.
void AutoModeUI::GetOfflineBenefit() {
    curOfflineTime = float(Clock().GetSubtimeNow(PlayerPrefKey::AutoOfflineTime, true));
    engine::Settings::Batch step;  // paid once: the payment and the new moment together
    if (curOfflineTime > 0) AutoBuildDataManager::Instance().AddBenefitByTime(curOfflineTime);
    RecordOfflineTime();
}

void AutoModeUI::ShowOffline() {
    if (isApplyRank && isEndRank) return;  // the season's result comes first
    // The window only reports: GetOfflineBenefit has already paid, also for absences too short to
    // be shown. The limit itself does not open it: with offlineOpenTime at 60, 60 seconds stay
    // silent and 61 open the window.
    if (curOfflineTime > float(offlineOpenTime) && !DataManagerGuide::isInGuide) AutoOfflineWindows::Show(curOfflineTime);
}

void AutoModeUI::AddPhoneListener() {
    if (engine::Input::GetKey(engine::KeyCode::Home) || engine::Input::GetKey(engine::KeyCode::Menu)) RecordOfflineTime();
}

// ---- the flying chest ----

void AutoModeUI::GetSpecialEndTime() {
    // Reads the remaining wait afresh and restarts the count from zero. While time is left the
    // chest stays hidden and the countdown runs; otherwise the chest flies at once, so one that
    // fell due while the screen was hidden appears on return.
    specialReduceTime = 0;
    specialEndTime = Clock().GetSubtimeNow(PlayerPrefKey::AutoSpecialTime, false);
    isDownSpecialTime = specialEndTime > 0;
    if (isDownSpecialTime) SetActive(specialBenefitTra ? specialBenefitTra->gameObject() : nullptr, false);
    else FlySpecailBeneStart();
}

void AutoModeUI::ShowSpcialTimeDown() {
    if (!isDownSpecialTime) return;
    specialReduceTime += engine::Time::DeltaTime();
    // No text callback is given, since the wait for the chest is not displayed.
    Clock().CutTime(float(specialEndTime), specialReduceTime, true, nullptr, [this] { SpecialTimeDownCall(); });
}

void AutoModeUI::SpecialTimeDownCall() {
    specialReduceTime = 0;
    // Stops ShowSpcialTimeDown, which would otherwise start the flight again in the next frame.
    isDownSpecialTime = false;
    FlySpecailBeneStart();
}

int AutoModeUI::GetSpecialFlyIndex() const {
    // The upper bound is exclusive, so three positions give 0 to 2. An empty list gives 0, which
    // fails the size test in FlySpecailBeneStart, and the chest then starts from where it stands.
    return specialFlyPos.empty() ? 0 : engine::Random::Range(0, int(specialFlyPos.size()));
}

void AutoModeUI::FlySpecailBeneStart() {
    engine::Transform* chest = specialBenefitTra.get();
    if (!chest) return;
    curSpecialFlyPosIndex = GetSpecialFlyIndex();
    if (curSpecialFlyPosIndex < int(specialFlyPos.size()))
        if (engine::Transform* from = specialFlyPos[curSpecialFlyPosIndex].get()) chest->SetPosition(from->position());
    chest->gameObject()->SetActive(true);
    // Any earlier move of the chest ends before the new one begins, or both would drive its
    // height.
    engine::Tweens::Kill(chest);
    // Only the local height is animated; the sideways place comes from the start position chosen
    // above. specialMoveEndPos is therefore a local y, while the start is a world position.
    engine::Tweens::DoLocalMoveY(chest, specialMoveEndPos, specialMoveTime).SetEase(engine::Ease::OutBounce);
}

// The next chest's time must be stored before this call, as ClickSpcialBene does, because the new
// wait is read from it.
void AutoModeUI::FlySpecialBeneEnd() {
    specialReduceTime = 0;
    specialEndTime = Clock().GetSubtimeNow(PlayerPrefKey::AutoSpecialTime, false);
    isDownSpecialTime = true;
    if (specialBenefitTra) {
        engine::Tweens::Kill(specialBenefitTra.get());
        specialBenefitTra->gameObject()->SetActive(false);
    }
}

// The reward is paid and the next chest stored even when the screen is gone by then.
void AutoModeUI::ClickSpcialBene() {
    // Copied now so that the callback needs no access to this screen, which may be destroyed
    // before the video ends.
    const int flyMinutes = specialFlyTime;
    SDKManager::Instance().PlayADV(
        EnumManager::VideoType::挂机特殊收益宝箱,
        [flyMinutes] {
            AutoBuildDataManager& data = AutoBuildDataManager::Instance();
            // The upper bound is exclusive, hence the + 1 that lets kChestMaxSeconds itself be
            // drawn.
            const int seconds = engine::Random::Range(kChestMinSeconds, kChestMaxSeconds + 1);
            // Worked out once, so the amount paid and the amount shown in the window are the same.
            const double amount = data.GetBenefitByTime(seconds);
            {
                // Payment and next chest time are stored together; with the payment alone stored,
                // the same chest could be collected again. The block ends the batch before any
                // window opens.
                engine::Settings::Batch step;
                data.SetBenefit(amount);
                Clock().AddTime(PlayerPrefKey::AutoSpecialTime, flyMinutes, TimeType::分);
            }
            AutoGetShowWindows::Show(UIManager::FormatAutoData(amount));
            // Live and not Shown, so a screen that is merely hidden also has its chest put away
            // and its balance refreshed.
            if (AutoModeUI* screen = Live()) {
                screen->FlySpecialBeneEnd();
                screen->UpdateBenefitUI();
            }
        },
        nullptr);
}

// Registers fields and handlers under text names. The strings are separate from the C++ names, so
// renaming a member leaves its registered name as it was; the two have to be changed with whatever
// refers to them by name.
ENGINE_REGISTER(AutoModeUI, UVisualPanel) {
    type.Field("userNameText", &AutoModeUI::userNameText);
    type.Field("userRankText", &AutoModeUI::userRankText);
    type.Field("userHeadImg", &AutoModeUI::userHeadImg);
    type.Field("benefitText", &AutoModeUI::benefitText);
    type.Field("diaNumText", &AutoModeUI::diaNumText);
    type.Field("userSecBenefit", &AutoModeUI::userSecBenefit);
    type.Field("doubleBenefitTime", &AutoModeUI::doubleBenefitTime);
    type.Field("roadImg", &AutoModeUI::roadImg);
    type.Field("pathwayImg", &AutoModeUI::pathwayImg);
    type.Field("aceleRedPoint", &AutoModeUI::aceleRedPoint);
    type.Field("moneyRedPoint", &AutoModeUI::moneyRedPoint);
    type.Field("rankRedPoint", &AutoModeUI::rankRedPoint);
    type.Field("buildRedPoint", &AutoModeUI::buildRedPoint);
    type.Field("buildPar", &AutoModeUI::buildPar);
    type.Field("buildChild", &AutoModeUI::buildChild);
    type.Field("frontPageBtn", &AutoModeUI::frontPageBtn);
    type.Field("backPageBtn", &AutoModeUI::backPageBtn);
    type.Field("specialBenefitTra", &AutoModeUI::specialBenefitTra);
    type.Field("specialBeneBtn", &AutoModeUI::specialBeneBtn);
    type.Field("specialFlyPos", &AutoModeUI::specialFlyPos);
    type.Field("specialMoveEndPos", &AutoModeUI::specialMoveEndPos);
    type.Field("specialMoveTime", &AutoModeUI::specialMoveTime);
    type.Field("specialFlyTime", &AutoModeUI::specialFlyTime);
    type.Field("offlineOpenTime", &AutoModeUI::offlineOpenTime);
    type.Field("guideTrainNum", &AutoModeUI::guideTrainNum);
    type.Field("guideRankNum", &AutoModeUI::guideRankNum);
    // Handlers are registered with their exact spelling, odd ones such as ClikcUserSet and
    // ClickSpcialBene included. ClickChangeBuild differs from the others in taking an argument,
    // the page to show.
    type.Method("ClickBack", &AutoModeUI::ClickBack);
    type.Method("ClickAccelerate", &AutoModeUI::ClickAccelerate);
    type.Method("ClickVideoDouble", &AutoModeUI::ClickVideoDouble);
    type.Method("ClickBuild", &AutoModeUI::ClickBuild);
    type.Method("ClikcUserSet", &AutoModeUI::ClikcUserSet);
    type.Method("ClickTest", &AutoModeUI::ClickTest);
    type.Method("ClickSpcialBene", &AutoModeUI::ClickSpcialBene);
    type.Method("ClickChangeBuild", &AutoModeUI::ClickChangeBuild);
}
