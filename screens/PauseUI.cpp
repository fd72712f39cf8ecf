/*
 * Runs the pause window, from freezing the level to resuming or leaving it. Show stores the level
 * row and the callback, then InitUI pauses the level and fills the booster slots. Taps reach
 * OnItemClick through SkillSlots::Bind and only edit the pause list in LevelInfoManager; nothing
 * is spent until the delayed part of OnContinueClick. closing_ is shared by the tap handlers, so
 * once continue or exit has begun, later taps are ignored.
 */
#include "screens/PauseUI.h"

#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/LevelDataSup.h"
#include "data/SkillDataManager.h"
#include "data/UDataFormat.h"
#include "data/UserDynDiManager.h"
#include "screens/ACExitTipWindows.h"
#include "economy/BuyTipsUI.h"
#include "economy/GameLvUpManager.h"
#include "economy/PowerTipsUI.h"
#include "economy/ShopUI.h"
#include "engine/core/TypeRegistry.h"
#include "kit/OpenPanel.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/LocalizationManager.h"
#include "framework/LoadSpriteManager.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDebugGate.h"
#include "framework/UPanelManager.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "screens/SkillSlots.h"

void PauseUI::Show(const UDataLevel* levelData, std::function<void()> bacuFunc) {
    PauseUI* ui = OpenPanel<PauseUI>(C_NAME);
    if (!ui) return;
    ui->levelInfo = levelData;
    ui->OnUIBackFunc = std::move(bacuFunc);
    // The slots are filled from here and not from _Awake, because levelInfo is set only after the
    // panel has been opened.
    ui->InitUI();
}

void PauseUI::_Awake() {
    SetBackKey();
    DataManager::addListener(this, &PauseUI::OnItemCountChange);
    engine::Ref<PauseUI> self = this;
    SkillSlots::Bind(itemParent.get(), [self](engine::GameObject* slot) {
        if (PauseUI* ui = self.get(); engine::IsAlive(ui)) ui->OnItemClick(slot);
    });
}

// The back key acts as continue. The handler holds a Ref and tests that the panel is alive, since
// it is stored outside this method and can be called much later.
void PauseUI::SetBackKey() {
    engine::Ref<PauseUI> self = this;
    SetSpecialBackFunction([self] {
        if (PauseUI* ui = self.get(); engine::IsAlive(ui)) ui->OnContinueClick();
    });
}

void PauseUI::_OnDisable() {
    DataManager::removeListener(this, &PauseUI::OnItemCountChange);
    SetSpecialBackFunction(nullptr);
}

void PauseUI::OnItemCountChange(int) { SkillSlots::RefreshCounts(itemParent.get()); }

void PauseUI::InitUI() {
    // Reset on each showing, so a panel object that is shown again accepts taps. It comes before
    // the null check, and without a level row the level is not paused either.
    closing_ = false;
    if (!levelInfo) return;
    // Activity chapters, those numbered from kFirstActivityChapter up, measure progress by the
    // level's own number; other chapters ask ChapterDataManager. The result is compared with each
    // booster's levelOpen here and again in OnItemClick.
    curPassLevel = levelInfo->chapter > ChapterDataManager::kFirstActivityChapter - 1 ? levelInfo->level
                                                                                      : ChapterDataManager::GetChapterLevel(levelInfo->chapter);
    if (GameUI* level = GameUI::Live()) level->SetGameSate(GameStateType::Pause);
    // The title shows the star being played for, which is one above the stored count and at most
    // 3: level 12 with 1 star stored reads "12-2", and with 3 stored it stays "12-3".
    const int n = std::min(LevelDataSup::GetPassLevelStar(levelInfo) + 1, 3);
    LocalizationManager::Instance().SetTextLocalization(levelName.get(), "psuselevel",
                                                        std::to_string(levelInfo->level) + "-" + std::to_string(n));
    LevelInfoManager& info = LevelInfoManager::Instance();
    if (itemParent)
        for (int i = 0; i < itemParent->childCount(); ++i) {
            engine::Transform* slot = itemParent->GetChild(i);
            const UDataSkill* skill = SkillSlots::SkillOf(slot->gameObject());
            if (!skill) continue;
            const bool open = curPassLevel >= skill->levelOpen;
            const bool chosen = info.SkillDtaIsOwn(skill->id);
            // An open slot shows either the count badge or the choice mark, depending on whether
            // the booster is already owned for this level. A locked slot shows neither, nor the
            // recommended tag.
            SkillSlots::Fill(slot, *skill, open, open && !chosen, open && chosen, open && skill->id == levelInfo->recordSkillID);
        }
    // The difficulty factors are a developer's line: filled always, shown in a developer build only.
    if (testFixInfo) {
        testFixInfo->text = UserDynDiManager::Instance().TestShowFixInfo();
        testFixInfo->gameObject()->SetActive(UDebugGate::IsDeveloperBuild());
    }
}

void PauseUI::OnItemClick(engine::GameObject* itemObj) {
    if (closing_) return;
    const UDataSkill* skill = SkillSlots::SkillOf(itemObj);
    if (!skill || curPassLevel < skill->levelOpen) return;
    LevelInfoManager& info = LevelInfoManager::Instance();
    // Boosters already owned for this level cannot be given back here, so their slots ignore taps.
    if (info.SkillDtaIsOwn(skill->id)) return;
    if (DataManager::getCount(skill->itemId) <= 0) {
        BuyTipsUI::Show(LocalizationManager::Instance().GetLocalizationText("itemnotenought"),
                        [] { ShopUI::ShowUI(nullptr, ShopUI::shopType::eItem); }, nullptr, nullptr);
        return;
    }
    engine::Transform* slot = itemObj->transform();
    // A tap toggles. The stock is not reduced at this point, so giving a booster back only needs
    // its removal from the list.
    const bool chosen = !info.CheckPauseSkill(skill->id);
    if (chosen) info.AddPauseSkill(skill->id);
    else info.RemovePauseSkill(skill->id);
    SkillSlots::ShowChoice(slot, chosen);
}

void PauseUI::OnContinueClick() {
    if (closing_) return;
    closing_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    if (OnUIBackFunc) OnUIBackFunc();
    engine::Ref<PauseUI> self = this;
    // The delayed call has no owner and holds a Ref, so the level still resumes and the boosters
    // are still handled if the panel is gone by then; only the hiding depends on the panel being
    // alive.
    engine::Tweens::DelayedCall(kResumeDelay, [self] {
        if (GameUI* level = GameUI::Live()) level->SetGameSate(GameStateType::Running);
        if (PauseUI* ui = self.get(); engine::IsAlive(ui)) ui->HidePanelSelf(true);
        LevelInfoManager& info = LevelInfoManager::Instance();
        info.InitPauseSkillCnt();
        info.CombineSkillList();
        // Tested after CombineSkillList, so that a booster of this type taken during the pause
        // counts too.
        if (info.GetGameSkillData(int(EnumManager::SkillType::Add_FoodStick))) GameLvUpManager::Instance().SetEffectTanActive();
    });
}

void PauseUI::OnExitClick() {
    if (closing_) return;
    closing_ = true;
    // Boosters taken here are only spent on continue.
    LevelInfoManager::Instance().pauseSkillList.clear();
    // The row, title and callback are copied before the panel hides itself, so the windows opened
    // below do not depend on this object's fields.
    const UDataLevel* row = levelInfo;
    std::string name = levelName ? levelName->text : std::string();
    auto back = OnUIBackFunc;
    HidePanelSelf(true);
    if (!row) return;
    if (row->isAcLevel) {
        // An activity level not yet passed asks through the tip window; one already passed closes
        // at once. With 4 levels passed, level 5 gets the tip, while level 4 goes straight to
        // OnClickClose.
        if (ACChapterDataManager::GetPassLevel(ChapterDataManager::kFirstActivityChapter, false) < row->level)
            ACExitTipWindows::Show(row, back, true);
        else if (GameUI* level = GameUI::Live())
            level->OnClickClose();
        return;
    }
    PowerTipsUI::Show(name, row, back);
}

ENGINE_REGISTER(PauseUI, UVisualPanel) {
    type.Field("levelName", &PauseUI::levelName);
    type.Field("itemParent", &PauseUI::itemParent);
    type.Field("testFixInfo", &PauseUI::testFixInfo);
    type.Field("popAnim", &PauseUI::popAnim);
    // OnItemClick is not registered, because _Awake wires the slot buttons in code.
    type.Method("OnContinueClick", &PauseUI::OnContinueClick);
    type.Method("OnExitClick", &PauseUI::OnExitClick);
}
