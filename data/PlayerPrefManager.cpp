/*
 * Plain values go straight to UPlayerUtils, while lists and maps are text records that are loaded,
 * changed in memory and saved back whole. Removing or changing an entry first checks the raw text,
 * so an absent record is not created by an edit. Appending to a list is the exception to the
 * parsing: it works on the text alone.
 */
#include "data/PlayerPrefManager.h"

#include <algorithm>
#include <cstdint>

#include "data/PrefIdList.h"
#include "data/PrefKeyValueMap.h"
#include "engine/core/Log.h"
#include "framework/UPlayerUtils.h"

void PlayerPrefManager::SavePlayerprefIntVal(std::string_view key, int val) { UPlayerUtils::Save(key, val); }

int PlayerPrefManager::GetPlayerprefIntVal(std::string_view key, int defaultVal) {
    return UPlayerUtils::GetInt(key, defaultVal);
}

void PlayerPrefManager::AddIntPlayerprefVal(std::string_view key, int val) {
    // Adding in 64 bits lets the clamp see the true sum: 2147483647 plus 1 stays at 2147483647
    // rather than wrapping.
    long long sum = static_cast<long long>(UPlayerUtils::GetInt(key, 0)) + val;
    UPlayerUtils::Save(key, static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
}

bool PlayerPrefManager::CheckPlayerprefVal(std::string_view key) { return UPlayerUtils::GetInt(key, 0) == 1; }

void PlayerPrefManager::SavePlayerprefStringVal(std::string_view key, std::string_view val) {
    UPlayerUtils::Save(key, val);
}

std::string PlayerPrefManager::GetPlayerprefStringVal(std::string_view key, std::string_view defaultVal) {
    return UPlayerUtils::GetString(key, defaultVal);
}

void PlayerPrefManager::AnalysisPlayerPrefVal(std::string_view key, int val) {
    std::string text = UPlayerUtils::GetString(key, "");
    // The separator goes only between ids: 9 added to "4;7" gives "4;7;9", and added to an empty
    // record gives "9". The old text is not parsed, so unreadable pieces in it survive an append.
    if (!text.empty()) text += ';';
    text += std::to_string(val);
    UPlayerUtils::Save(key, text);
}

bool PlayerPrefManager::CheckPlayerPrefVal(std::string_view key, int val) { return PrefIdList::Load(key).Contains(val); }

void PlayerPrefManager::RemovePlayerprefVal(std::string_view key, int val) {
    std::string text = UPlayerUtils::GetString(key, "");
    if (text.empty()) return;
    PrefIdList list = PrefIdList::Parse(text, key);
    // Erases every copy, which matters because appending allows duplicates.
    std::erase(list.ids, val);
    list.Save(key);
}

void PlayerPrefManager::SetStringPlayerPrefVal(std::string_view key, std::string_view val) {
    PrefKeyValueMap::Entry entry;
    // The entry is parsed before the record is loaded, so a refused val leaves the stored map
    // untouched.
    if (!PrefKeyValueMap::ParseEntry(val, entry)) {
        engine::Debug::LogError("存档数据格式错误: PrefKeyValueMap " + std::string(key) + " 新条目 \"" + std::string(val) +
                                "\"");
        return;
    }
    PrefKeyValueMap map = PrefKeyValueMap::Load(key);
    map.Set(entry.key, entry.value);
    map.Save(key);
}

// Here val is the map key to look up, not a default as in GetPlayerprefIntVal.
int PlayerPrefManager::GetStringPlayerPrefVal(std::string_view key, int val) { return PrefKeyValueMap::Load(key).Sum(val); }

void PlayerPrefManager::RemoveStringPlayerPrefVal(std::string_view key, int keyId) {
    std::string text = UPlayerUtils::GetString(key, "");
    if (text.empty()) return;
    PrefKeyValueMap map = PrefKeyValueMap::Parse(text, key);
    map.Remove(keyId);
    map.Save(key);
}

void PlayerPrefManager::ChangeStringPlayerPrefVal(std::string_view key, int keyId, int num) {
    std::string text = UPlayerUtils::GetString(key, "");
    if (text.empty()) return;
    PrefKeyValueMap map = PrefKeyValueMap::Parse(text, key);
    // A count that has run down to 0 or below removes its key, so this method stores only values
    // of 1 or more. A key not yet in a non-empty map is added by Set.
    if (num < 1) map.Remove(keyId);
    else map.Set(keyId, num);
    map.Save(key);
}
