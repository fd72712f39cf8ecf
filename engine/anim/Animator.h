#pragma once
// Animator: plays an AnimatorController's states on an object.
//
// Index: AnimatorStateInfo; StateMachineBehaviour; Animator (controller, playback, parameters,
// state callbacks).
//
// Time. The animator steps in the Motion phase by Time::DeltaTime (Time::UnscaledDeltaTime with
// unscaledTime) times speed times the state's speed; speed 0 freezes it, and so does a frame of
// zero length (nothing advances, no transition fires). Normalized time counts up without bound:
// 1.5 is halfway through a looping state's second pass; a state that does not loop holds its end
// pose from 1 on. Curves are evaluated after each step and at once by Play and CrossFade.
//
// Events fire once per pass of their time, in time order, also when one long frame passes over
// several (each loop again); the first step after a state is entered includes its start time, so
// an event at 0 fires. An event calls the method on every component of the animator's object that
// registers it (SendMessage), guarded; a missing receiver is logged.
//
// Transitions are checked after each step, in description order, on the current state when no
// cross-fade runs; a trigger that a transition used is consumed. During a cross-fade both states
// advance and fire events; numbers and vectors blend by the fade's weight, discrete properties
// (active, sprite, step curves) follow the target. The current state info names the source state
// until the fade ends; next info names the target.
//
// Enable. A disabled animator (SetEnabled(false)) stops where it is and resumes from there.
// Deactivating its object resets it: when the object is active again it starts over in the
// default states (parameters kept), unless keepStateOnDisable is set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;  // "" when the layer plays nothing
    std::string layerName;
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;
    // The state's name, or "Layer.State".
    bool IsName(std::string_view stateName) const;
};

// Hooks run when a state is entered (Play, CrossFade, a transition starting, the default state)
// and left (the state replaced, or a fade out of it ending). Register with AddBehaviour.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

class Animator : public Component {
public:
    // --- settings (registered fields: "controller", "speed", "unscaledTime", "keepStateOnDisable")
    float speed = 1;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    // --- controller
    // Loads the controller by resource path (cached) and restarts in the default states.
    void SetController(const std::string& resourceName);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // The controller's resource path (or the name it was built under); "" without one.
    const std::string& controllerName() const;
    int layerCount() const;
    bool HasState(int layer, std::string_view stateName) const;

    // --- playback
    // Enters the state at the normalized time and evaluates its curves at once. An unknown state
    // or layer is logged and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Fades from the current state to stateName over normalizedDuration of the current state's
    // length (0 behaves as Play); the target starts at normalizedTimeOffset.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = 0, float normalizedTimeOffset = 0);
    // Advances by deltaSeconds of animator time (before speed) now; what the Motion phase calls.
    void Step(float deltaSeconds);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // --- parameters (an unknown name is logged as a warning and ignored)
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // --- state behaviours; stateName "" matches every state. Returns an id for RemoveBehaviour.
    int AddBehaviour(const std::string& stateName, std::shared_ptr<StateMachineBehaviour> behaviour);
    // A component that also derives from StateMachineBehaviour; skipped once it is destroyed.
    int AddBehaviour(const std::string& stateName, Component* behaviourComponent);
    using StateCallback = std::function<void(const AnimatorStateInfo& state, int layer)>;
    int OnStateEnter(const std::string& stateName, StateCallback callback);
    int OnStateExit(const std::string& stateName, StateCallback callback);
    void RemoveBehaviour(int id);

    ~Animator() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        double normalizedTime = 0;
        bool fresh = true;    // the next step includes the start time for events
        double previous = 0;  // normalized time before the last step
    };
    struct LayerState {
        Playing current, next;
        bool fading = false;
        double fadeSeconds = 0, fadeElapsed = 0;
        uint64_t generation = 0;  // bumped whenever the layer's states change
    };
    struct Parameter {
        AnimatorParameterDesc desc;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
    };
    struct Behaviour {
        int id;
        std::string state;
        std::shared_ptr<StateMachineBehaviour> owned;
        Ref<Component> component;
        StateCallback enter, exit;
    };

    void Restart();
    void EnterDefaultStates();
    void StepLayer(int layer, double delta);
    // Moves the layer's current (or next) state on and fires its events; false when a callback
    // changed the layer or destroyed the animator (the caller then stops touching it).
    bool AdvanceState(int layer, bool next, double delta);
    void Switch(int layer, int state, double fadeSeconds, double normalizedTime);
    bool Same(int layer, uint64_t generation, const Ref<Animator>& self) const;
    void RunHooks(int layer, int state, bool enter);
    bool TryTransitions(int layer);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void Enter(int layer, int state);
    void Exit(int layer, int state);
    void Evaluate(int layer);
    AnimatorStateInfo Info(int layer, const Playing& play) const;
    Parameter* FindParameter(std::string_view name, const char* op);
    const Parameter* FindParameter(std::string_view name) const;
    GameObject* Target(const std::string& path);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<Parameter> parameters_;
    std::vector<Behaviour> behaviours_;
    std::vector<std::pair<std::string, Ref<GameObject>>> targets_;
    std::vector<std::string> warnedPaths_;
    int nextBehaviourId_ = 1;
    bool hasStates_ = false;  // the layers play states (entered on first enable or by Play)
    bool resetOnEnable_ = false;
};

}  // namespace engine
