/*
 * Keeps the advert pools filled by moving units between the platform and the loader. startLoad
 * asks the loader for units, sends them to the platform and starts a timeout for each; the answer
 * arrives in OnLoadResult, or OnLoadTimeout stands in for it, and both report to the loader and
 * may start the next pass. Plays take units off the ready list and closes trigger the refill. The
 * timers, retry marks and the loader sit in one State, which the engine reset replaces.
 */
#include "ads/module/LoaderManager.h"

#include <map>
#include <memory>

#include "ads/module/AdHelper.h"
#include "ads/module/BannerController.h"
#include "ads/module/DataHelper.h"
#include "ads/module/Handler.h"
#include "ads/module/LoadEvents.h"
#include "ads/module/Loader_ECPM.h"
#include "ads/module/PlatManager.h"
#include "ads/module/PushDataManager.h"
#include "ads/module/VideoEvents.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace ads {
namespace {

// The timer id is used to stop the wait, the token to recognise which load the wait belongs to.
struct Timeout {
    engine::WorkerTimerId timer = 0;
    std::uint64_t token = 0;
};

struct State {
    std::unique_ptr<ILoader> _loader;
    // Keyed by pool and unit (platform + unit id): a unit id shared by two pools or networks
    // keeps one timeout each.
    std::map<std::string, Timeout> loadTimeoutTimers;
    // Starts at 1 so that the first load differs from the 0 of a default Timeout.
    std::uint64_t nextToken = 1;
    std::map<AdType, bool> retryPending;
    bool started = false;
};

State& S() {
    static State s;
    return s;
}

std::string TimeoutKey(AdType poolType, const AdDetail& unit) {
    return std::to_string(ToInt(poolType)) + "_" + ILoader::FailKey(unit);
}

// At most one 60 s retry waits per pool; more triggers while one waits add nothing.
void RetryLater(AdType poolType, const std::string& tag) {
    auto& pending = S().retryPending[poolType];
    if (pending) return;
    pending = true;
    GHandler::WaitForMillSeconds(LoaderManager::kRetryMs, [poolType, tag] {
        // Cleared before startLoad, so that a pass which again finds nothing can queue the next
        // retry. The entry is looked up afresh because a reset may have replaced the map since the
        // wait began.
        S().retryPending[poolType] = false;
        LoaderManager::startLoad(poolType, tag);
    });
}

void OnLoadTimeout(AdType poolType, const AdDetailPtr& unit, const std::string& key, std::uint64_t token) {
    auto& timers = S().loadTimeoutTimers;
    // Example: a unit is loaded with token 7 and again with token 8. If the wait for 7 still
    // fires, it finds 8 under the key and returns, leaving the newer load alone.
    auto it = timers.find(key);
    // The answer, or a newer load of the unit, came first: this timeout is stale.
    if (it == timers.end() || it->second.token != token) return;
    LoaderManager::Log("[{0}, {1}, {2}] 加载超时， 尝试下一家加载", unit->mAdPlat, unit->mAdUnitType, unit->mAdUnitID);
    // The loader hears of a timeout through the same call that OnLoadResult makes for a failed
    // answer.
    LoaderManager::mLoader().loadResult(false, poolType, unit);
    // Must come before startLoad, which may pick the same unit and enter a new timeout under this
    // key; erasing afterwards would remove that one.
    timers.erase(key);
    LoaderManager::startLoad(poolType, "startLoad > wait60 > timeout");
}

}  // namespace

ILoader& LoaderManager::mLoader() {
    auto& s = S();
    // Built on first use; after a reset has dropped the loader, the next call makes a new one with
    // no units ready or loading.
    if (!s._loader) s._loader = std::make_unique<Loader_ECPM>();
    return *s._loader;
}

void LoaderManager::Log(const std::string& text) {
    // The observer gets the line even while LogHelper's openLog is off.
    if (LogEvent) LogEvent(text);
    LogHelper::logI(text);
}

void LoaderManager::startInit() {
    auto& s = S();
    if (s.started) return;
    s.started = true;
    // Handlers are added before the first passes, because LoadEvents drops a message whose event
    // has no handler. The started flag keeps them from being added twice.
    LoadEvents::LoadResultEvent.Add(&LoaderManager::OnLoadResult);
    LoadEvents::PlayResultEvent.Add(&LoaderManager::OnPlayResult);
    LoadEvents::ShowEvent.Add(&LoaderManager::OnShow);
    LoadEvents::CloseEvent.Add(&LoaderManager::OnClose);
    for (int pool = 0; pool <= 8; ++pool) startLoad(static_cast<AdType>(pool), "startInit");
}

void LoaderManager::startLoad(AdType poolType, const std::string& tag) {
    engine::Debug::Log("[" + tag + "]开始加载广告池: " + AdTypeName(poolType));
    ILoader& loader = mLoader();
    if (!loader.NeedCacheNext(poolType)) {
        Log("当前不需要再缓存广告， 本次请求终止[" + AdTypeName(poolType) + "]");
        return;
    }
    std::vector<AdDetailPtr> items = loader.getNextLoadItems(poolType);
    if (items.empty()) {
        Log("当前没有可以缓存的广告版位， 本次请求终止[" + AdTypeName(poolType) + "]， 等1分钟之后进行重新尝试");
        // Only a pool that needs units but has none to load waits for a retry. A full pool returns
        // above without one and is looked at again after later events.
        RetryLater(poolType, "startLoad > wait60 > no items");
        return;
    }
    if (LoadAdEvent)
        for (auto& item : items) LoadAdEvent(poolType, *item);
    // The platform call precedes the bookkeeping: if it throws, no unit is marked as loading and
    // no timer is left running.
    PlatManager::CurrentPlat().LoadAd(poolType, items);
    auto& s = S();
    for (auto& item : items) {
        loader.AddLoading(poolType, item);
        std::string key = TimeoutKey(poolType, *item);
        std::uint64_t token = s.nextToken++;
        auto timer = GHandler::WaitForMillSeconds(kLoadTimeoutMs, [poolType, item, key, token] {
            OnLoadTimeout(poolType, item, key, token);
        });
        auto old = s.loadTimeoutTimers.find(key);
        // Stopping can come too late for an action already queued on Handler; the new token stored
        // below makes OnLoadTimeout ignore it.
        if (old != s.loadTimeoutTimers.end()) GHandler::Stop(old->second.timer);
        s.loadTimeoutTimers[key] = Timeout{timer, token};
    }
}

AdDetailPtr LoaderManager::getReadyAd(AdType poolType) { return mLoader().getNextReadyAd(poolType); }

void LoaderManager::removeReady(AdType poolType, const AdDetailPtr& unit) { mLoader().RemoveReady(poolType, unit); }

// The unit is looked up in the current configuration, so it is null when the answer names a unit
// not listed there. Such an answer takes the failure log branch whatever its success value.
void LoaderManager::OnLoadResult(bool success, const EventData& item) {
    ILoader& loader = mLoader();
    IPlat& plat = PlatManager::CurrentPlat();
    AdType pool = item.poolType;
    AdDetailPtr unit = PushDataManager::findAdDetail(pool, item.channel, item.unit);
    if (unit && success) {
        loader.addReady(pool, unit);
        std::string firstHit = getAdName(pool) + "_FirstHit";
        // Logged once per pool: the mark is kept in DataHelper. The value sent is the unit's index
        // in the pool's configuration, which tells how far down the list the first load succeeded.
        if (DataHelper::GetInt(firstHit, 0) == 0) {
            plat.SendFirebaseLog(firstHit, std::to_string(PushDataManager::findAdDetailIndex(pool, unit)));
            DataHelper::SetInt(firstHit, 1);
        }
        // The unit was added to the ready list above, so a waiting banner request can now be
        // served.
        if (pool == AdType::Banner) BannerController::onBannerLoaded();
        else plat.SendLTLog(item.channelText(), pool, 0, "loaded", item.unitText());
    } else {
        // Code 5 with the message "no fill" is sent as "5_no fill", and without a message as "5_".
        plat.SendLTLog(item.channelText(), pool, 0, std::to_string(item.code) + "_" + item.message.value_or(""),
                       item.unitText());
    }
    if (unit) {
        auto& timers = S().loadTimeoutTimers;
        auto it = timers.find(TimeoutKey(pool, *unit));
        if (it != timers.end()) {
            Log("[{0}, {1}, {2}], 加载结果{3} 取消加载超时等待", unit->mAdPlat, unit->mAdUnitType, unit->mAdUnitID, success);
            GHandler::Stop(it->second.timer);
            timers.erase(it);
        }
    }
    // The loader has to know the result before it is asked below whether the pool needs more.
    loader.loadResult(success, pool, unit);
    // OnClose leaves this pool alone as well, so neither an answer nor a close reloads it.
    if (pool == AdType::OpenScreen) {
        Log("开屏广告不尝试重新加载");
    } else if (loader.NeedCacheNext(pool)) {
        if (loader.CheckCanLoadAd(pool)) {
            startLoad(pool, "startInit > loadCB > NeedCacheNext > CheckCanLoadAd");
        } else {
            Log("当前没有可以加载的广告， 等1分钟之后进行重新尝试");
            // Although no unit could be loaded a moment ago, this channel goes straight to
            // startLoad. If that pass finds no items either, it queues the 60 s retry itself.
            if (item.channel && *item.channel == "huaweiad") startLoad(pool, "startInit > loadCB > huaweiad");
            else RetryLater(pool, "startInit > loadCB > wait60");
        }
    } else {
        Log("广告池{0}, 不需要加载广告", pool);
    }
    loader.printStatus(pool);
}

void LoaderManager::OnPlayResult(bool success, int position, const EventData& item) {
    ILoader& loader = mLoader();
    IPlat& plat = PlatManager::CurrentPlat();
    AdType pool = item.poolType;
    std::string name = getAdName(pool);
    std::string channel = item.channelText();
    AdDetailPtr unit = PushDataManager::findAdDetail(pool, item.channel, item.unit);
    if (unit && success) {
        plat.SendFirebaseLog(name + "PlaySuccess", channel);
        plat.SendFirebaseLog(name + "PlaySuccess_" + channel, "");
        plat.SendFacebookLog(name + "PlaySuccess", channel);
        plat.SendLTLog(channel, pool, position, "1", item.unitText());
        VideoEvents::checkIsVideoLiker(channel, pool);
    } else {
        plat.SendFirebaseLog(name + "PlayFail", channel);
        plat.SendFirebaseLog(name + "PlayFail_" + channel, "");
        plat.SendFacebookLog(name + "PlayFail", channel);
        plat.SendLTLog(channel, pool, position, std::to_string(item.code) + "_" + item.message.value_or(""),
                       item.unitText());
    }
    if (unit) {
        auto& helper = AdHelper::Instance();
        if (success) {
            // Only a successful play is counted, once for the position and once for the unit.
            helper.AddAdPlayedTimesToDayAtPosition(position);
            helper.AddPushItemAlreadyPlayTimesToday(*unit);
        }
        // Failed plays take the unit off the list too. A banner stays on it, and while it does
        // NeedCacheNext answers false for the Banner pool.
        if (pool != AdType::Banner) loader.RemoveReady(pool, unit);
        Log("[{0}, {1}, {2}, {3}] 播放成功, 已播放次数为: {4} / {5}", pool, unit->mAdPlat, unit->mAdUnitID,
            unit->mAdUnitECPM, helper.GetPushItemAlreadyPlayTimesToday(*unit), unit->mAdUnitLimit);
    }
    loader.printStatus(pool);
}

void LoaderManager::OnShow(int position, const EventData& item) {
    PlatManager::CurrentPlat().SendLTLog(item.channelText(), item.poolType, position, getAdName(item.poolType),
                                         item.unitText());
}

void LoaderManager::OnClose(int, const EventData& item) {
    if (item.poolType == AdType::OpenScreen) return;
    // The refill after a show starts here; OnPlayResult only removes the unit and starts no pass.
    if (mLoader().NeedCacheNext(item.poolType)) startLoad(item.poolType, "startInit > CloseEvent NeedCacheNext");
}

int LoaderManager::PendingLoadTimeouts() { return int(S().loadTimeoutTimers.size()); }

bool LoaderManager::HasPendingRetry(AdType poolType) {
    // Uses find because operator[] would add an entry for each pool asked about.
    auto it = S().retryPending.find(poolType);
    return it != S().retryPending.end() && it->second;
}

ENGINE_ON_RESET(AdsLoaderManager) {
    // Clearing started along with the rest lets startInit register its handlers and start its
    // passes again.
    S() = State{};
    LoaderManager::LoadAdEvent = nullptr;
    LoaderManager::LogEvent = nullptr;
}

}  // namespace ads
