#pragma once
// UserSetWindows: the player's profile window, opened from the idle restaurant's screen: a grid of
// head pictures (allHeadCount cells copied from the template hdeadChildItem, 5 a row) and a
// nickname field.
//
// Each show selects the stored head ("UserHeadIcon") and empties the field; a tap on a cell
// selects that head. Close hides the window and saves nothing. Sure hides it, stores the selected
// head and refreshes the idle screen's head, then checks the name: without surrounding spaces, a
// name of 3 to 6 characters (code points, so a Chinese character counts one) is sent to the
// account service and, once accepted, shown on the idle screen; an empty one changes nothing; any
// other length toasts "NickLengthTips".
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "framework/UPanelBase.h"

class HeadIcon;

class UserSetWindows : public UPanelBase<UserSetWindows> {
public:
    static constexpr const char* C_NAME = "UserSetWindows";
    static constexpr int kColumns = 5;
    static constexpr int kMinNameLength = 3, kMaxNameLength = 6;

    engine::Ref<engine::Transform> headScrPar;
    engine::Ref<engine::Transform> hdeadChildItem;
    engine::Ref<engine::InputField> nameInput;
    std::vector<engine::Ref<HeadIcon>> headIconList;
    int allHeadCount = 0;
    int curHeadIndex = 1;  // 1-based

    static void Show();

    void initUI();
    void CreatPackageCall(int index, engine::Transform* cell);
    void UpdateData();
    void ShowUI();
    void UpdateHeadIcon();
    void ResetInputName();
    void HeadIconClick(int index);
    void ClickClose();
    void ClickSure();
    void CheckHead();
    void CheckName();

    // The name as it is checked and sent: without spaces (ASCII or ideographic) at either end.
    static std::string TrimName(const std::string& text);

protected:
    void _Awake() override;
    void _OnEnable() override;
};
