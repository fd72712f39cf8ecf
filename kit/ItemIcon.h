#pragma once
// ItemIcon: an item picture with its count ("UIPrefabs/GameIcon/ItemIcon"), one per entry of the
// reward window, the ranking rewards and the activity's saved rewards.
#include <vector>

#include "data/UDataReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

class UDataItem;

class ItemIcon : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "UIPrefabs/GameIcon/ItemIcon";

    engine::Ref<engine::Image> itemImg;
    engine::Ref<engine::Text> numTxt;

    // The count as text, shown only when above 0; the picture is the row's icon. Without a row
    // the picture stays as it is (logged).
    void FlushItemIcon(const UDataItem* itemData, int num);

    // Shows one icon per entry under parent, in order: the icons of icons are reused (the ones
    // gone are dropped), missing ones are made from kPrefabPath, surplus ones hidden. False
    // (logged) when an icon cannot be made; the entries before it are shown.
    static bool ShowRow(engine::Transform* parent, std::vector<engine::Ref<ItemIcon>>& icons,
                        const std::vector<UDataReward>& entries);
};
