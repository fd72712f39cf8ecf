#pragma once
// DataSuport: the game's side of the data bridge (UDataSupport) for the publisher SDK bridge: item
// counts and levels, the levels played, opening levels on the SDK's request, item names and the
// currency confirmation dialog. Made by the SDK's scene component (SDKSupport), which registers it.
//
// Guards on what the SDK asks: an item change (count or level) for an id that no table row has, or
// with a negative amount, is refused with an error line; a level raise stops at the station row's
// levelMax. The two levels the SDK's Java side reads from its own thread (PassedGameLevel,
// CurrentGameLevel) are answered there from copies that the main thread refreshes (RefreshCopies,
// run by SDKSupport every frame and by every main-thread read).
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/UDataSupport.h"

class DataSuport : public UDataSupport {
public:
    // The game's confirmation dialog: (itemId, count, chargeId, money, text, answer).
    using callback_confirm =
        std::function<void(int itemId, int count, int chargeId, float moeny, const std::string& message,
                           std::function<void(bool)> callback)>;

    // Registers itself as UDataSupport::Instance.
    DataSuport();

    // Null until the boot sets it; the last one set is used.
    callback_confirm callback;

    // Opens every normal level up to levelTo for the SDK (a redeem code, a purchase): levels get
    // three stars, each chapter it covers gets its passed level and counts as opened, and a target
    // that is a chapter's last level opens the next chapter. Nothing for levelTo ≤ 0, a level
    // without a row, an endless level, a target in a chapter before the highest opened one, or when
    // the highest opened chapter has already passed levelTo.
    void OpenLevel(int levelTo) override;
    // SDKSupport's highest chosen level; 1 without the component.
    int32_t PassedGameLevel() override;
    // SDKSupport's level chosen last, at least 1; 1 without the component.
    int32_t CurrentGameLevel() override;
    // The level scene (build index 2) is the active scene.
    bool IsGaming() override;
    std::string GetPakcageData() override { return ""; }
    int32_t GetItemLevel(int itemId) override;
    // Stores levelUp (listeners notified) unless it is below the current level.
    void UpgradeItemLevel(int itemId, int levelUp) override;
    // The plain stored count (item 2 not taken as the chapter currency).
    int32_t GetItemCount(int itemId) override;
    void AddItemCount(int itemId, int addCount) override;
    bool UseItemCount(int itemId, int useCount) override;
    // The localised name of the row with this id in any table; the id as text without a row.
    std::string GetItemName(int itemId) override;
    // Hands the game's dialog the localised "confirmui_paytip" text (money, count, item name) and
    // the SDK's answer callback. Without a dialog the SDK is answered false at once, so its
    // purchase does not wait for ever.
    void ShowCurrencyConfirmDialog(int itemId, int count, int chargeId, float moeny, const std::string& message,
                                   std::function<void(bool)> callback) override;
    void OnChargePaidLater(int chargeId) override;

    // Main thread: takes the current values into the copies other threads read.
    void RefreshCopies();

private:
    static bool KnownItem(int itemId, const char* what);
    // A count change the SDK may make: an amount of 0 or more for an id a table row has (logged if not).
    static bool UsableChange(int itemId, int amount);
    std::atomic<int32_t> passedCopy_{1};
    std::atomic<int32_t> currentCopy_{1};
};
