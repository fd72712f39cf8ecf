#pragma once
// Sequence: a tween made of tweens placed on one timeline.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::DoScale(t, 2.f, 0.3f)).AppendInterval(0.5f).AppendCallback([] { ... })
//    .Join(...).SetLoops(2);
//
// The timeline: Append places a tween at the current end; Join at the start of the tween placed
// last; Insert at a given time; AppendInterval and PrependInterval add empty time (a prepended
// interval moves everything placed so far). A tween's span on the timeline is its own delay plus
// all its loops (an endless tween inside a sequence plays once, with a warning). Callbacks are
// tweens of no length and run when the play head reaches their time.
//
// Build a sequence before its first frame and add tweens that have not started; anything else
// is logged and ignored. An added tween is owned by the sequence: the manager no longer moves it,
// Tweens::Kill by target does not reach it, and its own callbacks still run when the sequence
// plays it. Inner tweens read their start values when the play head first reaches them.
//
// Loops of the whole sequence: Restart (and Incremental, which behaves the same) puts every inner
// tween back to its start values, latest first, and plays again; callbacks run again each loop.
// Yoyo plays every other loop backwards, applying values only: no callbacks run backwards.
// A sequence's ease (Linear unless set) remaps the whole timeline.
#include <memory>
#include <vector>

#include "engine/motion/Tween.h"

namespace engine {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    struct Item {
        std::shared_ptr<TweenCore> tween;
        double start = 0;
        double length = 0;
    };

    double Duration() const override { return duration_; }
    bool Place(const std::shared_ptr<TweenCore>& tween, double at, const char* what);
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    const std::vector<Item>& items() const { return items_; }

protected:
    void Apply(float eased, int loop) override;
    void OnLoopStart(int loop) override;
    void OnRewind() override;
    void OnKilled() override;

private:
    bool Editable(const char* what) const;
    bool Contains(const TweenCore* t) const;
    void RewindItems();

    std::vector<Item> items_;
    double duration_ = 0;
    double lastStart_ = 0;   // where Join places
    double lastLocal_ = -1;  // play head of the timeline at the last Apply; -1 before the start
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

    Sequence Append(const Tween& tween);
    Sequence Join(const Tween& tween);
    Sequence Insert(float atSeconds, const Tween& tween);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(Callback fn);
    Sequence InsertCallback(float atSeconds, Callback fn);

    // The settings of Tween, returning the sequence so building can go on.
    Sequence SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence SetEase(const AnimationCurve& c) { Tween::SetEase(c); return *this; }
    Sequence SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) { Tween::SetLoops(count, type); return *this; }
    Sequence SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence SetTarget(Object* target) { Tween::SetTarget(target); return *this; }
    Sequence SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
    Sequence SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence OnComplete(Callback fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence OnUpdate(Callback fn) { Tween::OnUpdate(std::move(fn)); return *this; }
    Sequence OnStepComplete(Callback fn) { Tween::OnStepComplete(std::move(fn)); return *this; }
    Sequence OnKill(Callback fn) { Tween::OnKill(std::move(fn)); return *this; }

private:
    SequenceCore* seq() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace engine
