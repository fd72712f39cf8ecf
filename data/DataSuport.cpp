/*
 * Answers the SDK bridge's questions about the saved game and applies its changes by forwarding
 * them to the data managers after checks. Constructing the object registers it as the bridge's
 * instance. Count and level changes pass KnownItem first, counts by way of UsableChange, so a
 * refused request writes nothing. OpenLevel does the most work: it walks the chapters upward and
 * writes stars, passed levels, chapter counts and the open section. The two level getters share
 * atomic copies with other threads, and those copies are written on the main thread only.
 */
#include "data/DataSuport.h"

#include <algorithm>
#include <string>

#include "data/ChapterDataManager.h"
#include "data/DataLinks.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/DataManagerShop.h"
#include "data/LevelDataSup.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefPairList.h"
#include "data/UDataStuff.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "framework/LocalizationManager.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

constexpr int kLevelScene = 2;

// Without a row the player sees the id as text, so a missing name still leaves something to show.
std::string LocalisedName(const UDataBase* row, int itemId) {
    if (!row) return std::to_string(itemId);
    return LocalizationManager::Instance().GetLocalizationText(row->name);
}

bool HasChapterEntry(int chapter) {
    return PrefPairList::Load(PlayerPrefKey::chapterLevel).Find(chapter) != nullptr;
}

// A chapter that already has an entry in the stored chapterLevel list is updated, a new one is
// added; the choice is made by reading the stored list afresh on each call.
void RecordChapterLevel(int chapter, int level) {
    if (HasChapterEntry(chapter))
        ChapterDataManager::SetChapterLevel(chapter, level);
    else
        ChapterDataManager::AddChapterLevel(chapter, level);
}

// The count is kept under the chapter row's own id, which need not equal the chapter number. A
// chapter without a row is logged and skipped, and the caller carries on.
void CountChapterOpened(int chapter) {
    if (const UDataChapter* row = ChapterDataManager::Instance().GetChapterDataById(chapter))
        DataManager::addCount(row->id, 1);
    else
        engine::Debug::LogError("DataSuport: no chapter row for chapter " + std::to_string(chapter));
}

}  // namespace

DataSuport::DataSuport() { UDataSupport::SetInstance(this); }

// The sign is tested before the id, so a request that fails both logs one line. An amount of 0
// passes.
bool DataSuport::UsableChange(int itemId, int amount) {
    if (amount < 0) {
        engine::Debug::LogError("DataSuport: negative amount " + std::to_string(amount) + " for item " +
                                std::to_string(itemId) + " refused");
        return false;
    }
    return KnownItem(itemId, "count change");
}

bool DataSuport::KnownItem(int itemId, const char* what) {
    if (UDataManager::GetValueById(itemId)) return true;
    engine::Debug::LogError(std::string("DataSuport: ") + what + " refused, no row has the item id " +
                            std::to_string(itemId));
    return false;
}

void DataSuport::OpenLevel(int levelTo) {
    if (levelTo <= 0) return;
    int highest = ChapterDataManager::GetChapterNum();
    // The comparison is strict: a highest chapter whose passed level equals levelTo still goes on
    // to the walk.
    if (ChapterDataManager::GetChapterLevel(highest) > levelTo) return;
    const UDataLevel* target = DataManagerLevel::Instance().GetLevelDataByLevelId(levelTo);
    if (!target || target->specialLevel || target->chapter < highest) return;

    // Chapters are walked one by one: a table chapter beyond any real one is capped, so a broken
    // row (or a server reward naming it) neither hangs nor overflows the walk.
    constexpr int kMaxChapters = 1000;
    const int lastChapter = std::min(target->chapter, kMaxChapters);
    if (lastChapter < target->chapter)
        engine::Debug::LogError("OpenLevel: level " + std::to_string(levelTo) + " names chapter " +
                                std::to_string(target->chapter) + "; walked up to " + std::to_string(kMaxChapters));
    // Example: chapter 1 holds levels 1 to 20, chapter 2 holds 21 to 40, and levelTo is 25.
    // Chapter 1 is covered whole and records 20. In chapter 2 levels 21 to 25 get stars, level 26
    // stops the scan and 25 is recorded. The chapter number and open section are rewritten on each
    // round, so the last walked chapter decides them: 2 and 25.
    for (int k = 1; k <= lastChapter; ++k) {
        // A chapter already played beyond the target keeps its stars, passed level and count
        // untouched.
        if (ChapterDataManager::GetChapterLevel(k) > levelTo) continue;
        int lastCovered = 0;
        bool stopped = false;
        for (const UDataLevel* level : DataManagerLevel::Instance().FindAllChapterLevel(k)) {
            if (level->specialLevel) continue;
            if (level->level <= levelTo) {
                LevelDataSup::SetPassLevelStar(level, 3, true);
                lastCovered = level->level;
                continue;
            }
            // The first normal level above the target ends the scan, which relies on the chapter's
            // levels being listed in rising order.
            RecordChapterLevel(k, level->level - 1);
            stopped = true;
            break;
        }
        // A chapter the target covers whole keeps its last level as passed.
        if (!stopped && lastCovered > 0) RecordChapterLevel(k, lastCovered);
        CountChapterOpened(k);

        // With chapter 2 ending at level 40 and levelTo 40, chapter 3 is counted and made current,
        // the open section becomes 41, and the chapter of level 41 gets 40 as its passed level.
        // The limit of 3 means chapter 4 is the last one opened this way.
        if (k <= 3 && levelTo == ChapterDataManager::GetChapterMaxLevel(k)) {
            CountChapterOpened(k + 1);
            ChapterDataManager::SetChapterNum(k + 1);
            // The sum is formed in 64 bits and then saturated, so the largest int stays put
            // instead of overflowing.
            const int after = engine::Mathf::SaturateToInt(1LL + levelTo);
            UPlayerUtils::Save(PlayerPrefKey::IsOpenSection, after);
            const UDataLevel* next = DataManagerLevel::Instance().GetLevelDataByLevelId(after);
            ChapterDataManager::AddChapterLevel(next ? next->chapter : k + 1, levelTo);
        } else {
            ChapterDataManager::SetChapterNum(k);
            UPlayerUtils::Save(PlayerPrefKey::IsOpenSection, levelTo);
        }
    }
}

int32_t DataSuport::PassedGameLevel() {
    // Other threads get the last stored copy and never reach DataLinks; a main-thread call asks
    // afresh and stores the answer for them.
    if (!engine::Debug::IsMainThread()) return passedCopy_.load();
    int32_t value = DataLinks::SdkMaxLevel().value_or(1);
    passedCopy_.store(value);
    return value;
}

int32_t DataSuport::CurrentGameLevel() {
    if (!engine::Debug::IsMainThread()) return currentCopy_.load();
    std::optional<int32_t> chosen = DataLinks::SdkCurLevel();
    int32_t value = chosen ? std::max<int32_t>(*chosen, 1) : 1;
    currentCopy_.store(value);
    return value;
}

// The returned values are dropped on purpose: the getters store the copies as a side effect.
// Called off the main thread this would refresh nothing.
void DataSuport::RefreshCopies() {
    PassedGameLevel();
    CurrentGameLevel();
}

bool DataSuport::IsGaming() { return engine::SceneManager::ActiveSceneIndex() == kLevelScene; }

int32_t DataSuport::GetItemLevel(int itemId) { return DataManager::getLevel(itemId, 1); }

void DataSuport::UpgradeItemLevel(int itemId, int levelUp) {
    if (!KnownItem(itemId, "level change")) return;
    // Only a station row with a positive levelMax limits the level: with levelMax 5, a request for
    // 9 becomes 5. Rows of other types pass with the level as asked.
    if (const auto* stuff = dynamic_cast<const UDataStuff*>(UDataManager::GetValueById(itemId));
        stuff && stuff->levelMax > 0 && levelUp > stuff->levelMax) {
        engine::Debug::LogWarning("DataSuport: level " + std::to_string(levelUp) + " of " + std::to_string(itemId) +
                                  " held at its highest level " + std::to_string(stuff->levelMax));
        levelUp = stuff->levelMax;
    }
    // Tested after the cap, so an item already above its levelMax is not lowered to it. An equal
    // level is stored again.
    if (levelUp < DataManager::getLevel(itemId, 1)) return;
    DataManager::setLevel(itemId, levelUp);
}

// Item 2 reads the current chapter's currency, the record that AddItemCount and UseItemCount
// change, so the bridge's shortfall of coins is computed on what the player can spend.
int32_t DataSuport::GetItemCount(int itemId) {
    // A target of 0 reads as a count of 0 without asking for a stored count.
    const int target = DataManager::CountTarget(itemId);
    return target == 0 ? 0 : DataManager::getCount(target);
}

void DataSuport::AddItemCount(int itemId, int addCount) {
    if (UsableChange(itemId, addCount)) DataManager::addCount(itemId, addCount);
}

bool DataSuport::UseItemCount(int itemId, int useCount) {
    // The check short-circuits, so a refused change never reaches useCount; false therefore means
    // either a refusal here or a failed use there.
    return UsableChange(itemId, useCount) && DataManager::useCount(itemId, useCount);
}

std::string DataSuport::GetItemName(int itemId) { return LocalisedName(UDataManager::GetValueById(itemId), itemId); }

void DataSuport::OnChargePaidLater(int chargeId) { DataManager::ScoreCharge(chargeId); }

void DataSuport::ShowCurrencyConfirmDialog(int itemId, int count, int chargeId, float moeny,
                                           const std::string& /*message*/, std::function<void(bool)> answer) {
    // The answer is used on one path only: called with false here, or moved into the dialog below,
    // which then has to call it. The SDK's own message is ignored in favour of the localised text.
    if (!callback) {
        engine::Debug::LogError("DataSuport: no confirmation dialog registered, the purchase is refused");
        if (answer) answer(false);
        return;
    }
    std::string name = LocalisedName(DataManagerShop::GetItemDataById(itemId), itemId);
    std::string text = LocalizationManager::Instance().GetLocalizationText("confirmui_paytip", moeny, count, name);
    callback(itemId, count, chargeId, moeny, text, std::move(answer));
}
