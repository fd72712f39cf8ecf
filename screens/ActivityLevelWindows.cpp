/*
 * Prepares an activity level: it shows the level's conditions, lets the player pick boosters and
 * starts the game. Show stores the row and index and calls Fill, which works on the nodes that
 * _Awake has bound. The chosen boosters are not kept here but in LevelInfoManager, where
 * ClickProBtn adds and removes them. ClickStart then hands the level id to the managers and loads
 * the game. While the window is enabled, a listener keeps the booster counts current.
 */
#include "screens/ActivityLevelWindows.h"

#include <string>

#include "data/ACChapterDataManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/LevelDataSup.h"
#include "data/SkillDataManager.h"
#include "data/UDataFormat.h"
#include "economy/BuyTipsUI.h"
#include "economy/ShopUI.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "kit/OpenPanel.h"
#include "kit/UIManager.h"
#include "level/LevelInfoManager.h"
#include "screens/ActivityWindowSup.h"
#include "screens/ChapterUIManager.h"
#include "screens/LoadingUI.h"
#include "screens/MenuUI.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the whole node of the count text; a slot whose text was not found is passed over.
void SetCountShown(const UIClassManager::LevelProUI& slot, bool on) {
    if (slot.proText) slot.proText->gameObject()->SetActive(on);
}
}  // namespace

void ActivityLevelWindows::Show(const UDataLevel* levelID, int curIndex) {
    ActivityLevelWindows* ui = OpenPanel<ActivityLevelWindows>(C_NAME);
    if (!ui) return;
    // Choices from an earlier opening must go before Fill, which draws each slot as not chosen. A
    // leftover booster would be active without a mark, and the first click on it would remove it
    // instead of adding it.
    LevelInfoManager::Instance().ClearGameSkill();
    ui->curLevelData = levelID;
    ui->curLevelIndex = curIndex;
    ui->starting_ = false;
    ui->Fill();
}

void ActivityLevelWindows::_Awake() {
    progressUIList = ActivityWindowSup::BindProgressRow(TavroMonoUtil::FindChild(transform(), "Window/Progress"), C_NAME);
    engine::Transform* boosters = TavroMonoUtil::FindChild(transform(), "Window/Boosters");
    // One entry for each booster id, made before the nodes are searched, so index i means the same
    // booster in both lists. A missing node leaves an entry with empty references, which the later
    // code tests for.
    levelProUIList.assign(skillIDList.size(), {});
    for (size_t i = 0; i < skillIDList.size(); ++i) {
        engine::Transform* slot = boosters ? TavroMonoUtil::FindChild(boosters, "Pro" + std::to_string(i)) : nullptr;
        if (!slot) {
            TavroLog::Error("活动道具节点缺失:", int(i));
            continue;
        }
        UIClassManager::LevelProUI& ui = levelProUIList[i];
        ui.proUIObj = slot->gameObject();
        ui.proIcon = TavroMonoUtil::Find<engine::Image>(slot, "Icon");
        ui.proText = TavroMonoUtil::Find<engine::Text>(slot, "Num");
        if (engine::Transform* mark = TavroMonoUtil::FindChild(slot, "Choosed")) ui.proChoosed = mark->gameObject();
        if (engine::Transform* mark = TavroMonoUtil::FindChild(slot, "First")) ui.proFirstChoose = mark->gameObject();
    }
}

void ActivityLevelWindows::_OnEnable() { DataManager::addListener(this, &ActivityLevelWindows::OnItemCountChange); }

// Undoes the registration of _OnEnable, so a hidden window is not called when counts change.
void ActivityLevelWindows::_OnDisable() { DataManager::removeListener(this, &ActivityLevelWindows::OnItemCountChange); }

// The argument is not used: whatever item changed, the three counts are read again.
void ActivityLevelWindows::OnItemCountChange(int) {
    for (size_t i = 0; i < levelProUIList.size(); ++i)
        if (const UDataSkill* skill = SkillDataManager::Instance().FindSkillDataById(skillIDList[i]))
            if (levelProUIList[i].proText)
                levelProUIList[i].proText->text = std::to_string(DataManager::getCount(skill->itemId));
}

void ActivityLevelWindows::Fill() {
    // The name and the progress row need only the index, so they are filled even when the row is
    // missing.
    LocalizationManager::Instance().SetTextLocalization(levelNameText.get(), "levelName", curLevelIndex);
    if (UIManager* ui = UIManager::Instance()) ui->ShowBrithACProgress(progressUIList, levelProSlider.get(), curLevelIndex);
    if (!curLevelData) {
        TavroLog::Error("活动关卡数据为空:", curLevelIndex);
        return;
    }
    ChapterUIManager::Instance().InitWinImg(levelWinConditionImg.get(), curLevelData);
    ChapterUIManager::Instance().InitFailImg(levelFailConditionImg.get(), curLevelData);
    LevelInfoManager::Instance().SetCurLevelTypeImage(levelTypeImg.get(), curLevelData);
    if (levelWinConditionCount)
        levelWinConditionCount->text = std::to_string(UDataFormat::PartInt(LevelDataSup::FindLevelTarget(curLevelData), 1));
    // Reached only with a row, which FillBoosters relies on when it reads recordSkillID.
    FillBoosters();
}

void ActivityLevelWindows::FillBoosters() {
    for (size_t i = 0; i < levelProUIList.size(); ++i) {
        const UIClassManager::LevelProUI& slot = levelProUIList[i];
        const UDataSkill* skill = SkillDataManager::Instance().FindSkillDataById(skillIDList[i]);
        if (!skill) {
            TavroLog::Error("道具数据为空:", skillIDList[i]);
            continue;
        }
        if (slot.proIcon) LoadSpriteManager::LoadSpriteByName(slot.proIcon.get(), skill->namePic, false);
        if (slot.proText) slot.proText->text = std::to_string(DataManager::getCount(skill->itemId));
        // Count and chosen mark take turns: a fresh slot shows the count, a chosen one the mark.
        // ClickProBtn keeps the same rule.
        SetCountShown(slot, true);
        SetActive(slot.proChoosed, false);
        // The recommended mark depends only on the level's row, so it can show on a booster the
        // player does not own, and choosing does not change it.
        SetActive(slot.proFirstChoose, skill->id == curLevelData->recordSkillID);
    }
}

void ActivityLevelWindows::ClickProBtn(int skillIndex) {
    // The index comes from the button's setup in the layout, so it is checked against both lists
    // before use.
    if (skillIndex < 0 || size_t(skillIndex) >= skillIDList.size() || size_t(skillIndex) >= levelProUIList.size()) {
        TavroLog::Error("道具索引错误:", skillIndex);
        return;
    }
    const UDataSkill* skill = SkillDataManager::Instance().FindSkillDataById(skillIDList[size_t(skillIndex)]);
    if (!skill) {
        TavroLog::Error("道具数据为空:", skillIDList[size_t(skillIndex)]);
        return;
    }
    // With none in stock nothing is chosen. The callback hides this window if it still lives, then
    // offers the shop, whether or not the window is still there.
    if (DataManager::getCount(skill->itemId) <= 0) {
        engine::Ref<ActivityLevelWindows> self = this;
        if (UIManager* ui = UIManager::Instance())
            ui->ItemEmptyBounce(EnumManager::ItemID(skill->itemId), [self] {
                if (ActivityLevelWindows* w = self.get(); engine::IsAlive(w)) w->HidePanelSelf(false);
                BuyTipsUI::Show(LocalizationManager::Instance().GetLocalizationText("itemnotenought"),
                                [] { ShopUI::ShowUI(nullptr, ShopUI::shopType::eItem); }, nullptr, nullptr);
            });
        return;
    }
    LevelInfoManager& info = LevelInfoManager::Instance();
    const UIClassManager::LevelProUI& slot = levelProUIList[size_t(skillIndex)];
    // Each click toggles. The first click on index 1 adds booster 2001, shows its mark and hides
    // the count; the second takes all three back. The stock itself is not reduced here.
    const bool chosen = !info.SkillDtaIsOwn(skill->id);
    if (chosen) info.AddGameSkill(skill->id);
    else info.RemoveGameSkill(skill->id);
    SetActive(slot.proChoosed, chosen);
    SetCountShown(slot, !chosen);
}

void ActivityLevelWindows::ClickStart() {
    if (starting_) return;
    if (!curLevelData) {
        TavroLog::Error("活动关卡数据为空:", curLevelIndex);
        return;
    }
    // Set only after the row check, so a failed start leaves the button usable, while a second
    // click during a real start does nothing.
    starting_ = true;
    UPanelManager* mgr = UPanelManager::Instance();
    // Remembers the chapter of the MenuUI panel if there is one; without it the saved value stays
    // as it was.
    if (engine::GameObject* go = mgr ? mgr->GetPanel(MenuUI::C_NAME) : nullptr)
        if (MenuUI* map = go->GetComponent<MenuUI>()) ACChapterDataManager::SaveLastInAcChapterID(map->curChapterId);
    // Copied before the window is hidden with destroy, so the steps below no longer need its
    // fields.
    const int level = curLevelData->level;
    HidePanelSelf(true);
    if (mgr && mgr->GetPanel(kBirthActivityPanel)) mgr->HidePanel(kBirthActivityPanel, true);
    USoundManager::Play("点击关卡详情开始游戏按钮的音效");
    LevelInfoManager& info = LevelInfoManager::Instance();
    // Both managers get the same id: besides LevelInfoManager, ChapterDataManager needs it,
    // because the result window records a win under GetCurLevelID. These values have to be in
    // place before LoadGame.
    info.levelId(level);
    ChapterDataManager::Instance().SetCurLevelID(level);
    info.SpecialRate(1.0f);
    info.InitItemNum();
    LoadingUI::LoadGame(false);
}

// Hides without destroy and leaves the chosen boosters in LevelInfoManager; the next Show clears
// them.
void ActivityLevelWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(ActivityLevelWindows, UVisualPanel) {
    type.Field("levelNameText", &ActivityLevelWindows::levelNameText);
    type.Field("levelProSlider", &ActivityLevelWindows::levelProSlider);
    type.Field("levelWinConditionImg", &ActivityLevelWindows::levelWinConditionImg);
    type.Field("levelWinConditionCount", &ActivityLevelWindows::levelWinConditionCount);
    type.Field("levelTypeImg", &ActivityLevelWindows::levelTypeImg);
    type.Field("levelFailConditionImg", &ActivityLevelWindows::levelFailConditionImg);
    type.Method("ClickStart", &ActivityLevelWindows::ClickStart);
    type.Method("ClickClose", &ActivityLevelWindows::ClickClose);
    type.Method("ClickProBtn", &ActivityLevelWindows::ClickProBtn);
}
