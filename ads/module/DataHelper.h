#pragma once
// DataHelper: the advert module's own store, a flat map of text keys to text values kept in one
// file, "__sdk_ads.conf" (a JSON object of texts) in the activity's private folder "configs"
// (getDir("configs", 0) of the engine's Java player; the data folder when it gives none).
//
// Load drops the keys that contain the date of the previous start ("ads__last_day" in the plain
// settings store), so the day counters of that day go. Every write changes the map at once; the
// file follows through a throttled save (at most one write a second of real time) and a periodic
// save every 30 s. A missing, unreadable or corrupt file gives an empty store with a log line;
// a corrupt one is kept beside as "__sdk_ads.conf.corrupt". Main thread only.
#include <map>
#include <string>

namespace ads {

class DataHelper {
public:
    using Map = std::map<std::string, std::string>;

    // Reads the file once a run; later calls keep the map in memory.
    static void load();
    // Loads when nothing is loaded yet.
    static Map& getMap();
    // The stored text read as an integer; defaultValue when absent, 0 when not an integer.
    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    // Writes the file unless the last write was less than a second ago; a throttled change is
    // written by the next save that is not throttled (the periodic one at the latest).
    static void save();
    // The file path, computed once.
    static const std::string& SAVER_PATH();

    // Real time since start (s) of the last file write.
    static double LastSaveTime();

    static constexpr const char* kFileName = "__sdk_ads.conf";
    static constexpr const char* kFolder = "configs";
    static constexpr const char* kLastDayKey = "ads__last_day";
    static constexpr int kPeriodicSaveMs = 30000;
};

}  // namespace ads
