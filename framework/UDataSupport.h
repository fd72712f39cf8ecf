#pragma once
// UDataSupport: the game-data bridge through which the framework and the publisher SDK bridge
// read and change the player's items, levels and currencies without knowing the game. The game
// implements it once and registers that object as Instance when it is made.
//
// Instance is null until a bridge is set; setting it again replaces it (no check). A bridge that
// is destroyed while registered unregisters itself, so Instance never dangles; a process reset
// clears it. The currency shortcuts are one call of the matching operation with the item id of
// coins (UConstants::COIN_ID) or diamonds (UConstants::DIAMOND_ID).
#include <cstdint>
#include <functional>
#include <string>

class UDataSupport {
public:
    UDataSupport() = default;
    virtual ~UDataSupport();
    UDataSupport(const UDataSupport&) = delete;
    UDataSupport& operator=(const UDataSupport&) = delete;

    // Not owned.
    static UDataSupport* Instance();
    static void SetInstance(UDataSupport* bridge);

    // Opens the normal levels up to levelTo.
    virtual void OpenLevel(int levelTo) = 0;
    virtual int32_t PassedGameLevel() = 0;
    virtual int32_t CurrentGameLevel() = 0;
    // Whether a level is being played.
    virtual bool IsGaming() = 0;
    // The player's bag as text.
    virtual std::string GetPakcageData() = 0;
    virtual int32_t GetItemLevel(int itemId) = 0;
    // Brings the item's upgrade level to levelUp.
    virtual void UpgradeItemLevel(int itemId, int levelUp) = 0;
    virtual int32_t GetItemCount(int itemId) = 0;
    virtual void AddItemCount(int itemId, int addCount) = 0;
    // Spends; false (and nothing spent) when not enough.
    virtual bool UseItemCount(int itemId, int useCount) = 0;
    virtual std::string GetItemName(int itemId) = 0;
    // Has the player confirm buying count of itemId through chargeId for moeny; the answer goes
    // to callback.
    virtual void ShowCurrencyConfirmDialog(int itemId, int count, int chargeId, float moeny, const std::string& message,
                                           std::function<void(bool)> callback) = 0;
    // A real-money purchase granted after its caller has gone (a store order handed back at a later
    // start): the game scores it as its caller would have. Nothing by default.
    virtual void OnChargePaidLater(int /*chargeId*/) {}

    int32_t CoinCount();
    void AddCoin(int addCount);
    bool UseCoin(int useCount);
    int32_t DiamondCount();
    void AddDiamond(int addCount);
    bool UseDiamond(int useCount);
};
