#pragma once
// The level state. Enter and Running behave alike: the level loop and the station timers stop only
// in Pause and Over.
enum class GameStateType : int { NONE = 0, Enter = 1, Running = 2, Pause = 3, Over = 4 };
