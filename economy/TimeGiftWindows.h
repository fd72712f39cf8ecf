#pragma once
// TimeGiftWindows: the timed gift window of one gift pack (20001..20010). For now its opening (the
// automatic-popup count and the panel "TimeGiftWindows") and a titled window naming the pack with a
// close; the pack contents, purchase and videos come later and read the pack from lastShown.
//
// Stored: "BounceGiftCount" (+1 per automatic popup).
#include <optional>

#include "data/EnumManager.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class TimeGiftWindows : public UPanelBase<TimeGiftWindows> {
public:
    using ItemID = EnumManager::ItemID;

    static constexpr const char* kPanelName = "TimeGiftWindows";

    struct ShowRequest {
        ItemID giftId;
        bool isBounce;
        bool isFirstNeedBounce;
        ItemID itemid;
    };
    // The last ShowPanel call of this run; none before the first.
    static inline std::optional<ShowRequest> lastShown;

    // Opens the window for pack giftId. isBounce marks an automatic popup and counts it in
    // "BounceGiftCount"; isFirstNeedBounce marks an offer made because the player lacked
    // something; itemid is the item an item pack refers to. Without a panel manager in the scene
    // the request is only recorded (logged).
    static void ShowPanel(ItemID giftId, bool isBounce, bool isFirstNeedBounce, ItemID itemid);

    engine::Ref<engine::Text> giftTxt;  // the pack's title
    engine::Ref<Popup> popAnim;
    void ClickClose();

protected:
    void _Awake() override;
};
