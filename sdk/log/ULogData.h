#pragma once
// ULogData: the log record a purchase carries (its page, whether it buys or upgrades, the item
// and the count or level), and the check that tells usable records from unusable ones.
#include <cstdint>
#include <optional>

class ULogData {
public:
    int32_t pageName = 0;  // page id
    int32_t type = 0;      // 1 purchase; 4 upgrade
    int32_t forItemId = 0;
    int32_t itemCountOrLevel = 0;  // carried, never sent

    // A page of 0 or less becomes the top page of ULogPageManager.
    static ULogData Get(int type, int forItemId, int count, int pageName);
    // Unusable: missing ("日志数据为空"), no type ("没有设置类型") or no item
    // ("没有设置消费/计费是为了什么物品"); each reason is one developer log line.
    static bool IsNullOrEmpty(const std::optional<ULogData>& data);
};
