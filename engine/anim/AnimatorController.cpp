/*
 * Turns a JSON description into an AnimatorController that its holders can only read. Load looks
 * in the cache first, otherwise reads the resource text, parses it and hands it to FromJson, which
 * fills the parameters and then the layers. Within a layer the states come before the default
 * state and the transitions, because both are stored as indices into the state list. The helpers
 * that return bool fill an object owned by the caller, who on false drops that item or the one
 * holding it. The where string grows on the way down, so log lines can name the layer, state and
 * curve.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The map is allocated once and never freed, so it stays usable while other static objects are
// destroyed at exit.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<const AnimatorController>>;
    return *cache;
}

// A key's value when its type fits; otherwise the default, and a wrong type is logged with where.
float Num(const Json& j, const char* key, float fallback, const std::string& where) {
    return JsonGet(j, key, fallback, where);
}

// A flag is a boolean or a number (non-zero is true).
bool Flag(const Json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // A number is tried first, so 0.5 counts as true and 0 as false. What does not read as a float
    // goes to JsonGet, which expects a boolean here.
    if (float v = 0; JsonAs(*it, v)) return v != 0;
    return JsonGet(j, key, fallback, where);
}

// Missing and mistyped values both come back as an empty string, so callers need just one empty()
// check for the two.
std::string Text(const Json& j, const char* key, const std::string& where) { return JsonGet(j, key, "", where); }

// A list member that is there with another type is logged; a missing one is silent.
const Json* ListAt(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (it->is_array()) return &*it;
    detail::LogJsonTypeMismatch(where, key, JsonTypeName(*it), "an array");
    return nullptr;
}

// Splits at the first dot: "localPosition.y" gives LocalPosition with axis 1, plain
// "localPosition" gives axis -1. On false the curve may be half written, so the caller must
// discard it.
bool ParseProperty(const std::string& text, AnimatorCurve& curve) {
    std::string base = text;
    curve.axis = -1;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        base = text.substr(0, dot);
        std::string axis = text.substr(dot + 1);
        if (axis == "x") curve.axis = 0;
        else if (axis == "y") curve.axis = 1;
        else if (axis == "z") curve.axis = 2;
        else return false;
    }
    if (base == "localPosition") curve.property = AnimatedProperty::LocalPosition;
    else if (base == "localScale") curve.property = AnimatedProperty::LocalScale;
    else if (base == "alpha") curve.property = AnimatedProperty::Alpha;
    else if (base == "active") curve.property = AnimatedProperty::Active;
    else if (base == "sprite") curve.property = AnimatedProperty::Sprite;
    else return false;
    bool vector = curve.property == AnimatedProperty::LocalPosition || curve.property == AnimatedProperty::LocalScale;
    // An axis is allowed only on the vector properties; "alpha.x" gets this far with axis 0 and is
    // turned down here.
    return curve.axis < 0 || vector;
}

// Which JSON types are accepted depends on curve.property and curve.axis, so ParseProperty must
// have filled both first.
bool ParseKeyValue(const Json& v, const AnimatorCurve& curve, AnimatorKeyframe& key) {
    switch (curve.property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
            if (curve.axis >= 0) {
                // A single axis goes in value[0] whichever axis it is: 5 for "localPosition.y"
                // gives value[0] = 5 with curve.axis 1.
                return JsonAs(v, key.value[0]);
            } else {
                Vector3 vec{};
                if (!ReadVector3(v, vec)) return false;
                key.value[0] = vec.x, key.value[1] = vec.y, key.value[2] = vec.z;
                return true;
            }
        case AnimatedProperty::Alpha:
            return JsonAs(v, key.value[0]);
        case AnimatedProperty::Active:
            if (v.is_boolean()) key.value[0] = v.get<bool>() ? 1.f : 0.f;
            else if (v.is_number()) key.value[0] = v.get<float>() != 0 ? 1.f : 0.f;
            else return false;
            return true;
        case AnimatedProperty::Sprite:
            if (v.is_null()) key.text.clear();
            else if (v.is_string()) key.text = v.get<std::string>();
            else return false;
            return true;
    }
    return false;
}

bool ParseCurve(const Json& j, AnimatorCurve& curve, const std::string& where) {
    // A curve that is not an object leaves property empty, which ParseProperty rejects, so the
    // error below covers that case too.
    const std::string property = j.is_object() ? Text(j, "property", where + " curve") : std::string();
    if (!ParseProperty(property, curve)) {
        Debug::LogError(where + ": unknown curve property '" + property + "'");
        return false;
    }
    const std::string here = where + " curve " + property;
    curve.path = Text(j, "path", here);
    curve.component = Text(j, "component", here);
    curve.normalized = Flag(j, "normalized", false, here);
    curve.step = Flag(j, "step", false, here);
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        Debug::LogError(where + ": curve '" + property + "' has no keys");
        return false;
    }
    for (auto& k : *keys) {
        AnimatorKeyframe key;
        // The contains() checks must come before the lookups, since operator[] on a const JSON
        // object requires the key to exist.
        if (!k.is_object() || !k.contains("time") || !JsonAs(k["time"], key.time) || !k.contains("value") ||
            !ParseKeyValue(k["value"], curve, key)) {
            Debug::LogError(where + ": broken key in curve '" + property + "'");
            return false;
        }
        curve.keys.push_back(std::move(key));
    }
    // Keys may be written in any order. The sort is stable, so two keys at the same time, say a
    // jump from 0 to 10, keep their written order.
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

bool ParseEvent(const Json& j, const AnimatorStateDesc& state, AnimatorEvent& ev, const std::string& where) {
    ev.method = j.is_object() ? Text(j, "method", where + " event") : std::string();
    if (ev.method.empty()) {
        Debug::LogError(where + ": animation event without a method");
        return false;
    }
    const std::string here = where + " event " + ev.method;
    // "normalizedTime" wins when both are given. Otherwise seconds are divided by the length: 0.5
    // in a 2 s state gives 0.25. ParseState must have settled the length first; it replaces zero
    // and negative ones with 1.
    if (j.contains("normalizedTime")) ev.normalizedTime = Num(j, "normalizedTime", 0, here);
    else ev.normalizedTime = Num(j, "time", 0, here) / state.length;
    if (j.contains("int")) ev.arg = MethodArg::Int(JsonGet(j, "int", 0, here));
    else if (j.contains("float")) ev.arg = MethodArg::Float(Num(j, "float", 0, here));
    else if (j.contains("string")) ev.arg = MethodArg::Text(Text(j, "string", here));
    if (ev.normalizedTime < 0 || ev.normalizedTime > 1) {
        Debug::LogWarning(where + ": event " + ev.method + " lies outside the state's length; clamped");
        ev.normalizedTime = std::clamp(ev.normalizedTime, 0.f, 1.f);
    }
    return true;
}

bool ParseState(const Json& j, AnimatorStateDesc& state, const std::string& where) {
    state.name = j.is_object() ? Text(j, "name", where + " state") : std::string();
    if (state.name.empty()) {
        Debug::LogError(where + ": state without a name");
        return false;
    }
    std::string here = where + " state " + state.name;
    state.length = Num(j, "length", 1, here);
    if (state.length <= 0) {
        Debug::LogWarning(here + ": length must be > 0; using 1");
        state.length = 1;
    }
    state.loop = Flag(j, "loop", false, here);
    state.speed = Num(j, "speed", 1, here);
    if (const Json* c = ListAt(j, "curves", here))
        for (auto& cj : *c) {
            AnimatorCurve curve;
            if (ParseCurve(cj, curve, here)) state.curves.push_back(std::move(curve));
        }
    if (const Json* e = ListAt(j, "events", here))
        for (auto& ej : *e) {
            AnimatorEvent ev;
            if (ParseEvent(ej, state, ev, here)) state.events.push_back(std::move(ev));
        }
    // Sorted after conversion, so both ways of writing a time compare on one scale: in a 2 s state
    // "time": 1 becomes 0.5 and comes before "normalizedTime": 0.75.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](auto& a, auto& b) { return a.normalizedTime < b.normalizedTime; });
    return true;
}

// Exact match, -1 when absent. ParseLayer refuses duplicate names, so at most one state of a
// finished layer can match.
int StateIndex(const AnimatorLayerDesc& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return int(i);
    return -1;
}

bool ParseCondition(const Json& j, AnimatorCondition& c, const std::string& where) {
    static const std::map<std::string, AnimatorConditionMode> modes = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
    if (!j.is_object()) return false;
    c.parameter = Text(j, "parameter", where);
    // An absent mode means "if". A mode of the wrong type comes back empty, is not in the table
    // and fails the condition.
    std::string mode = j.contains("mode") ? Text(j, "mode", where) : "if";
    auto it = modes.find(mode);
    if (c.parameter.empty() || it == modes.end()) return false;
    c.mode = it->second;
    c.threshold = Num(j, "value", 0, where);
    return true;
}

void ParseTransitions(const Json& list, AnimatorLayerDesc& layer, const std::string& where) {
    for (auto& j : list) {
        AnimatorTransition t;
        std::string from = j.is_object() ? Text(j, "from", where + ": transition") : "";
        std::string to = j.is_object() ? Text(j, "to", where + ": transition") : "";
        std::string here = where + ": transition " + from + " -> " + to;
        // -1 stands both for any state and for not found, so the check below looks at the text
        // again to tell them apart. A state named "Any" can be a target but not a named source.
        t.from = from == "Any" ? -1 : StateIndex(layer, from);
        t.to = StateIndex(layer, to);
        if ((t.from < 0 && from != "Any") || t.to < 0) {
            Debug::LogError(here + " names an unknown state");
            continue;
        }
        t.hasExitTime = Flag(j, "hasExitTime", false, here);
        t.exitTime = Num(j, "exitTime", 1, here);
        t.duration = std::max(0.f, Num(j, "duration", 0, here));
        t.offset = Num(j, "offset", 0, here);
        bool ok = true;
        if (const Json* c = ListAt(j, "conditions", here))
            for (auto& cj : *c) {
                AnimatorCondition cond;
                if (!ParseCondition(cj, cond, here)) ok = false;
                else t.conditions.push_back(cond);
            }
        // The whole transition is dropped, because with one condition missing it could fire when
        // the description says it must not.
        if (!ok) {
            Debug::LogError(here + " has a broken condition");
            continue;
        }
        // Tested after the broken conditions, so an empty list here does not come from rejected
        // entries. Such a transition would have nothing to wait for.
        if (t.conditions.empty() && !t.hasExitTime) {
            Debug::LogWarning(here + " has neither conditions nor an exit time; ignored");
            continue;
        }
        layer.transitions.push_back(std::move(t));
    }
}

bool ParseLayer(const Json& j, AnimatorLayerDesc& layer, const std::string& where) {
    layer.name = Text(j, "name", where + " layer");
    if (layer.name.empty()) layer.name = "Base Layer";
    std::string here = where + " layer " + layer.name;
    if (const Json* s = ListAt(j, "states", here))
        for (auto& sj : *s) {
            AnimatorStateDesc state;
            if (!ParseState(sj, state, here)) continue;
            if (StateIndex(layer, state.name) >= 0) {
                Debug::LogError(here + ": duplicate state " + state.name);
                continue;
            }
            layer.states.push_back(std::move(state));
        }
    // Past this check states[0] exists, which the fallbacks to index 0 below rely on.
    if (layer.states.empty()) {
        Debug::LogError(here + ": no states");
        return false;
    }
    std::string def = Text(j, "defaultState", here);
    layer.defaultState = def.empty() ? 0 : StateIndex(layer, def);
    if (layer.defaultState < 0) {
        Debug::LogError(here + ": unknown default state " + def + "; using " + layer.states[0].name);
        layer.defaultState = 0;
    }
    if (const Json* t = ListAt(j, "transitions", here)) ParseTransitions(*t, layer, here);
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        Debug::LogError(where + ": an animator controller must be a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name_ = where;
    if (const Json* p = ListAt(j, "parameters", where))
        for (auto& pj : *p) {
            AnimatorParameterDesc param;
            const std::string here = where + " parameter";
            param.name = pj.is_object() ? Text(pj, "name", here) : "";
            std::string type = pj.is_object() ? Text(pj, "type", here) : "";
            if (type == "float") param.type = AnimatorParameterType::Float;
            else if (type == "int") param.type = AnimatorParameterType::Int;
            else if (type == "bool") param.type = AnimatorParameterType::Bool;
            else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
            else param.name.clear();
            // An unknown type has cleared the name above, so this one check catches a non-object
            // entry, a missing name and a bad type.
            if (param.name.empty()) {
                Debug::LogError(where + ": broken parameter " + JsonForLog(pj));
                continue;
            }
            // A boolean default sets the flag only; a number sets all three.
            param.boolValue = Flag(pj, "default", false, here + " " + param.name);
            // The number test keeps a boolean default from being read as a float; floatValue and
            // intValue then stay 0.
            if (auto d = pj.find("default"); d != pj.end() && d->is_number()) param.floatValue = Num(pj, "default", 0, here);
            // The clamp comes first because casting a float too large for long long is undefined.
            // The limit of 3e9 still lies beyond the int range, so 1e20 saturates, while 2.7 is
            // cut to 2.
            param.intValue = Mathf::SaturateToInt(static_cast<long long>(std::clamp(param.floatValue, -3e9f, 3e9f)));
            c->parameters_.push_back(param);
        }
    // Without a "layers" list the root object itself is parsed as the only layer.
    if (const Json* l = ListAt(j, "layers", where)) {
        for (auto& lj : *l) {
            AnimatorLayerDesc layer;
            if (lj.is_object() && ParseLayer(lj, layer, where)) c->layers_.push_back(std::move(layer));
        }
    } else {
        AnimatorLayerDesc layer;
        if (ParseLayer(j, layer, where)) c->layers_.push_back(std::move(layer));
    }
    // One good layer is enough. Rejected layers are left out, so the index of each layer after
    // them moves down.
    if (c->layers_.empty()) {
        Debug::LogError(where + ": animator controller has no usable layer");
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourceName) {
    auto& cache = Cache();
    if (auto it = cache.find(resourceName); it != cache.end()) return it->second;
    auto text = Resources::LoadText(resourceName);
    if (!text) {
        Debug::LogError("AnimatorController: '" + resourceName + "' not found");
        return nullptr;
    }
    Json j = ParseJson(*text, "AnimatorController: '" + resourceName + "'");
    if (j.is_discarded()) return nullptr;
    auto c = FromJson(j, resourceName);
    // Only successes are cached, so a missing or malformed resource is read and logged again at
    // each Load.
    if (c) cache[resourceName] = c;
    return c;
}

// Drops just the cache's own references: controllers still held elsewhere live on, and the next
// Load of a name builds a new object.
void AnimatorController::ClearCache() { Cache().clear(); }

int AnimatorController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    return StateIndex(layers_[layer], stateName);
}

ENGINE_ON_RESET(AnimatorControllerCache) { AnimatorController::ClearCache(); }

}  // namespace engine
