#pragma once
// RoomLink: the check shared by the links a lower room keeps into the rooms above it
// (DataLinks, LevelLinks): an empty link is reported as "<name> 未连接" once per run.
class RoomLink {
public:
    // True when linked; otherwise logs the name once per run and returns false.
    static bool Present(bool linked, const char* name);
};
