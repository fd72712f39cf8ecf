/*
 * Turns reward texts into typed rewards. ParseList cuts the text at ";" and gives each piece to
 * ParseEntry, which cuts it at "_" and has TypeOf derive the reward type from the first two
 * numbers. One short entry makes the whole list fail, while an unreadable number merely becomes 0.
 */
#include "sdk/GRewardItem.h"

#include <charconv>

#include "sdk/pay/PayText.h"

namespace {

using USDKUtils::paytext::Split;

// The whole field as a 32-bit integer, else 0.
int32_t IntOrZero(const std::string& field) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses partly numeric fields: "12a" stops after "12" and so gives 0.
    // Overflow, an empty field and a leading "+" give 0 too.
    if (error != std::errc() || end != field.data() + field.size()) return 0;
    return value;
}

}  // namespace

GRewardType GRewardItem::TypeOf(int32_t typeId, int32_t itemId) {
    switch (typeId) {
        case 1: return GRewardType::添加物品;
        case 2: return GRewardType::升级物品;
        case 3:
            // 3 minus the item id for the three level unlocks; any other item id keeps the default.
            if (itemId >= -1 && itemId <= 1) return static_cast<GRewardType>(3 - itemId);
            return GRewardType::添加物品;
        default: return GRewardType::类型未知;
    }
}

std::optional<GRewardItem> GRewardItem::ParseEntry(const std::string& entry) {
    std::vector<std::string> fields = Split(entry, '_');
    if (fields.size() < 3) return std::nullopt;
    GRewardItem item;
    item.typeId = IntOrZero(fields[0]);
    item.itemId = IntOrZero(fields[1]);
    item.count = IntOrZero(fields[2]);
    item.type = TypeOf(item.typeId, item.itemId);
    return item;
}

std::optional<std::vector<GRewardItem>> GRewardItem::ParseList(const std::string& text, std::string* error) {
    std::vector<GRewardItem> items;
    for (const std::string& entry : Split(text, ';')) {
        std::optional<GRewardItem> item = ParseEntry(entry);
        if (!item) {
            if (error) *error = "reward entry \"" + entry + "\" of \"" + text + "\" has fewer than three fields";
            // Entries already read are dropped: "1_2_100;2_5" returns nothing, though its first
            // entry is complete.
            return std::nullopt;
        }
        items.push_back(*item);
    }
    return items;
}
