#pragma once
// UShowGiftsBoxManager: the server's rules for gift boxes shown on pages, read once from the
// server text "ShowGiftsbox": entries "giftType_pageId_showRate_showTimes" joined by ",". A rule
// shows its gift on its page with showRate percent chance, at most showTimes times a run. The
// show counts live in memory only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/TavroInstanceEasy.h"

struct UShowGiftItem {
    int32_t giftType = 0;
    int32_t pageId = 0;
    int32_t showRate = 0;   // percent
    int32_t showTimes = 0;  // shows allowed per run

    // giftType "_" pageId.
    std::string Key() const { return std::to_string(giftType) + "_" + std::to_string(pageId); }
};

class UShowGiftsBoxManager : public TavroInstanceEasy<UShowGiftsBoxManager> {
public:
    // Reads the rules once a run. Each entry is read field by field: a field that is no number,
    // or is missing (logged), reads 0; empty entries are skipped. A later rule of the same key
    // replaces the earlier one.
    void TryReadServerConfig();
    // Whether a rule of the page has shows left in this run.
    bool HasGiftToShow(int32_t pageId);
    // The page's first rule: none → callback(-1); shows left and a roll of 0-99 below its rate →
    // one show counted and callback(giftType); otherwise nothing is called.
    void TryShow(int32_t pageId, const std::function<void(int32_t)>& callback);

    std::map<std::string, UShowGiftItem> serverData;
    std::vector<std::string> configs;  // the keys in the order the server lists them
    std::map<std::string, int32_t> alreadyShowTimes;

private:
    // The page's first rule in the server's order; null when it has none.
    const UShowGiftItem* FirstRule(int32_t pageId) const;
    bool HasShowsLeft(const UShowGiftItem& rule) const;

    bool read_ = false;
};
