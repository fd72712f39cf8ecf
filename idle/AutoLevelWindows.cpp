#include "idle/AutoLevelWindows.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/AppNotice.h"
#include "engine/services/Settings.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/UNumberText.h"
#include "framework/UStringFormat.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoBuildItem.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoPopAnim.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/UIManager.h"

// A track panel in a layout: {"curLevelInfo": path, "nextLevelInfo": path, "levelProgress": path,
// "levelPrice": path, "leveMax": path}.
template <>
struct engine::FieldTraits<UIClassManager::AutoLevelUI> {
    using Panel = UIClassManager::AutoLevelUI;
    static bool Read(const Json& j, Panel& out, ReadContext& ctx) {
        if (!j.is_object()) return false;
        bool ok = true;
        auto field = [&](const char* key, auto& ref) {
            if (j.contains(key)) ok = FieldTraits<std::decay_t<decltype(ref)>>::Read(j[key], ref, ctx) && ok;
        };
        field("curLevelInfo", out.curLevelInfo);
        field("nextLevelInfo", out.nextLevelInfo);
        field("levelProgress", out.levelProgress);
        field("levelPrice", out.levelPrice);
        field("leveMax", out.leveMax);
        return ok;
    }
    static void Copy(const Panel& s, Panel& d, const CopyMap& m) {
        d.curLevelInfo = m.Map(s.curLevelInfo.get());
        d.nextLevelInfo = m.Map(s.nextLevelInfo.get());
        d.levelProgress = m.Map(s.levelProgress.get());
        d.levelPrice = m.Map(s.levelPrice.get());
        d.leveMax = m.Map(s.leveMax.get());
    }
};

namespace {

constexpr float kRowInset = 20;  // the next milestone stands this far right of the row's second place

using AchieveType = EnumManager::AtuoAchieveType;

engine::Ref<AutoLevelWindows>& Kept() {
    static engine::Ref<AutoLevelWindows> window;
    return window;
}

std::string Localized(const std::string& key, const std::vector<UFormatArg>& args) {
    return LocalizationManager::Instance().GetLocalizationTextArgs(key, args);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// The upgrade button of a track: the parent of its price.
engine::GameObject* TrackButton(const UIClassManager::AutoLevelUI& ui) {
    engine::Transform* parent = ui.levelPrice ? ui.levelPrice->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

engine::Image* Fill(engine::GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; }

template <class T>
T* Part(engine::Transform* item, const char* path) {
    engine::Transform* t = item ? item->Find(path) : nullptr;
    if (!t) {
        engine::Debug::LogError(std::string("AutoLevelWindows: 成就模板缺少 ") + path);
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) return t->gameObject();
    else return t->gameObject()->GetComponent<T>();
}

}  // namespace

void AutoLevelWindows::Show(const UDataAuto& autoData, AutoBuildItem* curBuildItem) {
    AutoLevelWindows* window = OpenPanel<AutoLevelWindows>(C_NAME);
    if (!window) return;
    window->curAutoData = &autoData;
    window->curAutoBuildItem = curBuildItem;
    window->UpdateData();
    window->ShowUI();
    AutoPopAnim(window);
}

AutoLevelWindows* AutoLevelWindows::Shown() {
    AutoLevelWindows* window = Kept().get();
    return window && engine::IsAlive(window) && window->isActiveAndEnabled() ? window : nullptr;
}

void AutoLevelWindows::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoLevelWindows::ClikcClose);
    if (achieveItmeChild) achieveItmeChild->gameObject()->SetActive(false);
    engine::Ref<AutoLevelWindows> self = this;
    noticeId_ = engine::AppNotice::Listen([self](engine::AppNotice::Kind kind) {
        if (AutoLevelWindows* window = self.get(); window && engine::IsAlive(window) && kind == engine::AppNotice::Kind::Pause)
            window->ResetData();
    });
}

void AutoLevelWindows::OnDestroy() { engine::AppNotice::Forget(noticeId_); }

void AutoLevelWindows::_OnEnable() { ResetData(); }

void AutoLevelWindows::_OnDisable() { ResetData(); }

void AutoLevelWindows::UpdateData() {
    if (!curAutoData) return;
    curAchieveDataList = AutoBuildDataManager::Instance().GetAchiveDataList(curAutoData->id);
    curBenefitLevel = AutoDataSup::GetAutoLevel(*curAutoData, true);
    curLevelBenefiyData = AutoBuildDataManager::GetBenefitNextLevel(curBenefitLevel, curAchieveDataList);
    maxAchieveLevel = curAchieveDataList.empty() ? AutoDataSup::kBenefitStartLevel : curAchieveDataList.back().achieveLevel;
}

void AutoLevelWindows::ShowUI() {
    if (!curAutoData) return;
    // The row holds exactly one milestone per achievement of this building.
    const int count = int(curAchieveDataList.size());
    achieveUIList.clear();
    if (achieveItmeChild && achieveItemPar) {
        UIManager::Instance()->CreatPackage(achieveItmeChild.get(), achieveItemPar.get(), count, std::max(count, 1), nullptr);
        for (int i = 0; i < count && i < achieveItemPar->childCount(); ++i) AchieveUIBack(i, achieveItemPar->GetChild(i));
    }
    InitAchieveUI();
    UpdateAchieveUI();
    UpdataAchieveParPos();
    UpdateBuildUI();
    UpdateLevelItem();
}

void AutoLevelWindows::AchieveUIBack(int index, engine::Transform* child) {
    child->gameObject()->SetName("Achieve" + std::to_string(index));
    child->gameObject()->SetActive(true);
    UIClassManager::AutoAchieveUI ui;
    ui.achieveBenenfitText = Part<engine::Text>(child, "AchieveBenefit");
    ui.achieveLevelText = Part<engine::Text>(child, "AchieveLv");
    ui.getAchieve = Part<engine::GameObject>(child, "Get");
    ui.notGetAchieve = Part<engine::GameObject>(child, "NotGet");
    ui.achievePorgress = Part<engine::Image>(child, "achiverProgress");
    achieveUIList.push_back(ui);
}

void AutoLevelWindows::InitAchieveUI() {
    for (size_t i = 0; i < achieveUIList.size() && i < curAchieveDataList.size(); ++i) {
        SetText(achieveUIList[i].achieveLevelText.get(), "Lv" + std::to_string(curAchieveDataList[i].achieveLevel));
        SetText(achieveUIList[i].achieveBenenfitText.get(), GetNextBenefitInfo(curAchieveDataList[i]));
        // the last milestone leads nowhere: its bar (and the bar's back, "BarBg") is not drawn
        if (engine::Image* bar = achieveUIList[i].achievePorgress.get()) {
            const bool leads = i + 1 < curAchieveDataList.size();
            bar->gameObject()->SetActive(leads);
            if (engine::Transform* back = bar->transform()->parent()->Find("BarBg")) back->gameObject()->SetActive(leads);
        }
    }
}

void AutoLevelWindows::UpdateAchieveUI() {
    for (size_t i = 0; i < achieveUIList.size() && i < curAchieveDataList.size(); ++i) {
        const bool got = curBenefitLevel >= curAchieveDataList[i].achieveLevel;
        if (achieveUIList[i].getAchieve) achieveUIList[i].getAchieve->SetActive(got);
        if (achieveUIList[i].notGetAchieve) achieveUIList[i].notGetAchieve->SetActive(!got);
        if (achieveUIList[i].achievePorgress) achieveUIList[i].achievePorgress->fillAmount = GetAchieveProgress(int(i));
    }
}

// The row slides so the next milestone stands at the same place of its view, one milestone
// before it still in sight.
void AutoLevelWindows::UpdataAchieveParPos() {
    auto* row = achieveItemPar ? engine::RectTransform::Of(achieveItemPar->gameObject()) : nullptr;
    auto* view = row ? engine::RectTransform::Of(row->parent() ? row->parent()->gameObject() : nullptr) : nullptr;
    if (!row || !view) return;
    float pitch = 100;
    if (auto* grid = row->gameObject()->GetComponent<engine::GridLayoutGroup>()) pitch = grid->cellSize.x + grid->spacing.x;
    const float x = (row->width() - view->width()) * 0.5f - (float(curLevelBenefiyData.curIndex) * pitch - pitch) - kRowInset;
    row->SetLocalPosition({x, row->localPosition().y, 0});
}

void AutoLevelWindows::UpdateBuildUI() {
    if (!curAutoData) return;
    SetText(buildName.get(), LocalizationManager::Instance().GetLocalizationText(curAutoData->name));
    SetText(buildLevel.get(), "Lv" + std::to_string(curBenefitLevel));
    if (buildIcon) LoadSpriteManager::LoadSpriteByName(buildIcon.get(), "Img_" + curAutoData->name, false);
    SetText(buildSecBene.get(), Localized("SecondBenefit", {UFormatArg(UIManager::FormatAutoData(AutoDataSup::GetSecAutoBenefit(*curAutoData)))}));
}

void AutoLevelWindows::UpdateLevelItem() {
    UpdateBenefitLevelUI();
    UpdateTimeLevelUI();
    UpdateLevelBtn();
}

// At the track's end there is no next milestone: the panel shows the last one, reached.
void AutoLevelWindows::UpdateBenefitLevelUI() {
    if (!curAutoData) return;
    const UIClassManager::AutoLevelUI& ui = benefitLevelUI;
    const bool atMax = AutoDataSup::IsLevelMax(*curAutoData, true) || curAchieveDataList.empty();
    float progress = 1;
    AutoAchieveData next = curLevelBenefiyData.levelData;
    if (atMax) {
        if (!curAchieveDataList.empty()) next = curAchieveDataList.back();
    } else {
        const int span = next.achieveLevel - curLevelBenefiyData.lastLevel;
        progress = span > 0 ? std::clamp(float(curBenefitLevel - curLevelBenefiyData.lastLevel) / float(span), 0.f, 1.f) : 1.f;
    }
    SetText(ui.curLevelInfo.get(), Localized("AutoLevelTip1", {UFormatArg(next.achieveLevel)}));
    SetText(ui.nextLevelInfo.get(), GetNextBenefitInfo(next));
    if (ui.levelProgress) ui.levelProgress->fillAmount = progress;
    SetText(ui.levelPrice.get(), UIManager::FormatAutoData(AutoDataSup::GetLevelCost(*curAutoData, true)));
}

void AutoLevelWindows::UpdateTimeLevelUI() {
    if (!curAutoData) return;
    const UIClassManager::AutoLevelUI& ui = timeLevelUI;
    const float t = AutoDataSup::GetAutoTime(*curAutoData);
    const float cut = t * curAutoData->timeReduce;
    std::string next;
    UStringFormat::FormatValue(UFormatArg(t - cut), "0.00", next);
    SetText(ui.curLevelInfo.get(), Localized("AutoLevelTip2", {UFormatArg(cut)}));
    SetText(ui.nextLevelInfo.get(), "x" + next);
    SetText(ui.levelPrice.get(), UIManager::FormatAutoData(AutoDataSup::GetLevelCost(*curAutoData, false)));
    const float base = float(curAutoData->timeBaseCount);
    if (ui.levelProgress) ui.levelProgress->fillAmount = base > 0 ? std::clamp(1 - t / base, 0.f, 1.f) : 1.f;
}

void AutoLevelWindows::UpdateLevelBtn() {
    if (!curAutoData) return;
    const double money = AutoBuildDataManager::Instance().GetAllBenefit();
    for (bool benefit : {true, false}) {
        const UIClassManager::AutoLevelUI& ui = benefit ? benefitLevelUI : timeLevelUI;
        const bool atMax = AutoDataSup::IsLevelMax(*curAutoData, benefit);
        engine::GameObject* button = TrackButton(ui);
        if (button) button->SetActive(!atMax);
        if (ui.leveMax) ui.leveMax->SetActive(atMax);
        if (atMax) {
            (benefit ? isClickLevelBe : isClickLevelTime) = false;
            continue;
        }
        if (engine::Image* image = Fill(button))
            LoadSpriteManager::ChangeSpriteGray(image, money < AutoDataSup::GetLevelCost(*curAutoData, benefit), false);
    }
}

float AutoLevelWindows::GetAchieveProgress(int i) const {
    const int n = int(curAchieveDataList.size());
    if (i < 0 || i >= n) return 0;
    const int lb = curBenefitLevel;
    const int level = curAchieveDataList[i].achieveLevel;
    auto part = [](int done, int span) {
        // two milestones at one level: reached or not, never 0 / 0
        if (span <= 0) return done >= 0 ? 1.f : 0.f;
        return std::clamp(float(done) / float(span), 0.f, 1.f);
    };
    if (i < n - 1) return part(lb - level, curAchieveDataList[i + 1].achieveLevel - level);
    if (lb == level) return 1;
    const int last = curLevelBenefiyData.lastLevel;
    return lb >= last ? part(lb - last, level - last) : 0.f;
}

std::string AutoLevelWindows::GetNextBenefitInfo(const AutoAchieveData& data) {
    switch (data.achieveType) {
        case AchieveType::升级减耗:
            return Localized("AutoBuffLevelCost", {UFormatArg(""), UFormatArg(UNumberText::FormatFloat(data.achieveBenefit * 100) + "%")});
        case AchieveType::全体收益: return Localized("AutoBuffAllBenefit", {UFormatArg(data.achieveBenefit)});
        case AchieveType::单体收益: return Localized("AutoBuff", {UFormatArg(""), UFormatArg(data.achieveBenefit)});
        default: return "";
    }
}

// ---- buying ----

void AutoLevelWindows::ClickDownLevel(bool isBenefit) {
    quickTime = recordLevelPressTime = kFirstHold;
    (isBenefit ? isClickLevelBe : isClickLevelTime) = true;
    if (isBenefit) LevelBenefit();
    else LevelTime();
}

void AutoLevelWindows::ClikcUp(bool isBenefit) { (isBenefit ? isClickLevelBe : isClickLevelTime) = false; }

void AutoLevelWindows::ClikcClose() {
    ResetData();
    Popup::ClosePanel(this, Popup::Of(gameObject()), false);
}

void AutoLevelWindows::AutoLevel() {
    if (!isClickLevelBe && !isClickLevelTime) return;
    recordLevelPressTime -= engine::Time::DeltaTime();
    if (recordLevelPressTime > 0) return;
    if (isClickLevelBe) LevelBenefit();
    else LevelTime();
    quickTime -= kHoldStep;
    recordLevelPressTime = quickTime;
}

bool AutoLevelWindows::BuyLevel(bool isBenefit) {
    if (!curAutoData) return false;
    const UDataAuto& row = *curAutoData;
    if (AutoDataSup::IsLevelMax(row, isBenefit)) {
        (isBenefit ? isClickLevelBe : isClickLevelTime) = false;
        return false;
    }
    AutoBuildDataManager& data = AutoBuildDataManager::Instance();
    const double price = isNeddLeveCost ? AutoDataSup::GetLevelCost(row, isBenefit) : 0;
    if (data.GetAllBenefit() < price) return false;
    engine::Settings::Batch step;
    if (price > 0) data.SetBenefit(-price);
    AutoDataSup::AddAutoBenefitLevel(row, 1, isBenefit);
    return true;
}

void AutoLevelWindows::AfterLevel(bool isBenefit) {
    if (AutoBuildItem* item = curAutoBuildItem.get()) item->GetAutoData(*curAutoData, !isBenefit);
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        screen->UpdateBenefitUI();
        screen->UpdateBuildLvInfo();
        screen->ShowSecBenefit();
        screen->CheckBuildRed();
    }
}

void AutoLevelWindows::LevelBenefit() {
    if (!BuyLevel(true)) return;
    UpdateData();
    UpdateBenefitLevelUI();
    UpdateLevelBtn();
    UpdateBuildUI();
    UpdateAchieveUI();
    UpdataAchieveParPos();
    AfterLevel(true);
}

void AutoLevelWindows::LevelTime() {
    if (!BuyLevel(false)) return;
    UpdateTimeLevelUI();
    UpdateLevelBtn();
    UpdateBuildUI();
    AfterLevel(false);
}

ENGINE_REGISTER(AutoLevelWindows, UVisualPanel) {
    type.Field("achieveItemPar", &AutoLevelWindows::achieveItemPar);
    type.Field("achieveItmeChild", &AutoLevelWindows::achieveItmeChild);
    type.Field("buildIcon", &AutoLevelWindows::buildIcon);
    type.Field("buildName", &AutoLevelWindows::buildName);
    type.Field("buildLevel", &AutoLevelWindows::buildLevel);
    type.Field("buildSecBene", &AutoLevelWindows::buildSecBene);
    type.Field("benefitLevelUI", &AutoLevelWindows::benefitLevelUI);
    type.Field("timeLevelUI", &AutoLevelWindows::timeLevelUI);
    type.Field("isNeddLeveCost", &AutoLevelWindows::isNeddLeveCost);
    type.Method("ClickDownLevel", &AutoLevelWindows::ClickDownLevel);
    type.Method("ClikcUp", &AutoLevelWindows::ClikcUp);
    type.Method("ClikcClose", &AutoLevelWindows::ClikcClose);
}
