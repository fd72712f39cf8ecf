/*
 * Turns the configuration text into position settings and advert units, hands them to
 * PushDataManager and then starts LoaderManager. LoadADConfig asks the current platform, whose
 * callback enters OnADConfig; that chooses the text to use and passes a checked object to
 * ParseADConfig, which has ParseUnit read the unit texts. When no text is found, a timer leads
 * back to LoadADConfig, and mAdReloadTimes bounds that loop. The play counters live in DataHelper,
 * and ParseUnit reads them to leave out units already used up today.
 */
#include "ads/module/AdHelper.h"

#include <exception>
#include <vector>

#include "ads/module/DataHelper.h"
#include "ads/module/Handler.h"
#include "ads/module/JsonExtension.h"
#include "ads/module/LoaderManager.h"
#include "ads/module/LogHelper.h"
#include "ads/module/PlatManager.h"
#include "ads/module/PushDataManager.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Math.h"
#include "engine/services/WallClock.h"
#include "framework/UNumberText.h"

namespace ads {
namespace {

// Keeps empty pieces so that field positions stay fixed: "a||b" gives "a", "", "b", and "a|" gives
// "a", "". The rest after the last separator is added too, so the result has at least one piece.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Trimmed(const std::string& text) { return std::string(UNumberText::Trim(text)); }

}  // namespace

void AdHelper::LoadADConfig() {
    IPlat& plat = PlatManager::CurrentPlat();
    // Requests go out while the count is 0, 1 or 2; a fourth call only reports "empty".
    if (mAdReloadTimes >= kMaxConfigRequests) {
        LogHelper::logI("广告配置重复请求3次， 不再重复请求");
        plat.SendLTLog("AdConfig", AdType::Null, 0, "empty", "");
        return;
    }
    // Counted before the call, so a request that throws uses up an attempt too.
    ++mAdReloadTimes;
    LogHelper::logI("开始加载广告配置");
    try {
        plat.GetAdConfig([](const std::string& text) { AdHelper::Instance().OnADConfig(text); });
    } catch (const std::exception& e) {
        // A failing request must not reach the module's caller (start-up or a timer).
        LogHelper::logE("广告配置请求失败: {0}", e.what());
    }
}

void AdHelper::OnADConfig(const std::string& answer) {
    IPlat& plat = PlatManager::CurrentPlat();
    try {
        LogHelper::logI("从服务器获取到广告配置数据: " + answer);
        std::string text = answer;
        std::string error;
        // Only an empty answer falls back to the cache. A non-empty one that is no JSON object
        // stays in text and is refused by the second parse below.
        if (text.empty()) {
            text = DataHelper::GetString(kCacheKey, "");
            LogHelper::logI("缓存中读取到配置:" + text);
        } else if (nlohmann::json parsed; engine::TryParseJson(text, parsed, error) && parsed.is_object()) {
            DataHelper::SetString(kCacheKey, text);
        } else {
            // Kept out of the cache: a garbled answer must not replace a good cached copy.
            LogHelper::logW("广告配置不是JSON对象 (" + (error.empty() ? std::string("not an object") : error) +
                            "), 不写入缓存: " + text);
        }
        if (text.empty()) {
            text = plat.GetDefaultAdConfig();
            LogHelper::logI("本地默认配置:" + text);
        }
        // Answer, cache and default all gave nothing; of the ways out of this method, only this
        // one asks again.
        if (text.empty()) {
            LogHelper::logI("没有获取到广告控制参数， 间隔30秒重新请求");
            GHandler::WaitForMillSeconds(kConfigRetryMs, [] { AdHelper::Instance().LoadADConfig(); });
            return;
        }
        nlohmann::json json;
        // Cleared so that the message below describes this parse and not the earlier one of the
        // server's answer.
        error.clear();
        if (!engine::TryParseJson(text, json, error) || !json.is_object()) {
            LogHelper::logW("广告配置格式错误 (" + (error.empty() ? std::string("not an object") : error) + "), 不解析: " + text);
            return;
        }
        if (JsonExtension::optInt(&json, "status", 0) != 1) {
            LogHelper::logI("广告配置状态不为1, 不解析");
            return;
        }
        ParseADConfig(json);
    } catch (const std::exception& e) {
        LogHelper::logE(e.what());
        plat.SendLTLog("AdConfig", AdType::Null, 0, std::string("e1:") + e.what(), "");
    }
}

// Field order is network|app id|app key|unit id|type|daily limit|ECPM.
// "netA|app1|key1|u1|1|10|2.5" becomes a Video unit with limit 10 and ECPM 2.5, provided the
// platform has that type and plays are left today. Pieces after the seventh are ignored.
AdDetailPtr AdHelper::ParseUnit(const std::string& text, size_t index) {
    LogHelper::logI("解析: " + text);
    if (text.empty()) {
        LogHelper::logW("广告详情为空: " + std::to_string(index));
        return nullptr;
    }
    if (text.find('|') == std::string::npos) {
        LogHelper::logW("广告详情格式不正确: " + text);
        return nullptr;
    }
    std::vector<std::string> pieces = Split(text, '|');
    if (pieces.size() < 7) {
        LogHelper::logW("广告详情格式不正确: " + text + ", 分割长度小于[7]");
        return nullptr;
    }
    std::string plat = Trimmed(pieces[0]);
    if (plat.empty()) {
        LogHelper::logW("平台名称不能为空字符");
        return nullptr;
    }
    // A unit type that is no integer refuses this unit only, like any other bad unit text.
    int type = -1;
    // -1 is AdType::Null, which names no real kind of unit, so it is refused like an unreadable
    // number.
    if (!UNumberText::ParseInt32(pieces[4], type) || type == -1) {
        LogHelper::logW("指定广告类型不正确： " + pieces[4]);
        return nullptr;
    }
    auto unitType = static_cast<AdType>(type);
    if (!PlatManager::CurrentPlat().HasAdType(plat, unitType)) {
        LogHelper::logW("没有实现的广告： [" + plat + ", " + AdTypeName(unitType) + "]");
        return nullptr;
    }
    auto unit = std::make_shared<AdDetail>();
    unit->mAdPlat = plat;
    unit->mAdAppID = Trimmed(pieces[1]);
    unit->mAdAppKey = Trimmed(pieces[2]);
    unit->mAdUnitID = Trimmed(pieces[3]);
    unit->mAdUnitType = unitType;
    // An unreadable limit becomes 0, which the check of plays left then refuses; an unreadable
    // ECPM only sets the value to 0 and keeps the unit.
    if (!UNumberText::ParseInt32(pieces[5], unit->mAdUnitLimit)) unit->mAdUnitLimit = 0;
    if (!UNumberText::ParseFloat(pieces[6], unit->mAdUnitECPM)) unit->mAdUnitECPM = 0;
    // Must come after the fields are filled, because the counter key is built from the type, app
    // id and unit id.
    if (!isPushItemHasPlayTimeToday(*unit)) {
        LogHelper::logI(unit->ToString() + "   ==>已经没有播放的次数了, 不添加到缓存池");
        return nullptr;
    }
    return unit;
}

void AdHelper::ParseADConfig(const nlohmann::json& config) {
    using J = JsonExtension;
    try {
        // Positions are registered before "data" is looked at, so they take effect even when there
        // are no pools.
        if (const auto* cover = J::optArray(&config, "coverParam")) {
            for (const auto& element : *cover) {
                const nlohmann::json* e = element.is_object() ? &element : nullptr;
                int position = 0;
                if (!UNumberText::ParseInt32(J::optString(e, "site", ""), position)) {
                    LogHelper::logW("广告位置参数无效, 跳过: " + element.dump());
                    continue;
                }
                AdCoverParam param;
                param.position = position;
                param.mPushRate = J::optInt(e, "rate", 0);
                param.maxPlayTimeOneDay = J::optInt(e, "limit", 0);
                PushDataManager::addConvertItem(param);
            }
        }
        const auto* data = J::optArray(&config, "data");
        // Leaves before sort and startInit, so no preloading starts without pool entries.
        if (!data || data->empty()) return;
        for (const auto& element : *data) {
            const nlohmann::json* e = element.is_object() ? &element : nullptr;
            int pool = J::optInt(e, "pool_type", -1);
            if (pool == -1) {
                LogHelper::logW("广告类型下发错误[" + std::to_string(pool) + "]");
                continue;
            }
            const auto* details = J::optArray(e, "ad_detail");
            if (!details) {
                LogHelper::logW("广告详情下发为空");
                continue;
            }
            // These keys carry the pool's number, not its name: pool_type 1 writes "retryTimes_1"
            // and "batchSize_1". They hold no date, so they outlive the daily purge of the store.
            DataHelper::SetInt("retryTimes_" + std::to_string(pool), J::optInt(e, "retryTimes", 3));
            DataHelper::SetInt("batchSize_" + std::to_string(pool), J::optInt(e, "batchSize", 3));
            std::string posControl = J::optString(e, "pos_control", "");
            std::vector<AdDetailPtr> units;
            for (size_t i = 0; i < details->size(); ++i) {
                const auto& d = (*details)[i];
                // A null entry becomes an empty text, which ParseUnit logs with its index and
                // refuses.
                std::string text = d.is_null() ? std::string() : J::TextOf(d);
                if (auto unit = ParseUnit(text, i)) units.push_back(std::move(unit));
            }
            // The pool is handed over even when every unit was refused and the list is empty.
            PushDataManager::addAdPoolDatas(static_cast<AdType>(pool), units, posControl);
        }
        // Runs once after the loop, so sorting and preloading see the pools of the whole
        // configuration.
        PushDataManager::sort();
        LoaderManager::startInit();
    } catch (const std::exception& e) {
        LogHelper::logE("解析广告配置报错: {0}", e.what());
        PlatManager::CurrentPlat().SendLTLog("AdConfig", AdType::Null, 0, std::string("e2:") + e.what(), "");
    }
}

// Must keep the same format as Today() in DataHelper.cpp: load finds old counters by looking for
// the stored day inside the key.
std::string AdHelper::GetDayKey() { return engine::WallClock::Now().ToString("yyyy-MM-dd"); }

// The network name is not part of the key, so units with equal type, app id and unit id share one
// counter, also across pools.
std::string AdHelper::GetUniqueKey(const AdDetail& unit) {
    return GetDayKey() + "_pushitem_" + AdTypeName(unit.mAdUnitType) + "_" + unit.mAdAppID + "_" + unit.mAdUnitID;
}

int AdHelper::GetPushItemAlreadyPlayTimesToday(const AdDetail& unit) const {
    return DataHelper::GetInt(GetUniqueKey(unit), 0);
}

void AdHelper::AddPushItemAlreadyPlayTimesToday(const AdDetail& unit) {
    // Adding in long long keeps a full counter from overflowing: 2147483647 + 1 is still
    // representable when it reaches SaturateToInt.
    DataHelper::SetInt(GetUniqueKey(unit), engine::Mathf::SaturateToInt(1LL + GetPushItemAlreadyPlayTimesToday(unit)));
}

// With a limit of 10, a unit with 9 plays passes and one with 10 does not.
bool AdHelper::isPushItemHasPlayTimeToday(const AdDetail& unit) const {
    return GetPushItemAlreadyPlayTimesToday(unit) < unit.mAdUnitLimit;
}

std::string AdHelper::PositionKey(int position) { return "position_" + std::to_string(position) + "_" + GetDayKey(); }

int AdHelper::GetAdPlayedTimesToDayAtPosition(int position) const { return DataHelper::GetInt(PositionKey(position), 0); }

void AdHelper::AddAdPlayedTimesToDayAtPosition(int position) {
    DataHelper::SetInt(PositionKey(position), engine::Mathf::SaturateToInt(1LL + GetAdPlayedTimesToDayAtPosition(position)));
}

}  // namespace ads
