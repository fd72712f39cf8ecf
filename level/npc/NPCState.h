#pragma once
// NPCState: what a seat's customer is doing. GetFood is entered by no transition; its face is the
// smile.
enum class NPCState : int {
    NONE = 0,        // seat free
    ENTER = 1,       // walking in
    WAIT = 2,        // waiting, calm
    AngerWait = 3,   // waiting, angry
    AngerLeave = 4,  // walking out angry
    happyLeave = 5,  // walking out served
    GetFood = 6,
};
