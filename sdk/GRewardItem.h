#pragma once
// GRewardItem: one reward of the publisher's texts (offers, redeem codes), read from the
// "type_itemId_count" entries of a reward text ("1_2_100;2_5_3").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a reward does; the member names are the publisher's.
enum class GRewardType : int32_t {
    添加物品 = 0,        // add `count` of item `itemId`
    升级物品 = 1,        // upgrade item `itemId` to level `count`
    解锁到指定关卡 = 2,  // unlock up to a given level
    解锁后面关卡 = 3,    // unlock the following levels
    开启全关卡 = 4,      // open all levels
    消耗物品 = 5,        // take `count` of item `itemId` away (only the consume message sets it)
    类型未知 = 6,
};

struct GRewardItem {
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t typeId = 0;  // the raw type number of the text
    GRewardType type = GRewardType::添加物品;

    bool operator==(const GRewardItem&) const = default;

    // The type a text's type number and item id stand for: 1 adds, 2 upgrades, 3 with item id 1 / 0
    // / -1 unlocks to a level / the following levels / all levels (another item id under 3 stays
    // 添加物品), anything else is 类型未知.
    static GRewardType TypeOf(int32_t typeId, int32_t itemId);

    // One "type_itemId_count" entry (fields past the third are ignored; a field that is not an
    // integer reads as 0); nullopt for fewer than three "_" fields.
    static std::optional<GRewardItem> ParseEntry(const std::string& entry);
    // Every ";"-separated entry of `text`, in order. A field that is not an integer reads as 0. An
    // entry with fewer than three "_" fields (so also an empty text and a trailing ";") spoils the
    // whole text: nullopt, with the reason in `error` when given.
    static std::optional<std::vector<GRewardItem>> ParseList(const std::string& text, std::string* error = nullptr);
};
