#pragma once
// AnimationState: tracks of skeletal animations, each playing one TrackEntry with a queue behind it.
//
// Time. Update(delta) moves every track by delta times the state's timeScale times the entry's
// (SkeletonAnimation applies its own timeScale before). Time left over when a queued entry takes
// over carries into it.
// Callbacks, entry first, then the state-wide signal:
//   start     when an entry becomes current: inside SetAnimation (and AddAnimation on an empty
//             track), so only the state-wide signal sees those; queued entries start in Update;
//   event     at each event's time, once per pass (each loop again, also when one long update
//             passes several loops); the first update of an entry includes time 0;
//   complete  each time the entry reaches the end of its animation: once without loop, at every
//             loop end with loop. A zero-length animation completes once;
//   end       when the entry is replaced or its track cleared.
// A callback may set, add or clear animations: the update of that track stops with the entry it
// replaced. An entry without loop holds its last pose until replaced.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class TrackEntry {
public:
    const std::string& animationName() const { return animation_ ? animation_->name : empty_; }
    const SkeletonAnimationData* animation() const { return animation_; }
    int trackIndex() const { return track_; }
    float animationEnd() const { return animation_ ? animation_->duration : 0; }  // seconds
    bool IsComplete() const { return trackTime >= animationEnd(); }

    bool loop = false;
    float timeScale = 1;
    double trackTime = 0;  // seconds this entry has played (scaled by timeScale)
    // For a queued entry: the previous entry's trackTime at which this one starts. For an entry
    // added to an empty track: seconds before it starts.
    float delay = 0;

    Signal<TrackEntry&> start, end, complete;
    Signal<TrackEntry&, const SkeletonEvent&> event;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    int track_ = 0;
    bool fresh_ = true;  // the next update includes trackTime 0 for events
    inline static const std::string empty_;
};

class AnimationState {
public:
    AnimationState();
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void SetData(std::shared_ptr<const SkeletonData> data);  // clears every track (no callbacks)
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Plays the animation on the track now, replacing the current entry and the queue.
    // Null and a log line for an unknown animation (the track is left as it was).
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animation, bool loop);
    // Queues the animation after the last entry of the track. delay > 0: it starts when the
    // previous entry has played delay seconds; delay <= 0: at the end of the previous entry's
    // current loop (its full length for a queued one) plus delay. On an empty track it becomes
    // current at once and starts playing after max(delay, 0) seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animation, bool loop, float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int trackCount() const { return int(tracks_.size()); }

    void Update(float delta);

    float timeScale = 1;
    Signal<TrackEntry&> start, end, complete;
    Signal<TrackEntry&, const SkeletonEvent&> event;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& animation, bool loop, const char* op);
    Track& TrackAt(int track);
    // Plays entry from trackTime t0 to t1, firing events and completes; false when a callback
    // replaced the entry or destroyed the state.
    bool Play(int track, const std::shared_ptr<TrackEntry>& entry, double t0, double t1);
    bool Still(int track, const std::shared_ptr<TrackEntry>& entry, const std::weak_ptr<char>& alive) const;
    void Fire(Signal<TrackEntry&> TrackEntry::*entrySignal, Signal<TrackEntry&>& stateSignal, TrackEntry& entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // expires with the state
};

}  // namespace engine
