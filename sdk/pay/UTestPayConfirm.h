#pragma once
// UTestPayConfirm: the desktop game's purchase confirmation box ("计费确认框" under "Canvas",
// a half-grey screen image), shown by the store-call layer when the linker's useTestPayConfirmPC
// asks for it. One box at a time: a Show while one is open gives that box the new text and
// answer. Choosing ("确认" true, "取消" false) answers once and removes the box.
//
// Drawing: the box is its own canvas sorted above every panel, so it shows and takes the taps
// whatever the scene holds (without a "Canvas" object it is a root canvas of its own). The grey
// image covers the screen and blocks the UI below; on it a white panel (x a third of the screen,
// y two fifths down, half the width, a fifth of the height) holds the label (title, then the
// detail line when there is one) and the row of buttons "Cancel" (取消) and "Confirm" (确认).
#include <functional>
#include <string>

#include "engine/core/Component.h"

class UTestPayConfirm : public engine::Component {
public:
    // The open box; null when none is open.
    static UTestPayConfirm* instance();
    // detail: a second line under the title (the product and its price), empty for none.
    static void Show(const std::string& text, std::function<void(bool)> onCallback, const std::string& detail = "");
    void ShowPage(const std::string& text, std::function<void(bool)> onCallback, const std::string& detail = "");
    // The sorting order of the box's canvas: above every panel and dialog.
    static constexpr int kSortingOrder = 30000;
    // The player's choice.
    void Choose(bool confirmed);

    std::string title;
    std::string detail;
    std::function<void(bool)> OnChooseResult;
    bool inited = false;

private:
    // The panel, label and buttons under the box, made once.
    void Build();
    // The label's text from title and detail.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;
};
