/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue, and signals
 * start, end, events and completion. SetAnimation replaces a track at once, AddAnimation queues
 * behind it, and Update advances the times, switches entries and lets Play fire what a step
 * passed. Callbacks may change tracks or destroy the state, so code that goes on after one first
 * checks the alive_ token and, through Still, that its entry is still current.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AnimationState::AnimationState() = default;
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // Entries point into the skeleton data they were made from, so the tracks are dropped with it.
    // No end signal fires for them.
    data_ = std::move(data);
    tracks_.clear();
}

// Logs and returns null for a track outside 0 to 64, missing data or an unknown name. Both callers
// then return null before touching a track.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& animation, bool loop, const char* op) {
    std::string where = std::string("AnimationState.") + op;
    if (track < 0 || track > 64) {
        Debug::LogError(where + ": bad track " + std::to_string(track));
        return nullptr;
    }
    if (!data_) {
        Debug::LogError(where + ": no skeleton data (animation '" + animation + "')");
        return nullptr;
    }
    const SkeletonAnimationData* anim = data_->FindAnimation(animation);
    if (!anim) {
        Debug::LogError(where + ": no animation '" + animation + "' in " + data_->name());
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = anim;
    entry->track_ = track;
    entry->loop = loop;
    return entry;
}

// Growing may move the tracks, so a reference from here must not be used after a callback or
// another call that can grow them.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track >= int(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

void AnimationState::Fire(Signal<TrackEntry&> TrackEntry::*entrySignal, Signal<TrackEntry&>& stateSignal, TrackEntry& entry) {
    // The entry's own listeners run first and may destroy this state, whose signal is then left
    // alone.
    std::weak_ptr<char> alive = alive_;
    (entry.*entrySignal).Invoke(entry);
    if (!alive.expired()) stateSignal.Invoke(entry);
}

// The size is tested too, because a callback may have emptied the tracks through SetData.
bool AnimationState::Still(int track, const std::shared_ptr<TrackEntry>& entry, const std::weak_ptr<char>& alive) const {
    return !alive.expired() && track < int(tracks_.size()) && tracks_[track].current == entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& animation, bool loop) {
    auto entry = NewEntry(track, animation, loop, "SetAnimation");
    if (!entry) return nullptr;
    std::weak_ptr<char> alive = alive_;
    Track& t = TrackAt(track);
    auto old = t.current;
    // Replaced before end fires, so an end listener already sees the new entry. If that listener
    // sets yet another animation, the start of this one is skipped.
    t.current = entry;
    t.queue.clear();
    if (old) Fire(&TrackEntry::end, end, *old);
    if (Still(track, entry, alive)) Fire(&TrackEntry::start, start, *entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& animation, bool loop, float delay) {
    auto entry = NewEntry(track, animation, loop, "AddAnimation");
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    // An empty track takes the entry at once and fires start now; Update then waits out the delay
    // before its time moves.
    if (!t.current) {
        entry->delay = std::max(0.f, delay);
        t.current = entry;
        Fire(&TrackEntry::start, start, *entry);
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // A delay of 0 or less counts from the end of the previous entry, or of its running loop. For
    // a loop of 2 seconds at time 4.5, that end is 6, so -0.5 gives 5.5. An entry still queued has
    // played 0, so its first pass is used.
    if (delay <= 0) {
        double d = last.animationEnd();
        double played = t.queue.empty() ? last.trackTime : 0;
        if (d > 0) delay += float(last.loop ? d * (1 + std::floor(played / d)) : std::max(d, played));
        else delay += float(played);
    }
    entry->delay = std::max(0.f, delay);
    t.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < int(tracks_.size()) ? tracks_[track].current : nullptr;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks_.size())) return;
    auto old = tracks_[track].current;
    // Emptied before end fires, so a listener can start a new animation on this track without
    // losing it.
    tracks_[track].current.reset();
    tracks_[track].queue.clear();
    if (old) Fire(&TrackEntry::end, end, *old);
}

void AnimationState::ClearTracks() {
    std::weak_ptr<char> alive = alive_;
    for (int i = 0; i < int(tracks_.size()) && !alive.expired(); ++i) ClearTrack(i);
}

void AnimationState::Update(float delta) {
    std::weak_ptr<char> alive = alive_;
    for (int i = 0; i < int(tracks_.size()); ++i) {
        auto entry = tracks_[i].current;
        if (!entry) continue;
        double d = double(delta) * timeScale * entry->timeScale;
        while (d > 0) {
            if (entry->delay > 0) {  // an entry added to an empty track waits first
                // With 0.3 left to wait and a step of 0.5, the entry plays 0.2 in this same
                // update.
                double wait = std::min<double>(d, entry->delay);
                entry->delay -= float(wait);
                d -= wait;
                if (entry->delay > 0 || d <= 0) break;
            }
            double t0 = entry->trackTime, t1 = t0 + d;
            auto& queue = tracks_[i].queue;
            std::shared_ptr<TrackEntry> next = queue.empty() ? nullptr : queue.front();
            // The queued entry's delay is a time on the current entry's clock, not a countdown.
            if (!next || t1 < next->delay) {
                Play(i, entry, t0, t1);
                break;
            }
            double switchAt = std::max<double>(t0, next->delay);
            // The old entry plays exactly up to the switch, so its last events fire before its end
            // signal.
            if (!Play(i, entry, t0, switchAt)) break;
            double leftover = (t1 - switchAt) / entry->timeScale;  // back to unscaled update time
            tracks_[i].queue.pop_front();
            tracks_[i].current = next;
            // The delay has been used for the switch; left in place, it would be waited out again
            // as a starting delay.
            next->delay = 0;
            Fire(&TrackEntry::end, end, *entry);
            if (!Still(i, next, alive)) break;
            Fire(&TrackEntry::start, start, *next);
            if (!Still(i, next, alive)) break;
            entry = next;
            d = leftover * timeScale * entry->timeScale;
        }
        if (alive.expired()) return;
    }
}

// Moves the entry from t0 to t1 and fires what lies between. Returns false once a callback has
// replaced the entry or destroyed the state, and the caller must then leave the track alone.
bool AnimationState::Play(int track, const std::shared_ptr<TrackEntry>& entry, double t0, double t1) {
    // Taken before the first callback, which may free this state; most steps run none.
    std::weak_ptr<char> alive;
    bool held = false;
    auto hold = [&] {
        if (!held) alive = alive_;
        held = true;
    };
    entry->trackTime = t1;
    // Steps cover times after t0 up to and including t1, so nothing fires twice at a boundary.
    // Only an entry's first step includes t0, which lets an event at time 0 fire.
    bool inclusive = entry->fresh_;
    entry->fresh_ = false;
    const SkeletonAnimationData& anim = *entry->animation_;
    double dur = anim.duration;
    auto inRange = [&](double t) { return (t > t0 || (inclusive && t >= t0)) && t <= t1; };
    auto fireEvent = [&](const SkeletonEvent& ev) {
        hold();
        entry->event.Invoke(*entry, ev);
        if (!Still(track, entry, alive)) return false;
        event.Invoke(*entry, ev);
        return Still(track, entry, alive);
    };
    auto fireComplete = [&] {
        hold();
        Fire(&TrackEntry::complete, complete, *entry);
        return Still(track, entry, alive);
    };
    if (dur <= 0) {  // a zero-length animation passes its whole timeline once
        if (!inclusive) return true;
        for (auto& ev : anim.events)
            if (!fireEvent(ev)) return false;
        return fireComplete();
    }
    if (!entry->loop) {
        for (auto& ev : anim.events)
            if (inRange(ev.time) && !fireEvent(ev)) return false;
        // True for the single step that crosses the end, so complete fires once although trackTime
        // keeps growing.
        if (t0 < dur && t1 >= dur) return fireComplete();
        return true;
    }
    double kLast = std::floor(t1 / dur);
    // Goes through the loops the step touches, at most the last 1001. With a length of 2 and a
    // step from 1.5 to 4.5, an event at 0.5 fires at 2.5 and 4.5, and complete at 2 and 4.
    for (double k = std::max(std::floor(t0 / dur), kLast - 1000); k <= kLast; ++k) {
        for (auto& ev : anim.events)
            if (inRange(k * dur + ev.time) && !fireEvent(ev)) return false;
        double end = (k + 1) * dur;
        if (end > t0 && end <= t1 && !fireComplete()) return false;
    }
    return true;
}

}  // namespace engine
