/*
 * Keeps the win and loss history in UPlayerUtils and turns it into correction factors held in this
 * object. AddFailType and ResetAdjust update the counters, while AdjustUserDiff reads them at a
 * level start, clears the old factors and sets new ones. Repeated losses on the level being
 * started are tested first, and a run of wins counts only when that test fails.
 */
#include "data/UserDynDiManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "engine/core/Math.h"
#include "framework/UPlayerUtils.h"

namespace {

int GetInt(std::string_view key) { return UPlayerUtils::GetInt(key, 0); }
// Cause 3 has its counter under the UserFailCount key with "3" appended; the bare key holds the
// total.
std::string CauseKey(int cause) { return PlayerPrefKey::UserFailCount + std::to_string(cause); }

// The causes listed in "UserFailType"; a piece that is not an int is skipped.
std::vector<int> ListedCauses() {
    std::vector<int> out;
    std::string text = UPlayerUtils::GetString(PlayerPrefKey::UserFailType, "");
    if (text.empty()) return out;
    for (std::string_view piece : UDataFormat::Split(text, '_')) {
        int cause = 0;
        if (UDataFormat::TryInt(piece, cause)) out.push_back(cause);
    }
    return out;
}

// to_chars without a precision writes the shortest text that reads back as the same float, so
// 0.03f gives "0.03". It adds no terminating null, hence the string is built from the end pointer.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void UserDynDiManager::ResetFixData() {
    coinFix = favourFix = npcOrderFix = npcAngerFix = foodBurntFix = npcWaiteFix = 0;
}

void UserDynDiManager::AdjustUserDiff(const UDataLevel* levelData, int levelType, int levelTage) {
    // Cleared before the early return, so a special level or a null row does not inherit the
    // factors of the level before.
    curFixType = EnumManager::FixType::无;
    ResetFixData();
    if (!levelData || levelData->specialLevel) return;
    int fails = GetInt(PlayerPrefKey::UserFailCount);
    int failLevel = GetInt(PlayerPrefKey::UserFailLevel);
    int wins = GetInt(PlayerPrefKey::UserWinCount);

    // With MaxFailCount at 1 the second loss is the first to count. failLevel must be this very
    // level, so losses on another level ease nothing here.
    if (fails > MaxFailCount && failLevel != 0 && failLevel == levelData->level) {
        curFixType = EnumManager::FixType::连败;
        for (int cause : ListedCauses()) {
            // Each factor grows with the cause's own count up to a cap: three losses of cause 3
            // give coinFix 0.09, and from the fourth on it stays at 0.12. A listed cause whose
            // counter was zeroed by a win contributes 0.
            const float n = float(GetInt(CauseKey(cause)));
            switch (cause) {
                case 0: foodBurntFix = std::min(0.5f * n, 2.f); break;
                case 1: npcAngerFix = std::min(n, 4.f); break;
                case 2: npcWaiteFix = std::min(n, 4.f); break;
                case 3: coinFix = std::min(0.03f * n, 0.12f); break;
                case 4: favourFix = -std::min(0.05f * n, 0.2f); break;
                case 5: {
                    float d = std::min(0.05f * n, 0.2f);
                    if (levelType == 2) favourFix = d;
                    else npcOrderFix = d;
                    break;
                }
                default: break;
            }
        }
        return;
    }
    if (wins > MaxWinCount) {
        curFixType = EnumManager::FixType::连胜;
        // The first win is not counted: two wins give a streak of 1 and a = 0.05, and five wins
        // reach the cap of 0.2.
        const float streak = float(wins - 1);
        const float a = std::min(0.05f * streak, 0.2f);
        switch (levelTage) {
            case 1: coinFix = -std::min(0.03f * streak, 0.12f); break;
            case 2:
                if (levelType == 1) npcOrderFix = -a;
                else favourFix = a;
                break;
            case 3: favourFix = -a; break;
            default: break;
        }
    }
}

void UserDynDiManager::AddFailType(EnumManager::AdjustFailType failType, int levelID) {
    // The sum is made in long long, so a counter already at the int maximum does not overflow
    // before it is narrowed. The total rises even for NULL_, which leaves the level and the cause
    // list untouched.
    UPlayerUtils::Save(PlayerPrefKey::UserFailCount, engine::Mathf::SaturateToInt(1LL + GetInt(PlayerPrefKey::UserFailCount)));
    if (failType == EnumManager::AdjustFailType::NULL_) return;
    const int cause = static_cast<int>(failType);
    std::vector<int> listed = ListedCauses();
    if (std::find(listed.begin(), listed.end(), cause) == listed.end()) {
        // Appends only a cause not yet listed: "3" followed by cause 5 becomes "3_5".
        std::string text = UPlayerUtils::GetString(PlayerPrefKey::UserFailType, "");
        text += text.empty() ? std::to_string(cause) : "_" + std::to_string(cause);
        UPlayerUtils::Save(PlayerPrefKey::UserFailType, text);
    }
    UPlayerUtils::Save(CauseKey(cause), engine::Mathf::SaturateToInt(1LL + GetInt(CauseKey(cause))));
    UPlayerUtils::Save(PlayerPrefKey::UserFailLevel, levelID);
}

void UserDynDiManager::ResetAdjust(bool isFail) {
    if (isFail) {
        UPlayerUtils::Save(PlayerPrefKey::UserWinCount, 0);
        return;
    }
    // The cause list finds the counters to zero and is itself kept, so a cause that returns later
    // need not be listed again.
    for (int cause : ListedCauses()) UPlayerUtils::Save(CauseKey(cause), 0);
    UPlayerUtils::Save(PlayerPrefKey::UserFailCount, 0);
    UPlayerUtils::Save(PlayerPrefKey::UserFailLevel, 0);
    AddSuccessType();
}

void UserDynDiManager::AddSuccessType() {
    UPlayerUtils::Save(PlayerPrefKey::UserWinCount, engine::Mathf::SaturateToInt(1LL + GetInt(PlayerPrefKey::UserWinCount)));
}

std::string UserDynDiManager::TestShowFixInfo() const {
    if (curFixType == EnumManager::FixType::无) return "是否需要修正:否";
    std::string text = "是否需要修正:是\n修正原因:";
    text += curFixType == EnumManager::FixType::连胜 ? "连胜" : "连败";
    text += "\n修正效果:\n";
    const std::pair<const char*, float> lines[] = {
        {"金币加成:", coinFix},          {"食物完成时间:", favourFix}, {"食物变糊时间:", foodBurntFix},
        {"NPC愤怒时间:", npcAngerFix}, {"菜品1,3数量出现几率:", npcOrderFix}, {"NPC等待时间:", npcWaiteFix}};
    // Factors left at 0 are omitted; a favourFix of -0 from a zeroed counter also compares equal
    // to 0.
    for (const auto& [label, value] : lines)
        if (value != 0) text += label + FloatText(value) + "\n";
    return text;
}
