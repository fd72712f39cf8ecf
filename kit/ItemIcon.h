#pragma once
// ItemIcon: an item picture with its count ("UIPrefabs/GameIcon/ItemIcon"), one per entry of the
// reward window, the ranking rewards and the activity's saved rewards.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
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
};
