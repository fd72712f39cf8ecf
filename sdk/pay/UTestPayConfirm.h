#pragma once
// UTestPayConfirm: the desktop game's purchase confirmation box ("计费确认框" under "Canvas",
// a half-grey screen image), shown by the store-call layer when the linker's useTestPayConfirmPC
// asks for it. One box at a time: a Show while one is open gives that box the new text and
// answer. Choosing ("确认" true, "取消" false) answers once and removes the box.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class UTestPayConfirm : public engine::Component {
public:
    // The open box; null when none is open.
    static UTestPayConfirm* instance();
    static void Show(const std::string& text, std::function<void(bool)> onCallback);
    void ShowPage(const std::string& text, std::function<void(bool)> onCallback);
    // The player's choice.
    void Choose(bool confirmed);

    std::string title;
    std::function<void(bool)> OnChooseResult;
    bool inited = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};
