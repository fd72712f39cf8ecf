/*
 * Builds the head grid once on waking and refreshes the selection each time the window is enabled.
 * The selection lives in curHeadIndex: UpdateData loads it from the stored user data, a tap
 * changes it, and UpdateHeadIcon redraws the cells from it. Nothing is saved until ClickSure,
 * which stores the head and then checks the name. The idle screen is updated only if it is live at
 * that moment.
 */
#include "screens/UserSetWindows.h"

#include <cctype>
#include <string_view>

#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "idle/AutoModeUI.h"
#include "kit/OpenPanel.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "screens/HeadIcon.h"
#include "sdk/UUser.h"

void UserSetWindows::Show() { OpenPanel<UserSetWindows>(C_NAME); }

void UserSetWindows::_Awake() { initUI(); }

void UserSetWindows::initUI() {
    if (!hdeadChildItem || !headScrPar) {
        engine::Debug::LogError(std::string(C_NAME) + "：缺少头像格子或其父节点");
        return;
    }
    // The template is hidden so that it does not show as a cell of its own; CreatPackageCall
    // switches each cell back on.
    hdeadChildItem->gameObject()->SetActive(false);
    UIManager::Instance()->CreatPackage(hdeadChildItem.get(), headScrPar.get(), allHeadCount, kColumns,
                                        [this](int index, engine::Transform* cell) { CreatPackageCall(index, cell); });
}

void UserSetWindows::CreatPackageCall(int index, engine::Transform* cell) {
    engine::GameObject* go = cell->gameObject();
    go->SetActive(true);
    if (auto* button = go->GetComponent<engine::Button>()) {
        // The listener holds a Ref and tests it at the tap, so a tap that arrives after the window
        // is gone does nothing.
        engine::Ref<UserSetWindows> self = this;
        button->onClick.AddListener([self, index] {
            if (UserSetWindows* window = self.get(); engine::IsAlive(window)) window->HeadIconClick(index);
        });
    }
    // UpdateHeadIcon numbers the icons by their place in this list. That matches the tapped index
    // only while cells arrive in index order and each one carries a HeadIcon.
    if (auto* icon = go->GetComponent<HeadIcon>()) headIconList.emplace_back(icon);
    else engine::Debug::LogError(std::string(C_NAME) + "：头像格子上没有HeadIcon");
}

void UserSetWindows::_OnEnable() {
    UpdateData();
    ShowUI();
}

void UserSetWindows::UpdateData() {
    curHeadIndex = UserDataManager::Instance().UserHead();
    // A stored head outside 1..allHeadCount falls back to head 1 for this showing; the stored
    // value changes only when Sure is pressed.
    if (curHeadIndex < 1 || curHeadIndex > allHeadCount) {
        engine::Debug::LogError("存储的头像不存在：" + std::to_string(curHeadIndex));
        curHeadIndex = 1;
    }
}

void UserSetWindows::ShowUI() {
    UpdateHeadIcon();
    ResetInputName();
}

void UserSetWindows::UpdateHeadIcon() {
    for (size_t i = 0; i < headIconList.size(); ++i)
        if (HeadIcon* icon = headIconList[i].get()) icon->Init(int(i) + 1, int(i) + 1 == curHeadIndex);
}

void UserSetWindows::ResetInputName() {
    if (nameInput) nameInput->SetText("");
}

void UserSetWindows::HeadIconClick(int index) {
    // Cells count from 0 and heads from 1, so a tap on cell 4 selects head 5.
    if (index < 0 || index >= allHeadCount) return;
    curHeadIndex = index + 1;
    UpdateHeadIcon();
}

void UserSetWindows::ClickClose() { HidePanelSelf(false); }

void UserSetWindows::ClickSure() {
    HidePanelSelf(false);
    // The head is stored before the name is looked at, so an empty or badly sized name does not
    // hold it back.
    CheckHead();
    CheckName();
}

void UserSetWindows::CheckHead() {
    UserDataManager::Instance().SetUserHead(curHeadIndex);
    if (AutoModeUI* idle = AutoModeUI::Live()) idle->ShowUserHead();
}

// Each pass cuts one space from the front or else from the back, until a pass finds none. An
// ideographic space is three bytes and is cut as a whole. For an ASCII space, two Chinese
// characters and an ideographic space, pass one cuts the front, pass two the last three bytes, and
// pass three stops. Text made only of spaces becomes empty.
std::string UserSetWindows::TrimName(const std::string& text) {
    static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    // The cast is needed because std::isspace is undefined for negative values, which the bytes of
    // Chinese text are where char is signed.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::string_view s = text;
    for (bool trimmed = true; trimmed && !s.empty();) {
        trimmed = true;
        if (space(s.front())) s.remove_prefix(1);
        else if (s.starts_with(kIdeographicSpace)) s.remove_prefix(kIdeographicSpace.size());
        else if (space(s.back())) s.remove_suffix(1);
        else if (s.ends_with(kIdeographicSpace)) s.remove_suffix(kIdeographicSpace.size());
        else trimmed = false;
    }
    return std::string(s);
}

void UserSetWindows::CheckName() {
    const std::string name = TrimName(nameInput ? nameInput->text() : std::string());
    if (name.empty()) return;
    const size_t length = engine::Utf8::Length(name);
    if (length < size_t(kMinNameLength) || length > size_t(kMaxNameLength)) {
        TipsUIManager::Instance().ShowTips("NickLengthTips");
        return;
    }
    // The callback captures nothing from the window, which is already hidden, and looks up the
    // idle screen when the answer comes.
    USDKUtils::UUser::UpdateNickName(name, "", [](bool ok, const std::string&) {
        if (!ok) return;
        if (AutoModeUI* idle = AutoModeUI::Live()) idle->ShowUserName();
    });
}

// allHeadCount is registered because its default of 0 would make a grid without cells.
ENGINE_REGISTER(UserSetWindows, UVisualPanel) {
    type.Field("headScrPar", &UserSetWindows::headScrPar);
    type.Field("hdeadChildItem", &UserSetWindows::hdeadChildItem);
    type.Field("nameInput", &UserSetWindows::nameInput);
    type.Field("allHeadCount", &UserSetWindows::allHeadCount);
    type.Method("HeadIconClick", &UserSetWindows::HeadIconClick);
    type.Method("ClickClose", &UserSetWindows::ClickClose);
    type.Method("ClickSure", &UserSetWindows::ClickSure);
}
