/*
 * Decides whether a show request goes to the platform and keeps its callback until the play result
 * comes back. showAd runs the checks, takes a ready unit, stores the callback under the unit's key
 * and calls the platform; OnPlayResult derives the same key from the event and answers. All of
 * this shares one State object that has no lock, so the calls belong on the main thread, and the
 * timer that ends the playing lock returns there through GHandler. init has to run first, since it
 * registers OnPlayResult.
 */
#include "ads/module/InternalHelper.h"

#include <cmath>
#include <exception>
#include <map>

#include "ads/module/AdHelper.h"
#include "ads/module/DataHelper.h"
#include "ads/module/Handler.h"
#include "ads/module/LAdsAPI.h"
#include "ads/module/LoadEvents.h"
#include "ads/module/LoaderManager.h"
#include "ads/module/LogHelper.h"
#include "ads/module/PlatManager.h"
#include "ads/module/PushDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"

namespace ads {
namespace {

struct State {
    // Keyed by getAdDetailKey. An entry may hold an empty function when the request came without a
    // callback, so readers test the function as well as the key.
    std::map<std::string, std::function<void(bool)>> callMap;
    std::map<AdType, bool> playStatusMap;
    // Whole seconds since start of the pool's latest request, updated even when that request's log
    // was held back.
    std::map<AdType, std::int64_t> playResultLogMap;
    std::map<std::string, int> PosMap;
    std::string lastSendAction;
    bool resultHandlerAdded = false;
};

State& S() {
    static State s;
    return s;
}

// Rounding down makes the spacing test count second boundaries: requests at 10.9 s and 12.0 s are
// 2 apart, though only 1.1 s passed.
std::int64_t WholeSecondsSinceStart() { return std::int64_t(std::floor(engine::Time::RealtimeSinceStartup())); }

// Has no unit type, unlike getAdDetailKey, so units of different types with the same platform and
// id share one remembered position.
std::string PosKey(const std::string& plat, const std::string& unit) { return plat + "_" + unit; }

// Answers a callback that lost its show; its exception must not break the new request.
void AnswerReplaced(const std::function<void(bool)>& old, const std::string& unitKey) {
    LogHelper::logW("广告单元 " + unitKey + " 的上一次回调未收到结果, 以失败结束");
    try {
        old(false);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("advert callback: ") + e.what());
    }
}

// Sends the Facebook and Firebase logs for every request but thins out the LT log. Floating icons
// skip the thinning, send position 0 and leave the shared log state alone.
void SendRequestLog(AdType poolType, int position, const std::string& status, const std::string& platText,
                    bool isFloatIcon) {
    IPlat& plat = PlatManager::CurrentPlat();
    std::string name = getAdName(poolType);
    plat.SendFacebookLog(name + "Request", status);
    plat.SendFirebaseLog(name + "Request", status);
    if (isFloatIcon) {
        plat.SendLTLog(platText, poolType, 0, name + "Request", status);
        return;
    }
    auto& s = S();
    bool send = status != "no_data" && status != "no_advance";
    std::int64_t now = WholeSecondsSinceStart();
    // Holds back repeats while callers poll: after a sent "playing" or "no_ready", a request of
    // the same pool needs a gap of at least 2 whole seconds. With the previous one at 10, a
    // request at 11 is dropped and one at 12 is sent. lastSendAction is shared by all pools, while
    // the times are kept per pool.
    if (send && (s.lastSendAction == "playing" || s.lastSendAction == "no_ready")) {
        auto it = s.playResultLogMap.find(poolType);
        std::int64_t previous = it == s.playResultLogMap.end() ? 0 : it->second;
        send = now - previous > 1;
    }
    // Stored for dropped requests too, so a caller that asks every second stays held back until it
    // pauses.
    s.playResultLogMap[poolType] = now;
    if (send) {
        s.lastSendAction = status;
        plat.SendLTLog(platText, poolType, position, name + "Request", status);
    }
}

}  // namespace

void InternalHelper::init() {
    auto& s = S();
    if (!s.resultHandlerAdded) {
        // Registered before the editor check, so play results are delivered in the editor as well;
        // the flag keeps a second init from adding the handler twice.
        LoadEvents::PlayResultEvent.Add(&InternalHelper::OnPlayResult);
        s.resultHandlerAdded = true;
    }
    if (LAdsAPI::IsEditor()) return;
    IPlat& plat = PlatManager::CurrentPlat();
    LoadEvents::Create();
    plat.setEventObjName(LoadEvents::kObjectName);
    AdHelper::Instance().LoadADConfig();
    if (DataHelper::GetInt(kVipFixKey, 0) == 0) {
        // Takes the VIP state from the platform once. The marker is written afterwards, so if
        // CheckIsVIP throws, the next init asks again.
        VIP(plat.CheckIsVIP());
        DataHelper::SetInt(kVipFixKey, 1);
    }
}

AdStatus InternalHelper::showAd(int position, AdType poolType, const ShowValues& values,
                                std::function<void(bool)> callback) {
    auto& s = S();
    std::string status, platText;
    bool answered = false;
    auto refuse = [&](const char* why) {
        status = why;
        if (answered) return;
        // Set before the call: if the callback itself throws, the catch below sees the request as
        // answered and does not call it a second time.
        answered = true;
        if (callback) callback(false);
    };
    std::string storedKey;  // set once this request's callback waits in callMap
    AdStatus result = AdStatus::ERROR;
    try {
        auto& helper = AdHelper::Instance();
        const AdCoverParam* param = PushDataManager::findConvertParam(position);
        int plays = helper.GetAdPlayedTimesToDayAtPosition(position);
        if (!PushDataManager::HasData()) {
            refuse("no_data");
            result = AdStatus::NO_CONFIG;
        } else if (s.playStatusMap[poolType]) {
            refuse("playing");
            result = AdStatus::PLAYING;
        } else if (param && plays >= param->maxPlayTimeOneDay) {
            // The limit is the number of plays a day: plays equal to it are the last allowed.
            LogHelper::logI("位置{0} 今日播放次数已超过上限{1} / {2}， 不播放广告", position, plays, param->maxPlayTimeOneDay);
            refuse("limit");
            result = AdStatus::PALY_TIMES_LIMIT;
        } else if (poolType == AdType::AD && VIP()) {
            refuse("vip");
            result = AdStatus::VIP;
        } else if (poolType == AdType::AD && !param) {
            LogHelper::logI("位置{0} 没有配置高级选项， 不播放插屏", position);
            refuse("no_advance");
            result = AdStatus::NO_ADVANCE;
        } else {
            bool rateSkip = false;
            if (poolType == AdType::AD) {
                int r = engine::Random::Range(1, 101);
                // param is not null here, because the branch before has refused AD requests
                // without settings. With a rate of 30, a draw of 30 passes and 31 is skipped.
                if (r > param->mPushRate) {
                    LogHelper::logI("位置{0} 今日已播放{1} / {2}次， 概率控制不播放插屏{3} -> {4}", position, plays,
                                    param->maxPlayTimeOneDay, r, param->mPushRate);
                    refuse("no_rate");
                    result = AdStatus::RATE_SKIP;
                    rateSkip = true;
                } else {
                    LogHelper::logI("位置{0} 今日已播放{1} / {2}次， 概率通过{3} -> {4}, 播放插屏", position, plays,
                                    param->maxPlayTimeOneDay, r, param->mPushRate);
                }
            }
            if (!rateSkip) {
                AdDetailPtr unit = LoaderManager::getReadyAd(poolType);
                if (!unit) {
                    refuse("no_ready");
                    LogHelper::logI("no ready");
                    result = AdStatus::NO_READY;
                } else {
                    std::string key = getAdDetailKey(*unit);
                    auto old = s.callMap.find(key);
                    std::function<void(bool)> replaced;
                    // The earlier callback is moved out and answered only after the new one is
                    // stored, so it already finds the new request in callMap if it calls back into
                    // this class.
                    if (old != s.callMap.end() && old->second) replaced = std::move(old->second);
                    // Copied, not moved, because the catch below still needs the callback if the
                    // show fails.
                    s.callMap[key] = callback;
                    storedKey = key;
                    if (replaced) AnswerReplaced(replaced, key);
                    // Written before ShowAd, so getPos already gives this position to an event
                    // that arrives during the call.
                    s.PosMap[PosKey(unit->mAdPlat, unit->mAdUnitID)] = position;
                    if (values.isFloatIcon) {
                        // The values go into the unit itself, where IPlat::ToJson reads them, so
                        // they must be set before ShowAd. They stay there: a floating icon leaves
                        // bottom and bgColor as they were, and the other kinds leave the offsets.
                        unit->offsetX = values.offsetX;
                        unit->offsetY = values.offsetY;
                    } else {
                        unit->bottom = values.bottom;
                        unit->bgColor = values.bgColor;
                    }
                    PlatManager::CurrentPlat().ShowAd(position, poolType, *unit);
                    platText = unit->mAdPlat;
                    status = "play";
                    // Locked only once ShowAd has returned, so a show that throws does not block
                    // the pool.
                    s.playStatusMap[poolType] = true;
                    // The timer alone ends the lock; a play result does not shorten it. The action
                    // runs from the Handler queue, so the lock can last a little longer than 3
                    // seconds.
                    GHandler::WaitForMillSeconds(kPlayingLockMs, [poolType] { S().playStatusMap[poolType] = false; });
                    result = AdStatus::PLAYING;
                }
            }
        }
    } catch (const std::exception& e) {
        status = "error";
        result = AdStatus::ERROR;
        LogHelper::logE("广告展示报错: {0}", e.what());
        // The show never started: its callback must not wait for a play result that won't come.
        if (!storedKey.empty()) {
            auto it = s.callMap.find(storedKey);
            if (it != s.callMap.end()) s.callMap.erase(it);
        }
        if (!answered) {
            answered = true;
            try {
                if (callback) callback(false);
            } catch (const std::exception& inner) {
                engine::Debug::LogException(std::string("advert callback: ") + inner.what());
            }
        }
    }
    try {
        // Has its own try, so a failed log changes neither the result nor the callback's answer.
        SendRequestLog(poolType, position, status, platText, values.isFloatIcon);
    } catch (const std::exception& e) {
        LogHelper::logE("广告请求日志发送失败: {0}", e.what());
    }
    return result;
}

bool InternalHelper::getNextPlayAd(int position, AdType poolType) {
    if (poolType == AdType::AD) {
        const AdCoverParam* param = PushDataManager::findConvertParam(position);
        if (!param) {
            LogHelper::logI("位置{0} 没有配置高级选项， 不播放插屏", position);
            return false;
        }
        int plays = AdHelper::Instance().GetAdPlayedTimesToDayAtPosition(position);
        // With a limit of 3, counts of 0, 1 and 2 go on and 3 is refused; a limit of 0 refuses
        // every request.
        if (plays >= param->maxPlayTimeOneDay) {
            LogHelper::logI("位置{0} 今日播放次数已超过上限{1} / {2}， 不播放插屏", position, plays, param->maxPlayTimeOneDay);
            return false;
        }
    }
    return LoaderManager::getReadyAd(poolType) != nullptr;
}

int InternalHelper::getPos(const std::optional<std::string>& channel, const std::optional<std::string>& unit) {
    auto& map = S().PosMap;
    // A missing channel or unit is looked up as empty text, which gives 0 unless a show was stored
    // under that same key.
    auto it = map.find(PosKey(channel.value_or(""), unit.value_or("")));
    return it == map.end() ? 0 : it->second;
}

std::string InternalHelper::getAdDetailKey(const AdDetail& unit) {
    return unit.mAdPlat + "_" + AdTypeName(unit.mAdUnitType) + "_" + unit.mAdUnitID;
}

bool InternalHelper::VIP() { return engine::Settings::GetInt(kVipKey, 0) == 1; }

void InternalHelper::VIP(bool isVIP) {
    engine::Settings::SetInt(kVipKey, isVIP ? 1 : 0);
    engine::Settings::Save();
}

void InternalHelper::OnPlayResult(bool success, int, const EventData& data) {
    LogHelper::logI("播放成功: " + data.unitText());
    // The event carries only texts, so the unit is looked up in the configuration to rebuild its
    // key; a result for a unit that is not found there answers nobody.
    AdDetailPtr unit = PushDataManager::findAdDetail(data.poolType, data.channel, data.unit);
    if (!unit) return;
    auto& map = S().callMap;
    auto it = map.find(getAdDetailKey(*unit));
    if (it == map.end() || !it->second) return;
    // Taken out before the call: the callback may start the next show of the same unit.
    auto callback = std::move(it->second);
    // With the entry gone, a second result for the same show finds no callback and is ignored.
    map.erase(it);
    callback(success);
}

bool InternalHelper::IsPlaying(AdType poolType) {
    auto it = S().playStatusMap.find(poolType);
    return it != S().playStatusMap.end() && it->second;
}

bool InternalHelper::HasPendingCallback(const std::string& unitKey) {
    auto it = S().callMap.find(unitKey);
    return it != S().callMap.end() && it->second;
}

const std::string& InternalHelper::lastSendAction() { return S().lastSendAction; }

// Drops waiting callbacks without answering them and clears resultHandlerAdded, so the next init
// registers OnPlayResult again.
ENGINE_ON_RESET(AdsInternalHelper) { S() = State{}; }

}  // namespace ads
