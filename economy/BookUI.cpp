#include "economy/BookUI.h"

#include "engine/core/TypeRegistry.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"

void BookUI::Show(std::function<void()> onFunc) {
    if (BookUI* ui = OpenPanel<BookUI>(C_NAME)) ui->OnFunc = std::move(onFunc);
}

void BookUI::_Awake() { SetBackKey(this, &BookUI::ClickBack); }

void BookUI::ClickBack() {
    std::function<void()> back = std::move(OnFunc);
    OnFunc = nullptr;
    HidePanelSelf(true);
    if (back) back();
}

ENGINE_REGISTER(BookUI, UVisualPanel) { type.Method("ClickBack", &BookUI::ClickBack); }
