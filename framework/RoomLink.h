#pragma once
// RoomLink: the check shared by the links a lower room keeps into the rooms above it
// (DataLinks, LevelLinks): an empty link is reported as "<name> 未连接" once per run.
class RoomLink {
public:
    // True when linked; otherwise logs the name once per run and returns false.
    static bool Present(bool linked, const char* name);
};

// Keeps a copy of every link of a links struct (DataLinks, LevelLinks: anything with a static
// Get() returning its Links) and puts them back when it goes: tests that replace a link.
template <class RoomLinks>
class ScopedLinks {
public:
    ScopedLinks() : saved_(RoomLinks::Get()) {}
    ~ScopedLinks() { RoomLinks::Get() = saved_; }
    ScopedLinks(const ScopedLinks&) = delete;
    ScopedLinks& operator=(const ScopedLinks&) = delete;

private:
    typename RoomLinks::Links saved_;
};
