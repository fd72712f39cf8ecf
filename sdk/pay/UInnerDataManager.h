#pragma once
// UInnerDataManager: the SDK bridge's view of the game's data, each call passed to
// UDataSupport::Instance (the game's DataSuport). Without one, reads answer 0 (levels 1, names
// empty) and changes do nothing, logged once.
#include <cstdint>
#include <string>

namespace USDKUtils {

class UInnerDataManager {
public:
    static void OpenLevel(int levelTo);
    static int32_t MaxLevel();
    static int32_t CurrentLevel();
    static bool IsGaming();
    static std::string PakcageData();
    static int32_t GetItemLevel(int itemId);
    static void UpgradeItemLevel(int itemId, int levelUp);
    static int32_t GetItemCount(int itemId);
    // A negative change spends (false, nothing spent, when too few are owned); otherwise adds.
    static bool ChangeItemCount(int itemId, int changedCount);
    static std::string GetItemName(int itemId);
};

}  // namespace USDKUtils
