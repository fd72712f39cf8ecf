/*
 * Forwards each call to the registered UDataSupport and supplies a fixed answer when there is
 * none. The bridge is fetched anew on each use and not kept, so one that is registered later
 * serves the next call.
 */
#include "sdk/pay/UInnerDataManager.h"

#include "engine/core/Log.h"
#include "framework/UDataSupport.h"

namespace USDKUtils {
namespace {

// The game's data bridge, or null with one warning per run.
UDataSupport* Data() {
    UDataSupport* data = UDataSupport::Instance();
    // Shared by all calls, and never cleared: a bridge that appears and goes away again causes no
    // second warning.
    static bool warned = false;
    if (!data && !warned) {
        warned = true;
        engine::Debug::LogWarning("UInnerDataManager: no UDataSupport registered; game data reads as empty");
    }
    return data;
}

}  // namespace

void UInnerDataManager::OpenLevel(int levelTo) {
    if (UDataSupport* d = Data()) d->OpenLevel(levelTo);
}
int32_t UInnerDataManager::MaxLevel() { return Data() ? Data()->PassedGameLevel() : 0; }
int32_t UInnerDataManager::CurrentLevel() { return Data() ? Data()->CurrentGameLevel() : 0; }
bool UInnerDataManager::IsGaming() { return Data() && Data()->IsGaming(); }
std::string UInnerDataManager::PakcageData() { return Data() ? Data()->GetPakcageData() : std::string(); }
int32_t UInnerDataManager::GetItemLevel(int itemId) { return Data() ? Data()->GetItemLevel(itemId) : 1; }
void UInnerDataManager::UpgradeItemLevel(int itemId, int levelUp) {
    if (UDataSupport* d = Data()) d->UpgradeItemLevel(itemId, levelUp);
}
int32_t UInnerDataManager::GetItemCount(int itemId) { return Data() ? Data()->GetItemCount(itemId) : 0; }

bool UInnerDataManager::ChangeItemCount(int itemId, int changedCount) {
    UDataSupport* d = Data();
    if (!d) return false;
    // A change of -3 becomes UseItemCount with 3, whose answer is returned. Zero takes the adding
    // path and reports true.
    if (changedCount < 0) return d->UseItemCount(itemId, -changedCount);
    d->AddItemCount(itemId, changedCount);
    return true;
}

std::string UInnerDataManager::GetItemName(int itemId) { return Data() ? Data()->GetItemName(itemId) : std::string(); }

}  // namespace USDKUtils
