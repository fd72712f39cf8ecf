/*
 * Fills a purchase's log record and checks it before use. Get replaces only the page; type and
 * item are stored as given, so bad values surface in IsNullOrEmpty.
 */
#include "sdk/log/ULogData.h"

#include "engine/core/Log.h"
#include "sdk/ULogPageManager.h"

ULogData ULogData::Get(int type, int forItemId, int count, int pageName) {
    ULogData data;
    data.type = type;
    data.forItemId = forItemId;
    data.itemCountOrLevel = count;
    data.pageName = pageName <= 0 ? ULogPageManager::Instance().TopPageId() : pageName;
    return data;
}

bool ULogData::IsNullOrEmpty(const std::optional<ULogData>& data) {
    if (!data) {
        engine::Debug::Log("日志数据为空");
        return true;
    }
    // Collected instead of returning at once, so a record lacking both type and item logs both
    // reasons.
    bool empty = false;
    if (data->type <= 0) {
        engine::Debug::Log("没有设置类型");
        empty = true;
    }
    if (data->forItemId <= 0) {
        engine::Debug::Log("没有设置消费/计费是为了什么物品");
        empty = true;
    }
    return empty;
}
