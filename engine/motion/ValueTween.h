#pragma once
// The common kinds of tween: a value read once at the start and set every frame, and an action
// given as two functions. Factories in Tweens.h and UiTweens.h build on these.
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/motion/Tween.h"

namespace engine {

// Interpolation of one value type. At(a, b, e, loop) is a + (b - a) * (loop + e), and exactly a
// or b at e = 0 or 1 of the first loop, so a tween starts and ends on exact values.
template <class T>
struct TweenValue {
    static T Add(const T& a, const T& b) { return a + b; }
    static T At(const T& a, const T& b, float e, int loop) {
        if (loop == 0) {
            if (e == 1) return b;
            if (e == 0) return a;
        }
        return a + (b - a) * (float(loop) + e);
    }
};

template <>
struct TweenValue<int> {
    static int Add(int a, int b) { return a + b; }
    static int At(int a, int b, float e, int loop) {
        if (loop == 0 && e == 1) return b;
        return a + int(std::lround(double(b - a) * (double(loop) + e)));
    }
};

template <>
struct TweenValue<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color At(const Color& a, const Color& b, float e, int loop) {
        return {TweenValue<float>::At(a.r, b.r, e, loop), TweenValue<float>::At(a.g, b.g, e, loop),
                TweenValue<float>::At(a.b, b.b, e, loop), TweenValue<float>::At(a.a, b.a, e, loop)};
    }
};

inline double SafeDuration(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }

// From the value the getter reads when the tween starts to end (or start + end when relative).
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), given_(end), duration_(SafeDuration(duration)) {}

    double Duration() const override { return duration_; }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Begin() override {
        start_ = get_ ? get_() : T{};
        end_ = relative ? TweenValue<T>::Add(start_, given_) : given_;
    }
    void Apply(float eased, int loop) override {
        if (set_) set_(TweenValue<T>::At(start_, end_, eased, loop));
    }

private:
    Getter get_;
    Setter set_;
    T given_, start_{}, end_{};
    double duration_;
};

// An action given as functions: begin reads start values (it sees the tween's settings), update
// applies the eased progress.
class ActionTween final : public TweenCore {
public:
    using BeginFn = std::function<void(const TweenCore&)>;
    using UpdateFn = std::function<void(float eased, int loop)>;

    ActionTween(float duration, BeginFn begin, UpdateFn update)
        : begin_(std::move(begin)), update_(std::move(update)), duration_(SafeDuration(duration)) {}

    double Duration() const override { return duration_; }

protected:
    void Begin() override {
        if (begin_) begin_(*this);
    }
    void Apply(float eased, int loop) override {
        if (update_) update_(eased, loop);
    }

private:
    BeginFn begin_;
    UpdateFn update_;
    double duration_;
};

}  // namespace engine
