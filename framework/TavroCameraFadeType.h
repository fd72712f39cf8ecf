#pragma once
// TavroCameraFadeType: In, the cover fades in (the screen goes to the cover colour); Out, it fades
// out again.
#include <cstdint>

enum class TavroCameraFadeType : int32_t { In = 1, Out = 2 };
