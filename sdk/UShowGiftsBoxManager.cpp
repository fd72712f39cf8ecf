/*
 * Decides whether a page may show a gift box, by rules parsed from one server parameter.
 * HasGiftToShow and TryShow both load the rules on first use; configs keeps their order and
 * serverData holds them by key. Shows are counted in alreadyShowTimes under the same key.
 */
#include "sdk/UShowGiftsBoxManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "sdk/UServerData.h"
#include "sdk/pay/PayText.h"

void UShowGiftsBoxManager::TryReadServerConfig() {
    if (read_) return;
    // Set before the text is looked at, so even an empty text counts as read and is not asked for
    // again.
    read_ = true;
    const std::string text = USDKUtils::UServerData::GetServerParamS("ShowGiftsbox", "");
    if (text.empty()) return;
    for (const std::string& entry : USDKUtils::paytext::Split(text, ',')) {
        if (entry.empty()) continue;
        std::vector<std::string> fields = USDKUtils::paytext::Split(entry, '_');
        if (fields.size() != 4)
            engine::Debug::LogWarning("ShowGiftsbox: \"" + entry + "\" has " + std::to_string(fields.size()) +
                                      " fields, not 4; the missing ones read 0");
        // A field that is missing or not a whole number reads 0, so "5_x_2" gives 5, 0, 2, 0.
        auto field = [&fields](size_t i) {
            return i < fields.size() ? USDKUtils::UServerData::ToInt(fields[i]).value_or(0) : 0;
        };
        UShowGiftItem rule{field(0), field(1), field(2), field(3)};
        const std::string key = rule.Key();
        // A repeated key keeps its first place in configs, while the later rule replaces the
        // earlier one.
        if (!serverData.count(key)) configs.push_back(key);
        serverData[key] = rule;
    }
}

const UShowGiftItem* UShowGiftsBoxManager::FirstRule(int32_t pageId) const {
    for (const std::string& key : configs) {
        const UShowGiftItem& rule = serverData.at(key);
        if (rule.pageId == pageId) return &rule;
    }
    return nullptr;
}

bool UShowGiftsBoxManager::HasShowsLeft(const UShowGiftItem& rule) const {
    auto shown = alreadyShowTimes.find(rule.Key());
    // With showTimes 2, counts 0 and 1 pass and 2 does not; a showTimes of 0 never passes.
    return (shown == alreadyShowTimes.end() ? 0 : shown->second) < rule.showTimes;
}

bool UShowGiftsBoxManager::HasGiftToShow(int32_t pageId) {
    TryReadServerConfig();
    return std::any_of(configs.begin(), configs.end(), [&](const std::string& key) {
        const UShowGiftItem& rule = serverData.at(key);
        return rule.pageId == pageId && HasShowsLeft(rule);
    });
}

void UShowGiftsBoxManager::TryShow(int32_t pageId, const std::function<void(int32_t)>& callback) {
    TryReadServerConfig();
    const UShowGiftItem* rule = FirstRule(pageId);
    if (!rule) {
        if (callback) callback(-1);
        return;
    }
    // With showRate 30 a roll of 29 shows and 30 does not. Neither refusal calls back; -1 means
    // only that the page has no rule.
    if (!HasShowsLeft(*rule) || engine::Random::Range(0, 100) >= rule->showRate) return;
    // Counted before the callback, so a call made from inside it sees the new count.
    ++alreadyShowTimes[rule->Key()];
    if (callback) callback(rule->giftType);
}
