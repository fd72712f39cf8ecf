#pragma once
// AnimatorController: the read-only description an Animator plays, loaded from JSON.
//
//   {"parameters": [{"name": "open", "type": "trigger"}, {"name": "speed", "type": "float", "default": 0}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1,
//                  "curves": [{"property": "localPosition", "path": "Body", "normalized": false,
//                              "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 10, 0]}]}],
//                  "events": [{"time": 0.5, "method": "OnStep", "int": 1}]}],
//      "transitions": [{"from": "Idle", "to": "Open", "hasExitTime": false, "exitTime": 1,
//                       "duration": 0.25, "offset": 0, "conditions": [{"parameter": "open", "mode": "if"}]}]}]}
//
// A controller with one layer may put "defaultState", "states" and "transitions" at the top level.
// Curve properties: "localPosition", "localScale" (value [x, y, z], or one axis as
// "localPosition.x" with a number), "alpha" (a CanvasGroup on the target if it has one, otherwise
// its Graphic; "component" picks one), "active" (true/false), "sprite" (a sprite resource name, on
// an Image or a SpriteRenderer). "path" names a child below the animator's object ("" is the
// object itself). Key times are seconds unless the curve says "normalized": true. Numbers and
// vectors interpolate linearly ("step": true holds each key); active and sprite always step.
// Before the first key the first value holds, after the last key the last.
// Events: "time" in seconds or "normalizedTime"; argument "int", "float" or "string".
// Transitions: "from" a state name or "Any"; conditions' modes "if", "ifNot" (bool, trigger),
// "greater", "less", "equals", "notEqual" (int, float; with "value"). A transition with neither
// conditions nor an exit time is ignored with a warning. "duration" is normalised to the source
// state's length.
// A state's length defaults to 1 s; a length <= 0 is logged and taken as 1.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalScale, Alpha, Active, Sprite };
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorKeyframe {
    float time = 0;
    float value[3] = {0, 0, 0};  // a number uses value[0]; active is 0 or 1
    std::string text;            // sprite name
};

struct AnimatorCurve {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int axis = -1;            // -1: the whole vector; 0..2: one axis of localPosition/localScale
    std::string path;         // child path below the animator's object; "" is the object
    std::string component;    // for alpha: "", "CanvasGroup" or "Graphic"
    bool normalized = false;  // key times in normalized state time instead of seconds
    bool step = false;        // hold each key's value until the next
    std::vector<AnimatorKeyframe> keys;  // sorted by time
    bool IsDiscrete() const { return step || property == AnimatedProperty::Active || property == AnimatedProperty::Sprite; }
};

struct AnimatorEvent {
    float normalizedTime = 0;
    std::string method;
    MethodArg arg;
};

struct AnimatorStateDesc {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorCurve> curves;
    std::vector<AnimatorEvent> events;  // sorted by time
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 is any state
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // normalised to the source state's length
    float offset = 0;    // normalized time the target starts at
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;
};

struct AnimatorLayerDesc {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    // The controller at a resource path ("Anim/Customer"), parsed once and cached.
    // Null with a log line when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourceName);
    // Parses a description; where names it in log lines. Null (and a log line) when it has no
    // layer with a state. Broken curves, events or transitions are logged and skipped.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& description, const std::string& where);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameterDesc>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayerDesc>& layers() const { return layers_; }
    // -1 when the layer or state is unknown.
    int FindState(int layer, std::string_view stateName) const;

private:
    std::string name_;
    std::vector<AnimatorParameterDesc> parameters_;
    std::vector<AnimatorLayerDesc> layers_;
};

}  // namespace engine
