/*
 * Plays the game's part towards the SDK bridge: a test fills plain public fields, the bridge reads
 * or changes them through the virtual methods, and the test compares the fields afterwards.
 * FakeGameData makes itself the current game-data instance when constructed, while
 * RecordingCallback registers nothing and has to be handed over by the test. The two share no
 * state, so a level passed in one is not seen by the other.
 */
#pragma once
// Small fakes for the SDK bridge's tests: a game-data bridge keeping counts, item levels and
// passed levels, and a callback object that records what reaches it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/UDataSupport.h"
#include "sdk/SDKCallback.h"

namespace sdktest {

class FakeGameData : public UDataSupport {
public:
    FakeGameData() { SetInstance(this); }

    std::map<int, int> counts;
    std::map<int, int> levels;
    std::map<int, std::string> names;
    int passed = 0;
    int current = 1;
    std::vector<int> opened;

    // Takes the given level as passed even when it is lower: opening 5 and then 2 leaves passed at
    // 2 and opened at {5, 2}. `current` stays as the test set it.
    void OpenLevel(int levelTo) override {
        opened.push_back(levelTo);
        passed = levelTo;
    }
    int32_t PassedGameLevel() override { return passed; }
    int32_t CurrentGameLevel() override { return current; }
    bool IsGaming() override { return false; }
    std::string GetPakcageData() override { return ""; }
    // Reading an unknown id inserts it with level 0, so the map can grow by being read.
    int32_t GetItemLevel(int itemId) override { return levels[itemId]; }
    // Despite its name, levelUp is stored as the new level, not added: level 3 upgraded with 5
    // becomes 5.
    void UpgradeItemLevel(int itemId, int levelUp) override { levels[itemId] = levelUp; }
    int32_t GetItemCount(int itemId) override { return counts[itemId]; }
    void AddItemCount(int itemId, int addCount) override { counts[itemId] += addCount; }
    // A refused use changes nothing: with 3 in stock, using 5 returns false and leaves 3; using 3
    // leaves 0.
    bool UseItemCount(int itemId, int useCount) override {
        if (counts[itemId] < useCount) return false;
        counts[itemId] -= useCount;
        return true;
    }
    std::string GetItemName(int itemId) override { return names.count(itemId) ? names[itemId] : ""; }
    // Agrees at once, so the caller's continuation runs before this call returns.
    void ShowCurrencyConfirmDialog(int, int, int, float, const std::string&, std::function<void(bool)> cb) override {
        if (cb) cb(true);
    }
};

struct RecordingCallback : SDKCallback {
    std::vector<int> mailCounts, modes;
    // The optional keeps a missing item list apart from an empty one.
    std::vector<std::pair<std::string, std::optional<std::vector<GRewardItem>>>> serverData;
    std::vector<std::string> pages, tips;
    std::string userData = "bag";
    int maxScore = 7, passedLevel = 3, currentLevel = 4;

    void OnMailCountChanged(int32_t count) override { mailCounts.push_back(count); }
    void UseUIMode(int32_t modeId) override { modes.push_back(modeId); }
    void OnGotServerData(const std::string& data, const std::optional<std::vector<GRewardItem>>& items) override {
        serverData.emplace_back(data, items);
    }
    std::string GetUserData() override { return userData; }
    void JumpPage(const std::string& data) override { pages.push_back(data); }
    int32_t GetMaxScore() override { return maxScore; }
    int32_t GetGameLevel(bool isMax) override { return isMax ? passedLevel : currentLevel; }
    void ShowTips(const std::string& tip) override { tips.push_back(tip); }
};

}  // namespace sdktest
