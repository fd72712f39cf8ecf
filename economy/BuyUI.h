#pragma once
// BuyUI: the single-item purchase of a rescue-item row. For now a titled window with the item's
// picture: buy pays through the pay facade (toast "BuySuccess" and the buy action on success,
// "PayFailStr" otherwise); the video (position -5) sets the item's count to the video award (10
// for energy, 1 otherwise) and runs the buy action; close runs the cancel action.
#include <functional>
#include <string>

#include "data/UDataStage.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class Popup;

class BuyUI : public UPanelBase<BuyUI> {
public:
    using Action = std::function<void()>;
    static constexpr const char* C_NAME = "BuyUI";
    static constexpr int kEnergyVideoAward = 10;

    engine::Ref<engine::Image> itemImg;
    engine::Ref<Popup> popAnim;
    const UDataStage* baseData = nullptr;
    int itemId = 0;
    Action cancleFunc, buyFunc;

    static void Show(const UDataStage* baseData, const std::string& imageName, int itemId, Action cancleFunc,
                     Action buyFunc);
    void ClickBuy();
    void ClickVideo();
    void ClickClose();
    int VideoAward() const;

protected:
    void _Awake() override;
};
