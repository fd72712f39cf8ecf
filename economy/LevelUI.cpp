#include "economy/LevelUI.h"

#include "engine/core/TypeRegistry.h"
#include "kit/OpenPanel.h"
#include "level/LevelLinks.h"
#include "kit/BackKey.h"

void LevelUI::Show(int stuffSection, std::function<void()> backAction) {
    LevelUI* ui = OpenPanel<LevelUI>(C_NAME);
    if (!ui) return;
    ui->stuffSection = stuffSection;
    ui->backAction = std::move(backAction);
    if (ui->sectionTxt) ui->sectionTxt->text = std::to_string(stuffSection);
}

void LevelUI::_Awake() {
    SetBackKey(this, &LevelUI::ClickBack);
}

void LevelUI::ClickBack() {
    std::function<void()> back = std::move(backAction);
    backAction = nullptr;
    HidePanelSelf(true);
    if (back) back();
    else LevelLinks::MenuShow();
}

ENGINE_REGISTER(LevelUI, UVisualPanel) {
    type.Field("sectionTxt", &LevelUI::sectionTxt);
    type.Method("ClickBack", &LevelUI::ClickBack);
}
