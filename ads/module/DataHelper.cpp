/*
 * Keeps the module's settings and counters in a map in memory and mirrors it to a JSON file. The
 * getters and setters go through getMap, which loads the file on first use; a setter marks the
 * store dirty and calls save, which may put the write off. Loading also starts a timer chain that
 * calls save again and again, so changes put off are picked up later. All state sits in one Store
 * object, which the reset hook replaces.
 */
#include "ads/module/DataHelper.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "ads/module/Handler.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/java/GamePlayer.h"
#include "engine/java/JavaClass.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/UNumberText.h"

namespace ads {
namespace {

struct Store {
    std::optional<DataHelper::Map> configMap;
    std::string mConfigPath;
    double lastSaveTime = 0;
    // Lets the first save through: at 0.4 s after start, lastSaveTime 0 alone would look like a
    // write 0.4 s ago.
    bool everSaved = false;
    bool dirty = false;
    bool periodic = false;
};

// The activity's private folder `name` (getDir(name, 0)), as an absolute path; "" when the activity
// cannot give one (the reason goes to the warning log).
std::string ActivityDir(const char* name) {
    engine::JavaClass player = engine::JavaClass::Find(engine::GamePlayer::kClass);
    if (!player) return "";
    auto activity = player.TryCallStatic<engine::JavaObject>("currentActivity");
    // A failed first call passes its error on into dir, so the single check below reports either
    // failure.
    auto dir = activity.ok() ? activity.value.TryCall<engine::JavaObject>("getDir", std::string(name), 0)
                             : engine::JavaResult<engine::JavaObject>{{}, activity.error};
    if (!dir.ok()) {
        engine::Debug::LogWarning("advert store: " + dir.error);
        return "";
    }
    return dir.value.Call<std::string>("getAbsolutePath");
}

Store& S() {
    static Store s;
    return s;
}

std::string Today() { return engine::WallClock::Now().ToString("yyyy-MM-dd"); }

// Each run arms the next one after saving, which makes a one-shot wait periodic. A run without
// changes costs little, since save returns when nothing is dirty.
void PeriodicSave() {
    GHandler::WaitForMillSeconds(DataHelper::kPeriodicSaveMs, [] {
        DataHelper::save();
        PeriodicSave();
    });
}

void StartPeriodicSave() {
    // Keeps a second timer chain from starting beside the first.
    if (S().periodic) return;
    S().periodic = true;
    PeriodicSave();
}

}  // namespace

void DataHelper::load() {
    auto& s = S();
    if (s.configMap) return;  // the file is only ours: one load a run (and its purge) is enough
    // Created before the file is read, so every failing path below leaves an empty map and later
    // calls do not load again.
    s.configMap.emplace();
    std::string last = engine::Settings::GetString(kLastDayKey, "");
    std::string today = Today();
    // On a first start there is no stored day, so nothing is dropped.
    bool purge = !last.empty() && last != today;
    const std::string& path = SAVER_PATH();

    std::string text;
    constexpr size_t kMaxStoreBytes = size_t(4) << 20;  // a few hundred keys fill some kilobytes
    engine::Files::KeepPrivate(path);
    if (!engine::Files::Exists(path)) {
        engine::Debug::Log("e: no advert store file yet at " + path);
    } else if (!engine::Files::ReadAll(path, text, kMaxStoreBytes)) {
        engine::Debug::LogWarning("e: advert store file unreadable: " + path);
    } else {
        nlohmann::json json;
        std::string error;
        if (!engine::TryParseJson(text, json, error) || !json.is_object()) {
            engine::Debug::LogWarning("e: advert store file is not a JSON object" +
                                      (error.empty() ? std::string() : " (" + error + ")") + "; starting empty (kept as " +
                                      path + ".corrupt)");
            std::error_code ec;
            // Copied now because a later save writes over path. The error_code form keeps a failed
            // copy from throwing.
            std::filesystem::copy_file(path, path + ".corrupt", std::filesystem::copy_options::overwrite_existing, ec);
        } else {
            // A value that is not a string is kept as its JSON text: a number 3 becomes "3", which
            // GetInt can read.
            for (auto& [key, value] : json.items()) {
                // The day may stand anywhere in the key: unit counters begin with it and position
                // counters end with it.
                if (purge && key.find(last) != std::string::npos) {
                    engine::Debug::Log("skip: " + key);
                    continue;
                }
                (*s.configMap)[key] = value.is_string() ? value.get<std::string>() : value.dump();
            }
        }
    }
    // Recorded also for a first run or a lost file, so the next start purges this day's
    // counters and throttled writes of this run still reach the file.
    engine::Settings::SetString(kLastDayKey, today);
    StartPeriodicSave();
}

DataHelper::Map& DataHelper::getMap() {
    auto& s = S();
    if (!s.configMap) load();
    if (!s.configMap) s.configMap.emplace();
    return *s.configMap;
}

int DataHelper::GetInt(const std::string& key, int defaultValue) {
    auto& map = getMap();
    auto it = map.find(key);
    if (it == map.end()) return defaultValue;
    int value = 0;
    return UNumberText::ParseInt32(it->second, value) ? value : 0;
}

void DataHelper::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

std::string DataHelper::GetString(const std::string& key, const std::string& defaultValue) {
    auto& map = getMap();
    auto it = map.find(key);
    return it == map.end() ? defaultValue : it->second;
}

void DataHelper::SetString(const std::string& key, const std::string& value) {
    getMap()[key] = value;
    S().dirty = true;
    save();
}

void DataHelper::save() {
    auto& s = S();
    if (!s.configMap || !s.dirty) return;
    double now = engine::Time::RealtimeSinceStartup();
    // After a write at 10.0 s, a change at 10.4 s returns here with dirty still set, and a save
    // from 11.0 s on writes it.
    if (s.everSaved && now - s.lastSaveTime < 1.0) return;
    try {
        nlohmann::json json = nlohmann::json::object();
        for (auto& [key, value] : *s.configMap) json[key] = value;
        // A text that is no valid UTF-8 must not block every later save.
        std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Set before the write, so failed attempts are held to the same pace. Only a successful
        // write clears dirty, which keeps the change due for a later save.
        s.lastSaveTime = now;
        s.everSaved = true;
        if (engine::Files::WriteAtomic(SAVER_PATH(), text)) s.dirty = false;
    } catch (const std::exception& e) {
        // A failed write keeps the map in memory; the next save tries again.
        engine::Debug::LogWarning(std::string("advert store not written: ") + e.what());
    }
}

// The fallback folder is remembered as well, so the path does not move during a run. The returned
// reference points into the Store and changes with a reset.
const std::string& DataHelper::SAVER_PATH() {
    auto& s = S();
    if (s.mConfigPath.empty()) {
        std::string dir = ActivityDir(kFolder);
        if (dir.empty()) {
            engine::Debug::LogWarning("advert store: no \"configs\" folder, using the data folder");
            dir = engine::Files::PersistentDataPath().string();
        }
        s.mConfigPath = (std::filesystem::path(dir) / kFileName).string();
    }
    return s.mConfigPath;
}

double DataHelper::LastSaveTime() { return S().lastSaveTime; }

// Drops the map, path and flags together, including changes not yet written; the next access reads
// the file again.
ENGINE_ON_RESET(AdsDataHelper) { S() = Store{}; }

}  // namespace ads
