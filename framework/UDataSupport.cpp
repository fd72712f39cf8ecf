/*
 * Holds the one registered bridge pointer and turns the coin and diamond shortcuts into item calls
 * that the game's subclass answers.
 */
#include "framework/UDataSupport.h"

#include "engine/core/ResetRegistry.h"
#include "framework/UConstants.h"

namespace {
UDataSupport*& Registered() {
    static UDataSupport* bridge = nullptr;
    return bridge;
}
ENGINE_ON_RESET(UDataSupport) { Registered() = nullptr; }
}  // namespace

UDataSupport::~UDataSupport() {
    // Only the registered bridge clears the slot: if B has replaced A, destroying A leaves B in
    // place.
    if (Registered() == this) Registered() = nullptr;
}

UDataSupport* UDataSupport::Instance() { return Registered(); }
void UDataSupport::SetInstance(UDataSupport* bridge) { Registered() = bridge; }

int32_t UDataSupport::CoinCount() { return GetItemCount(UConstants::COIN_ID); }
void UDataSupport::AddCoin(int addCount) { AddItemCount(UConstants::COIN_ID, addCount); }
// The result is UseItemCount's own, so false means the coins were not spent.
bool UDataSupport::UseCoin(int useCount) { return UseItemCount(UConstants::COIN_ID, useCount); }
int32_t UDataSupport::DiamondCount() { return GetItemCount(UConstants::DIAMOND_ID); }
void UDataSupport::AddDiamond(int addCount) { AddItemCount(UConstants::DIAMOND_ID, addCount); }
bool UDataSupport::UseDiamond(int useCount) { return UseItemCount(UConstants::DIAMOND_ID, useCount); }
