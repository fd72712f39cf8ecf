#pragma once
// The role a player plays with: character, pet and rider ids. A plain record of the account
// SDK's interface; nothing in the game fills or reads it.
#include <cstdint>

struct UGamingRoleInfo {
    int32_t roleId = 0;
    int32_t petId = 0;
    int32_t riderId = 0;
};
