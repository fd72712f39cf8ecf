#pragma once
// ItemCostUI: an item's picture and its owned count, with a use button; the game does not open
// it. Its use and close buttons and the back key play the popup's close, then destroy it; the
// opener's action is kept and never run.
#include <functional>

#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class Popup;
class UDataItem;

class ItemCostUI : public UPanelBase<ItemCostUI> {
public:
    static constexpr const char* C_NAME = "ItemCostUI";

    engine::Ref<engine::Image> itemIconImg;
    engine::Ref<engine::Text> itemNumTxt;
    engine::Ref<Popup> popAnim;
    std::function<void(int)> backFunc;
    const UDataItem* itemData = nullptr;

    static void Show(const UDataItem* itemData, std::function<void(int)> OkBackFunc);
    void OnUseClick();
    void CloseUI();

protected:
    void _Awake() override;
    void _OnEnable() override { closing_ = false; }

private:
    bool closing_ = false;
};
