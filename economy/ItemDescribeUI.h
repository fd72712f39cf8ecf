#pragma once
// ItemDescribeUI: an item's name, picture (at its own size) and description, opened from the
// shop's cards. The close button and the back key play the popup's close, then destroy it.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class Popup;
class UDataItem;

class ItemDescribeUI : public UPanelBase<ItemDescribeUI> {
public:
    static constexpr const char* C_NAME = "ItemDescribeUI";

    engine::Ref<engine::Text> itemNameTxt, itemDesTxt;
    engine::Ref<engine::Image> itemIconImg;
    engine::Ref<Popup> popAnim;

    static void Show(const UDataItem* itemData);
    void CloseUI();

protected:
    void _Awake() override;
    void _OnEnable() override { closing_ = false; }

private:
    bool closing_ = false;
};
