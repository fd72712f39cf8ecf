/*
 * Plays layered state machines on a game object and writes the sampled curve values to it and its
 * children. Step advances the layers in order; for each one, time moves and fires events, then a
 * running fade progresses or transitions are tested, and Evaluate samples the curves and applies
 * the result. Play, CrossFade and transitions meet in Switch, which changes the layer first and
 * runs exit and enter hooks afterwards. Hooks and events can run arbitrary game code, so callers
 * hold a Ref to the animator, a copy of the controller pointer and the layer's generation, and
 * stop when one of these no longer matches.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedTargets.h"
#include "engine/anim/StepLive.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Raw pointers to the enabled animators. OnEnable adds an animator, and both OnDisable and the
// destructor take it out, so an entry must not outlast its object.
std::vector<Animator*>& Live() {
    static auto* live = new std::vector<Animator*>;  // outlives every animator, also at exit
    return *live;
}

// One counter serves the layers of all animators, so a layer rebuilt by Restart cannot come back
// to a number that an outer call still remembers. The first value handed out is 1; a default
// LayerState holds 0 and thus matches none of them.
uint64_t NextGeneration() {
    static uint64_t counter = 0;
    return ++counter;
}

void StepAll() {
    StepLive(Live(), [](Animator& a) { a.Step(a.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); });
}

// The initializer of the static runs once, so the system is added by the first animator enabled
// and later calls do nothing.
void EnsureSystem() {
    static const bool added = (Engine::AddSystem(FramePhase::Motion, StepAll, 100), true);
    (void)added;
}

// The state's local time in [0, 1]: the fraction of the current pass, or clamped without loop.
double LocalTime(double normalizedTime, bool loop) {
    if (normalizedTime <= 0) return 0;
    // 2.25 gives 0.25 here and 1 without loop. A looping state at exactly 1 is already back at 0,
    // so it shows its first pose, not its last.
    if (loop) return normalizedTime - std::floor(normalizedTime);
    return std::min(normalizedTime, 1.0);
}

// Scalar curves and single-axis curves use v[0] alone; text carries the sprite value.
struct Sample {
    float v[3] = {0, 0, 0};
    std::string text;
};

// The curve needs at least one key, since front() and back() are read unconditionally. Times
// outside the keys hold the first or last key.
Sample SampleCurve(const AnimatorCurve& curve, float t) {
    const auto& keys = curve.keys;
    auto from = [](const AnimatorKeyframe& k) {
        Sample s;
        std::copy(k.value, k.value + 3, s.v);
        s.text = k.text;
        return s;
    };
    if (t <= keys.front().time) return from(keys.front());
    if (t >= keys.back().time) return from(keys.back());
    // The last key lies after t at this point, so the scan stops before it and keys[i + 1] exists.
    // Where two keys share a time, the later one becomes the start of the segment, which gives a
    // jump.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    if (curve.IsDiscrete() || b.time <= a.time) return from(a);
    // With keys 10 at time 0 and 20 at time 2, t = 0.5 gives u = 0.25 and the value 12.5. Text is
    // not filled in on this path, because discrete curves returned above.
    float u = (t - a.time) / (b.time - a.time);
    Sample s;
    for (int k = 0; k < 3; ++k) s.v[k] = a.value[k] + (b.value[k] - a.value[k]) * u;
    return s;
}

// One animated value of a layer, from the source state (a) and the target of a fade (b).
struct Blend {
    // Points into the controller's data, so it is valid while Evaluate holds its copy of the
    // controller pointer.
    const AnimatorCurve* curve;
    Sample a, b;
    // Tell a side that has no curve for this value from one whose sample happens to be zero; a
    // value with one side is applied unblended.
    bool hasA = false, hasB = false;
};

// A list of blends for one evaluation, taken from the ones the evaluations before gave back (an
// evaluation that runs inside another one, from a hook, takes one of its own).
class BlendList {
public:
    // Taking a used vector reuses its capacity, so a steady animation need not allocate the list
    // each frame. With no spare left, as in a nested evaluation, it starts with an empty one.
    BlendList() {
        if (auto& spare = Spare(); !spare.empty()) {
            list_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~BlendList() {
        // Drops the curve pointers and texts but keeps the capacity for the next evaluation.
        list_.clear();
        Spare().push_back(std::move(list_));
    }
    std::vector<Blend>& operator*() { return list_; }

private:
    static std::vector<std::vector<Blend>>& Spare() {
        static auto* spare = new std::vector<std::vector<Blend>>;  // outlives every animator
        return *spare;
    }
    std::vector<Blend> list_;
};

// Decides which curves of two fading states are blended together. The axis counts too: a
// whole-vector curve and a single-axis curve of the same property stay separate and are applied
// one after the other.
bool SameBinding(const AnimatorCurve& x, const AnimatorCurve& y) {
    return x.property == y.property && x.axis == y.axis && x.path == y.path && x.component == y.component;
}

// A single-axis curve changes the transform's present value and leaves the other axes alone. Its
// number is in v[0] whatever the axis: 5 on axis 1 turns (1, 2, 3) into (1, 5, 3). A negative axis
// means that the curve drives the whole vector.
void ApplyVector(Transform* t, const AnimatorCurve& curve, const float* v) {
    bool position = curve.property == AnimatedProperty::LocalPosition;
    Vector3 value = position ? t->localPosition() : t->localScale();
    if (curve.axis < 0) value = {v[0], v[1], v[2]};
    else if (curve.axis == 0) value.x = v[0];
    else if (curve.axis == 1) value.y = v[0];
    else value.z = v[0];
    // A pose held still gives the same value every frame: set again, it would count a move.
    if (position) t->SetLocalPositionUnlessHeld(value);
    else t->SetLocalScaleUnlessHeld(value);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    // Compares "Layer.State" without building the string. The length test comes first: for layer
    // "Base" and state "Run" it demands 8 characters, which makes the index of the dot valid and
    // keeps prefix and suffix from overlapping.
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

Animator::~Animator() { std::erase(Live(), this); }

// --- controller ------------------------------------------------------------------------------

void Animator::SetController(const std::string& resourceName) {
    if (resourceName.empty()) {
        SetController(std::shared_ptr<const AnimatorController>());
        return;
    }
    auto c = AnimatorController::Load(resourceName);
    // A failed load is logged and still goes on to SetController with null, so the previous
    // controller does not keep playing.
    if (!c && gameObject()) Debug::LogError("Animator on " + gameObject()->Path() + ": no controller " + resourceName);
    SetController(c);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

const std::string& Animator::controllerName() const {
    static const std::string none;
    return controller_ ? controller_->name() : none;
}

int Animator::layerCount() const { return controller_ ? int(controller_->layers().size()) : 0; }

bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller_ && controller_->FindState(layer, stateName) >= 0;
}

// Drops playback, parameter values and cached targets without running exit hooks. Registered
// behaviours and the list of paths already warned about survive. On an inactive animator
// hasStates_ stays false, which makes OnEnable enter the default states later.
void Animator::Restart() {
    layers_.clear();
    parameters_.clear();
    targets_.clear();
    hasStates_ = false;
    if (!controller_) return;
    layers_.resize(controller_->layers().size());
    for (auto& p : controller_->parameters())
        parameters_.push_back({p, p.floatValue, p.intValue, p.boolValue});
    if (isActiveAndEnabled()) EnterDefaultStates();
}

// Parameters are left as they are. The flags are set before the first hook runs, so a Play from
// inside a hook finds the states as entered and does not fill in defaults again.
void Animator::EnterDefaultStates() {
    Ref<Animator> self(this);
    auto ctrl = controller_;
    hasStates_ = true;
    resetOnEnable_ = false;
    // Enter runs hooks that may destroy the animator or set another controller; layers_ then no
    // longer belongs to ctrl, and the loop must end.
    for (size_t l = 0; l < ctrl->layers().size() && self && controller_ == ctrl; ++l) {
        int def = ctrl->layers()[l].defaultState;
        layers_[l] = LayerState{};
        layers_[l].current = {def, 0, true, 0};
        layers_[l].generation = NextGeneration();
        Enter(int(l), def);
        if (self && controller_ == ctrl) Evaluate(int(l));
    }
}

// --- enable ----------------------------------------------------------------------------------

void Animator::OnEnable() {
    EnsureSystem();
    // A second entry would step the animator twice in a frame.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    if (!controller_) return;
    if (!hasStates_ || (resetOnEnable_ && !keepStateOnDisable)) EnterDefaultStates();
    // Matters when keepStateOnDisable skipped the reset: a flag left set would restart the
    // animator on a later enable, once that option is turned off.
    resetOnEnable_ = false;
}

void Animator::OnDisable() {
    std::erase(Live(), this);
    // Still enabled means the object was deactivated (or destroyed), not the component disabled.
    if (enabled()) resetOnEnable_ = true;
}

// --- playback --------------------------------------------------------------------------------

bool Animator::Same(int layer, uint64_t generation, const Ref<Animator>& self) const {
    // self is tested first because the animator may be gone, and layers_ may be read only after
    // that. The bounds test covers a new controller with fewer layers.
    return self && layer < int(layers_.size()) && layers_[layer].generation == generation;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int state = controller_ ? controller_->FindState(layer, stateName) : -1;
    if (state < 0) {
        Debug::LogWarning("Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) + ": no state '" +
                          std::string(stateName) + "' on layer " + std::to_string(layer) + " of " +
                          (controller_ ? controller_->name() : std::string("no controller")));
        return;
    }
    // Play can come before the first enable. The other layers get their default states too,
    // without enter hooks, and hasStates_ keeps OnEnable from replacing the state chosen here.
    if (!hasStates_) {
        hasStates_ = true;
        for (auto& l : layers_)
            if (l.current.state < 0) {
                l.current = {controller_->layers()[&l - layers_.data()].defaultState, 0, true, 0};
                l.generation = NextGeneration();
            }
    }
    // Cancels a reset still pending from a deactivation, so a state played while the object is
    // inactive survives its activation.
    resetOnEnable_ = false;
    Ref<Animator> self(this);
    auto ctrl = controller_;
    Switch(layer, state, 0, std::max(0.f, normalizedTime));
    if (self && controller_ == ctrl) Evaluate(layer);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    int state = controller_ ? controller_->FindState(layer, stateName) : -1;
    // The order of the tests matters: layers_ is indexed only once FindState has accepted the
    // layer and state. An unknown state goes to Play too, which logs it. A layer without a current
    // state has nothing to fade from.
    if (state < 0 || layers_[layer].current.state < 0 || normalizedDuration <= 0) {
        Play(stateName, layer, normalizedTimeOffset);
        return;
    }
    const auto& source = controller_->layers()[layer].states[layers_[layer].current.state];
    Ref<Animator> self(this);
    auto ctrl = controller_;
    // The fade length is a fraction of the source state: 0.25 of a 2 second state fades for 0.5
    // seconds. During a running fade the source is still the current state, not the earlier
    // target.
    Switch(layer, state, double(normalizedDuration) * source.length, std::max(0.f, normalizedTimeOffset));
    if (self && controller_ == ctrl) Evaluate(layer);
}

// Puts the layer into the new state, at once or through a fade. The layer's fields and its
// generation are complete before the first hook runs, so a hook sees the new situation and a Play
// made inside it is not overwritten by the assignments here.
void Animator::Switch(int layer, int state, double fadeSeconds, double normalizedTime) {
    Ref<Animator> self(this);
    auto& L = layers_[layer];
    Playing target{state, normalizedTime, true, normalizedTime};
    int oldCurrent = L.current.state;
    // Remembered because the assignments below overwrite it: an abandoned fade target was already
    // entered and so must get its exit hook.
    int oldNext = L.fading ? L.next.state : -1;
    if (fadeSeconds <= 0) {
        L.current = target;
        L.next = {};
        L.fading = false;
        L.generation = NextGeneration();
        if (oldCurrent >= 0) Exit(layer, oldCurrent);
        if (self && oldNext >= 0) Exit(layer, oldNext);
    } else {
        // current stays the source and gets no exit hook until the fade ends. A fade begun during
        // another one replaces the target and starts again at weight 0.
        L.next = target;
        L.fading = true;
        L.fadeSeconds = fadeSeconds;
        L.fadeElapsed = 0;
        L.generation = NextGeneration();
        if (oldNext >= 0) Exit(layer, oldNext);
    }
    // An exit hook may have set a controller with fewer layers.
    if (self && layer < int(layers_.size())) Enter(layer, state);
}

void Animator::Step(float deltaSeconds) {
    if (!controller_ || !hasStates_) return;
    double delta = double(deltaSeconds) * speed;
    // Zero or negative time skips transitions and evaluation as well, so a trigger set meanwhile
    // waits for the next step that moves forward.
    if (delta <= 0) return;
    Ref<Animator> self(this);
    auto ctrl = controller_;
    // Layers write straight to the targets, so where two layers animate the same value, the later
    // one wins.
    for (size_t l = 0; l < layers_.size(); ++l) {
        StepLayer(int(l), delta);
        if (!self || controller_ != ctrl) return;
    }
}

void Animator::StepLayer(int layer, double delta) {
    Ref<Animator> self(this);
    if (layers_[layer].current.state < 0) return;
    uint64_t gen = layers_[layer].generation;
    // A false result means that an event changed the layer or destroyed the animator. Play and
    // CrossFade have evaluated the new pose already, so this step must not go on with the old one.
    if (!AdvanceState(layer, false, delta) || !Same(layer, gen, self)) return;
    if (layers_[layer].fading) {
        if (!AdvanceState(layer, true, delta) || !Same(layer, gen, self)) return;
        auto& L = layers_[layer];
        // delta includes the animator's speed but not the state's, so speed 2 halves the fade.
        // With a fade of 0.5 seconds and steps of 0.2, it ends in the third step, at 0.6.
        L.fadeElapsed += delta;
        if (L.fadeElapsed >= L.fadeSeconds) {
            int old = L.current.state;
            // The target keeps the time it reached during the fade. Its enter hook ran when the
            // fade began, so only the exit hook of the source is due now.
            L.current = L.next;
            L.next = {};
            L.fading = false;
            L.generation = NextGeneration();
            Exit(layer, old);
            if (!self || layer >= int(layers_.size())) return;
        }
    } else {
        // Not reached in the step that ends a fade; transitions out of the new state are first
        // tested one step later.
        TryTransitions(layer);
        if (!self || layer >= int(layers_.size())) return;
    }
    // Also shows the result of a transition taken just now, as TryTransitions switches the state
    // without evaluating it.
    Evaluate(layer);
}

bool Animator::AdvanceState(int layer, bool next, double delta) {
    Ref<Animator> self(this);
    // Keeps st and its events alive if an event method sets another controller.
    auto ctrl = controller_;
    auto& L = layers_[layer];
    Playing& play = next ? L.next : L.current;
    const AnimatorStateDesc& st = ctrl->layers()[layer].states[play.state];
    double t0 = play.normalizedTime;
    // Seconds become a fraction of the state: 0.1 seconds at speed 1 in a 2 second state add 0.05.
    // A negative state speed runs backwards and stops at 0.
    double t1 = t0 + delta * st.speed / st.length;
    if (t1 < 0) t1 = 0;
    bool inclusive = play.fresh;
    // Written before events fire, since an event may replace this state and must then find nothing
    // written over it afterwards.
    play.previous = t0;
    play.normalizedTime = t1;
    play.fresh = false;
    // A state that stands still or runs backwards fires no events.
    if (st.events.empty() || t1 <= t0) return true;

    uint64_t gen = L.generation;
    auto fire = [&](const AnimatorEvent& ev) {
        GameObject* go = gameObject();
        if (!go->SendMessage(ev.method, ev.arg))
            Debug::LogError("Animator on " + go->Path() + ": event " + ev.method + " of state " + st.name + " has no receiver");
        return Same(layer, gen, self);
    };
    // The start is excluded and the end included, so an event at 0.5 fires in the step from 0.4 to
    // 0.5 and not again in the one from 0.5 to 0.6. A fresh state includes its start as well.
    auto inRange = [&](double t) { return (t > t0 || (inclusive && t >= t0)) && t <= t1; };
    if (!st.loop) {
        for (auto& ev : st.events)
            if (inRange(ev.normalizedTime) && !fire(ev)) return false;
        return true;
    }
    // Each pass k covers [k, k + 1]; a frame longer than many passes fires at most the last 1000.
    double k0 = std::max(std::floor(t0), std::floor(t1) - 1000);
    // From 1.7 to 2.2, pass 1 fires an event at 0.9 (time 1.9) and pass 2 one at 0.1 (time 2.1).
    // Within a pass the events go in list order, so time order depends on the list being sorted.
    for (double k = k0; k <= std::floor(t1); ++k)
        for (auto& ev : st.events)
            if (inRange(k + ev.normalizedTime) && !fire(ev)) return false;
    return true;
}

bool Animator::TryTransitions(int layer) {
    // Switch runs hooks that may replace the controller, while desc, st and t still refer to its
    // data.
    auto ctrl = controller_;
    const auto& desc = ctrl->layers()[layer];
    auto& L = layers_[layer];
    int cur = L.current.state;
    const auto& st = desc.states[cur];
    double n = L.current.normalizedTime, prev = L.current.previous;
    // The first transition that passes is taken and ends the search, so at most one starts per
    // step and the order in the controller is its priority.
    for (auto& t : desc.transitions) {
        if (t.from >= 0 && t.from != cur) continue;
        if (t.from < 0 && t.to == cur) continue;  // "Any" never restarts the playing state
        if (t.hasExitTime) {
            bool reached = n >= t.exitTime;
            // An exit time below 1 recurs in each pass of a loop. The first test holds for the
            // rest of the pass; the second catches a step that jumped over it: with exit time
            // 0.75, from 1.7 to 2.1 the fraction is 0.1, but floor(1.35) = 1 exceeds floor(0.95) =
            // 0. An exit time of 1 or more counts total passes.
            if (st.loop && t.exitTime < 1)
                reached = (n - std::floor(n)) >= t.exitTime || std::floor(n - t.exitTime) > std::floor(prev - t.exitTime);
            if (!reached) continue;
        }
        if (!ConditionsHold(t)) continue;
        // Must come before Switch, whose hooks may set the same trigger again; that new request
        // would otherwise be lost.
        ConsumeTriggers(t);
        Switch(layer, t.to, double(t.duration) * st.length, t.offset);
        return true;
    }
    return false;
}

// All conditions must hold, and an empty list holds, which lets a transition depend on its exit
// time alone. A condition on an unknown parameter fails without a log line, as it would repeat at
// each step.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const Parameter* p = FindParameter(c.parameter);
        if (!p) return false;
        bool isInt = p->desc.type == AnimatorParameterType::Int;
        float value = isInt ? float(p->intValue) : p->floatValue;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p->boolValue; break;
            case AnimatorConditionMode::IfNot: ok = !p->boolValue; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            // An Int parameter is compared as an integer with the threshold cut off, so 2.7 equals
            // 2 here, while Greater and Less compare with the full threshold.
            case AnimatorConditionMode::Equals: ok = isInt ? p->intValue == int(c.threshold) : value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = isInt ? p->intValue != int(c.threshold) : value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Bool parameters used as conditions keep their value; triggers alone are cleared.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        for (auto& p : parameters_)
            if (p.desc.name == c.parameter && p.desc.type == AnimatorParameterType::Trigger) p.boolValue = false;
}

// Copies names and numbers, so the result stays usable after the controller changes. The speed is
// the state's own, without the animator's factor.
AnimatorStateInfo Animator::Info(int layer, const Playing& play) const {
    AnimatorStateInfo info;
    if (!controller_ || play.state < 0) return info;
    const auto& desc = controller_->layers()[layer];
    const auto& st = desc.states[play.state];
    info.name = st.name;
    info.layerName = desc.name;
    info.normalizedTime = float(play.normalizedTime);
    info.length = st.length;
    info.speed = st.speed;
    info.loop = st.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(layers_.size())) {
        if (gameObject()) Debug::LogError("Animator on " + gameObject()->Path() + ": no layer " + std::to_string(layer));
        return {};
    }
    return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(layers_.size()) || !layers_[layer].fading) return {};
    return Info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[layer].fading;
}

// --- evaluation ------------------------------------------------------------------------------

GameObject* Animator::Target(const std::string& path) {
    // A cached child stays the target while it exists, even if it is renamed or moved. A reference
    // to a destroyed object tests false and leads to a new search.
    for (auto& [p, ref] : targets_)
        if (p == path && ref) return ref.get();
    GameObject* go = nullptr;
    if (path.empty()) go = gameObject();
    else if (Transform* t = transform()->Find(path)) go = t->gameObject();
    if (!go) {
        // Warns once per path for the life of the animator. The miss itself is not cached, so a
        // child added later is found by the next evaluation.
        if (std::find(warnedPaths_.begin(), warnedPaths_.end(), path) == warnedPaths_.end()) {
            warnedPaths_.push_back(path);
            Debug::LogWarning("Animator on " + gameObject()->Path() + ": no child '" + path + "' to animate");
        }
        return nullptr;
    }
    // Removes the dead reference for this path, keeping one entry per path.
    std::erase_if(targets_, [&](auto& e) { return e.first == path; });
    targets_.emplace_back(path, go);
    return go;
}

void Animator::Evaluate(int layer) {
    auto ctrl = controller_;
    if (!ctrl || layer >= int(layers_.size())) return;
    const auto& desc = ctrl->layers()[layer];
    // A copy, because applying values can run hooks that change or clear layers_.
    const LayerState L = layers_[layer];
    if (L.current.state < 0) return;
    BlendList list;
    std::vector<Blend>& blends = *list;
    auto collect = [&](const Playing& play, bool second) {
        const auto& st = desc.states[play.state];
        double local = LocalTime(play.normalizedTime, st.loop);
        for (auto& curve : st.curves) {
            // Normalized curves have keys in fractions of the state, others in seconds: halfway
            // through a 2 second state they are read at 0.5 and at 1.
            float t = float(curve.normalized ? local : local * st.length);
            Sample s = SampleCurve(curve, t);
            auto it = std::find_if(blends.begin(), blends.end(), [&](auto& b) { return SameBinding(*b.curve, curve); });
            if (it == blends.end()) it = blends.insert(blends.end(), Blend{&curve, {}, {}});
            (second ? it->b : it->a) = std::move(s);
            (second ? it->hasB : it->hasA) = true;
        }
    };
    collect(L.current, false);
    float w = 0;
    if (L.fading) {
        collect(L.next, true);
        // 0.2 of 0.5 seconds gives weight 0.4, so a value going from 10 to 20 is set to 14.
        w = L.fadeSeconds > 0 ? float(std::min(1.0, L.fadeElapsed / L.fadeSeconds)) : 1.f;
    }
    Ref<Animator> self(this);
    for (auto& b : blends) {
        // Read in place: the list is this evaluation's own, so no hook it runs changes it.
        const Sample& picked = b.hasB ? b.b : b.a;
        float v[3] = {picked.v[0], picked.v[1], picked.v[2]};
        if (b.hasA && b.hasB && !b.curve->IsDiscrete())
            for (int k = 0; k < 3; ++k) v[k] = b.a.v[k] + (b.b.v[k] - b.a.v[k]) * w;
        GameObject* go = Target(b.curve->path);
        // A missing target skips its own value, and the other curves still apply.
        if (!go) continue;
        switch (b.curve->property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalScale: ApplyVector(go->transform(), *b.curve, v); break;
            case AnimatedProperty::Active:
                // Set on a change alone, so a held value does not activate the object again each
                // frame.
                if (go->activeSelf() != (v[0] >= 0.5f)) go->SetActive(v[0] >= 0.5f);
                break;
            case AnimatedProperty::Alpha: animtargets::SetAlpha(go, b.curve->component, v[0], this); break;
            case AnimatedProperty::Sprite: animtargets::SetSprite(go, picked.text, this); break;
        }
        // Applying a value, such as deactivating an object, may have destroyed this animator.
        if (!self) return;
    }
}

// --- state hooks -----------------------------------------------------------------------------

void Animator::Enter(int layer, int state) { RunHooks(layer, state, true); }
void Animator::Exit(int layer, int state) { RunHooks(layer, state, false); }

// The state info is built once, before the first hook, so the hooks of one call receive the same
// data even if an earlier one switches the state.
void Animator::RunHooks(int layer, int state, bool enter) {
    if (behaviours_.empty() || !controller_) return;
    Playing play{state, 0, false, 0};
    AnimatorStateInfo info = Info(layer, play);
    if (!enter) {
        const auto& L = layers_[layer];
        if (L.current.state == state) info.normalizedTime = float(L.current.normalizedTime);
    }
    Ref<Animator> self(this);
    // Because of the copy, a hook removed during this call still runs in it, and an added one
    // waits for the next state change.
    auto list = behaviours_;  // a hook may add or remove hooks
    for (auto& b : list) {
        if (!self) return;
        if (!b.state.empty() && b.state != info.name) continue;
        World::Guard(enter ? "OnStateEnter" : "OnStateExit", this, [&] {
            // A behaviour fills one of three forms: shared object, component or callback. A
            // destroyed component yields null in the cast and has empty callbacks, so nothing
            // runs.
            if (b.owned) {
                if (enter) b.owned->OnStateEnter(*this, info, layer);
                else b.owned->OnStateExit(*this, info, layer);
            } else if (auto* smb = dynamic_cast<StateMachineBehaviour*>(b.component.get())) {
                if (enter) smb->OnStateEnter(*this, info, layer);
                else smb->OnStateExit(*this, info, layer);
            } else if (enter && b.enter) {
                b.enter(info, layer);
            } else if (!enter && b.exit) {
                b.exit(info, layer);
            }
        });
    }
}

int Animator::AddBehaviour(const std::string& stateName, std::shared_ptr<StateMachineBehaviour> behaviour) {
    // Ids start at 1, so 0 tells the caller that nothing was registered.
    if (!behaviour) return 0;
    behaviours_.push_back({nextBehaviourId_, stateName, std::move(behaviour), {}, {}, {}});
    return nextBehaviourId_++;
}

int Animator::AddBehaviour(const std::string& stateName, Component* behaviourComponent) {
    // The cast of a null component gives null as well, so both mistakes are logged here.
    if (!dynamic_cast<StateMachineBehaviour*>(behaviourComponent)) {
        Debug::LogError("Animator.AddBehaviour: " + (behaviourComponent ? behaviourComponent->TypeName() : std::string("null")) +
                        " is not a StateMachineBehaviour");
        return 0;
    }
    behaviours_.push_back({nextBehaviourId_, stateName, nullptr, behaviourComponent, {}, {}});
    return nextBehaviourId_++;
}

int Animator::OnStateEnter(const std::string& stateName, StateCallback callback) {
    behaviours_.push_back({nextBehaviourId_, stateName, nullptr, {}, std::move(callback), {}});
    return nextBehaviourId_++;
}

int Animator::OnStateExit(const std::string& stateName, StateCallback callback) {
    behaviours_.push_back({nextBehaviourId_, stateName, nullptr, {}, {}, std::move(callback)});
    return nextBehaviourId_++;
}

void Animator::RemoveBehaviour(int id) {
    std::erase_if(behaviours_, [id](const Behaviour& b) { return b.id == id; });
}

// --- parameters ------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(std::string_view name, const char* op) {
    for (auto& p : parameters_)
        if (p.desc.name == name) return &p;
    Debug::LogWarning(std::string("Animator.") + op + ": parameter '" + std::string(name) + "' does not exist on " +
                      (gameObject() ? gameObject()->Path() : std::string("?")));
    return nullptr;
}

// Silent counterpart of the lookup above, used by conditions and getters; the getters answer false
// or 0 for an unknown name.
const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.desc.name == name) return &p;
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition uses it or ResetTrigger clears it, so it can wait for an exit
    // time or the end of a fade.
    if (auto* p = FindParameter(name, "SetTrigger")) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = FindParameter(name, "ResetTrigger")) p->boolValue = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = FindParameter(name, "SetBool")) p->boolValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Both number fields are kept in step, so either getter works for either type; SetFloat with
    // 2.7 leaves 2 in the integer.
    if (auto* p = FindParameter(name, "SetInteger")) p->intValue = value, p->floatValue = float(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = FindParameter(name, "SetFloat")) p->floatValue = value, p->intValue = int(value);
}
bool Animator::GetBool(std::string_view name) const {
    auto* p = FindParameter(name);
    return p && p->boolValue;
}
int Animator::GetInteger(std::string_view name) const {
    auto* p = FindParameter(name);
    return p ? p->intValue : 0;
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = FindParameter(name);
    return p ? p->floatValue : 0;
}

ENGINE_REGISTER(Animator, Component) {
    // Reading goes through SetController so that layers and parameters are rebuilt. Null removes
    // the controller, and other JSON types are refused.
    type.ReadOnly("controller", [](Animator& a, const Json& j, ReadContext&) {
        if (!j.is_string() && !j.is_null()) return false;
        a.SetController(j.is_string() ? j.get<std::string>() : std::string());
        return true;
    });
    type.Field("speed", &Animator::speed);
    type.Field("unscaledTime", &Animator::unscaledTime);
    type.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    // The copy gets the same shared controller but builds its own layers and starts with the
    // default parameter values.
    type.CopyExtra([](const Animator& s, Animator& d, const CopyMap&) { d.SetController(s.controller()); });
}

}  // namespace engine
