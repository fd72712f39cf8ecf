#pragma once
// Test support for the catalogs. The game data's links into the rooms above it (idle start-up,
// the pay facade's price entries) are filled by those rooms' static initialisers, as in the game.
#include <memory>

#include "data/DataLinks.h"
#include "sdk/PayTestSupport.h"
#include "sdk/UPay.h"
#include "sdk/USDKDataLink.h"
