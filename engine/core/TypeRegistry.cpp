/*
 * Keeps the table of registered component types and carries out what descriptions and signals ask
 * of it by name. Registration fills one shared registry; lookups by name or by C++ type then hand
 * out pointers into it, and field and method searches climb from a type to its base. JSON values,
 * parsed or still in the parser's tree, are turned into field values here. References are queued
 * in the ReadContext while reading and resolved by RunDeferred, which has to run after the object
 * tree exists. CopyMap pairs originals with their copies, so that copied references can be pointed
 * into the new subtree.
 */
#include "engine/core/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/JsonTree.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Found by a name given as any text, with no text made of it.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The deque owns each TypeInfo; both maps, and the per-thread caches in TypeRegistry::Of, hold
// plain pointers into it. So entries must not be moved or removed once added.
struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    // Both the hash and std::equal_to<> must be transparent for find() to accept a string_view;
    // with either one plain, each lookup would need a std::string.
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// Built on first use, because registrations run from static initialisers in many .cpp files, whose
// order across files is not fixed.
Registry& Reg() {
    static Registry registry;
    return registry;
}

}  // namespace

// --- MethodArg -------------------------------------------------------------------------------

int MethodArg::AsInt() const {
    // A float drops its fraction (2.9 gives 2, -2.9 gives -2). Text is read up to the first
    // character that does not fit: "12px" gives 12, "px" gives 0. None and Object give 0.
    switch (kind) {
        case Kind::Int: return intValue;
        case Kind::Float: return int(floatValue);
        case Kind::Text: return std::atoi(text.c_str());
        default: return 0;
    }
}

float MethodArg::AsFloat() const {
    switch (kind) {
        case Kind::Int: return float(intValue);
        case Kind::Float: return floatValue;
        case Kind::Text: return std::strtof(text.c_str(), nullptr);
        default: return 0;
    }
}

std::string MethodArg::AsText() const {
    switch (kind) {
        case Kind::Int: return std::to_string(intValue);
        case Kind::Float: {
            // std::to_string writes six decimals, so 0.5 becomes "0.500000".
            std::string s = std::to_string(floatValue);
            return s;
        }
        case Kind::Text: return text;
        case Kind::Object: return object ? object->name() : std::string();
        default: return {};
    }
}

// Order decides the kind: true becomes Int 1, 3 becomes Int, 2.5 becomes Float. The integer check
// keeps a number written as 2.0 a Float. What fits no kind becomes None, which a PersistentCall
// takes as having no fixed argument.
MethodArg MethodArg::FromJson(const Json& v) {
    if (v.is_boolean()) return Int(v.get<bool>() ? 1 : 0);
    int i = 0;
    float f = 0;
    if (v.is_number_integer() && JsonAs(v, i)) return Int(i);
    if (JsonAs(v, f)) return Float(f);
    if (v.is_string()) return Text(v.get<std::string>());
    return None();
}

// --- reading helpers -------------------------------------------------------------------------

GameObject* ReadContext::ResolveObject(const Json& value, const std::string& where) const {
    // Tested first, since an asset reference is an object and would otherwise fail the string
    // check below; it does not depend on root_.
    if (value.is_object() && value.contains("asset") && value["asset"].is_string()) {
        return Assets::Load(value["asset"].get<std::string>());
    }
    if (!value.is_string()) {
        Debug::LogError(where + ": a reference must be a path or {\"asset\": name}");
        return nullptr;
    }
    std::string path = value.get<std::string>();
    // Answered without a search; a persistent call without a "target" relies on this, as it passes
    // an empty path.
    if (path.empty() || path == ".") return root_;
    Transform* t = root_->transform()->Find(path);
    if (!t) {
        Debug::LogError(where + ": no object at \"" + path + "\" below " + root_->name());
        return nullptr;
    }
    return t->gameObject();
}

namespace {
size_t SlotOf(const Object* original, size_t mask) {
    // Objects are at least 8-byte aligned: the low bits carry nothing; the multiply spreads the rest.
    return size_t((reinterpret_cast<uintptr_t>(original) >> 3) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}
}  // namespace

void CopyMap::Add(const Object* original, Object* copy) {
    if (!original) return;
    // Growing before the insert keeps the table at most half full: with 64 slots the 32nd pair
    // still fits (64 > 64 is false) and the 33rd doubles the table. The free slots this leaves are
    // what end the probe loops here and in Find. An empty table also grows here, as 2 > 0.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(original, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.original == original) {  // added again: the later copy stands
            slot.copy = copy;
            return;
        }
        if (!slot.original) {
            slot = {original, copy};
            ++count_;
            return;
        }
    }
}

const CopyMap::Slot* CopyMap::Find(const Object* original) const {
    // Needed before the mask is made: with no slots, size() - 1 would wrap round and the index
    // would run outside the vector.
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(original, mask);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.original == original) return &slot;
        // A free slot ends the search, because Add would have put the original there at the
        // latest. This holds as pairs are never removed one by one.
        if (!slot.original) return nullptr;
    }
}

void CopyMap::Reserve(size_t count) {
    // The smallest power of two, from 64 up, that holds count pairs at half load: 100 pairs need
    // 200 slots and get 256. The table never shrinks.
    size_t size = 64;
    while (size < count * 2) size *= 2;
    if (size <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    // Add counts each pair again, and every pair is placed anew since its slot depends on the
    // mask.
    count_ = 0;
    for (const Slot& slot : old)
        if (slot.original) Add(slot.original, slot.copy);
}

void CopyMap::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& slot : old)
        if (slot.original) Add(slot.original, slot.copy);
}

void ReadContext::RunDeferred() {
    // A deferred step may defer more (a nested description); run until none are left.
    while (!deferred_.empty()) {
        // The batch is moved out first, as a step that calls Defer would otherwise grow the vector
        // being walked. Steps deferred meanwhile land in the emptied list and run in the next
        // round.
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : batch) fn();
    }
}

// Fills out from an array or from an object with the given names. Names missing from an object
// leave their entry as the caller preset it, so the presets are the defaults. On failure some
// entries may already be written, which is why callers pass a local array.
static bool ReadFloats(const Json& j, float* out, int n, const char* const* names) {
    if (j.is_array()) {
        // Four values may come as three, leaving the last at its preset: a colour [1, 0, 0] keeps
        // alpha 1. For other n the size must match exactly.
        if (int(j.size()) < n - (n == 4 ? 1 : 0) || int(j.size()) > n) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!JsonAs(j[i], out[i])) return false;
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i)
            if (j.contains(names[i])) {
                if (!JsonAs(j[names[i]], out[i])) return false;
            }
        return true;
    }
    return false;
}

bool ReadVector2(const Json& j, Vector2& out) {
    static const char* const names[] = {"x", "y"};
    // Starts from the current value, so {"x": 5} on (1, 2) gives (5, 2).
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, names)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3(const Json& j, Vector3& out) {
    static const char* const names[] = {"x", "y", "z"};
    // z starts at 0, not at its current value: {"x": 5} on (1, 2, 3) gives (5, 2, 0).
    float v[3] = {out.x, out.y, 0};
    // ReadFloats would refuse two values for n = 3, so the short form [x, y] is taken here.
    if (j.is_array() && j.size() == 2) {
        float x = 0, y = 0;
        if (!JsonAs(j[0], x) || !JsonAs(j[1], y)) return false;
        out = {x, y, 0};
        return true;
    }
    if (!ReadFloats(j, v, 3, names)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const Json& j, Color& out) {
    if (j.is_string()) return Color::FromHex(j.get<std::string>().c_str(), out);
    static const char* const names[] = {"r", "g", "b", "a"};
    // Alpha starts at 1 whatever out held, while r, g and b keep their current values when an
    // object leaves them out.
    float v[4] = {out.r, out.g, out.b, 1};
    if (!ReadFloats(j, v, 4, names)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// --- reading from the parser's tree -----------------------------------------------------------
namespace {

// One number, flag or text of the tree with the questions JsonAs asks of a parsed value, answered
// as for the value JsonFromTree makes of it: a non-negative integer is unsigned, a negative one
// signed, a number with a fraction or an exponent a double.
struct TreeScalar {
    // The type is read once and kept; the value_unsafe() calls rely on it, as they skip simdjson's
    // own error check.
    simdjson::dom::element e;
    simdjson::dom::element_type type;

    explicit TreeScalar(simdjson::dom::element element) : e(element), type(element.type()) {}
    bool is_boolean() const { return type == simdjson::dom::element_type::BOOL; }
    bool is_number_unsigned() const {
        // simdjson gives 5 the type INT64 and keeps UINT64 for values beyond the signed range, so
        // the sign must be looked at here to match the parsed value.
        return type == simdjson::dom::element_type::UINT64 ||
               (type == simdjson::dom::element_type::INT64 && e.get_int64().value_unsafe() >= 0);
    }
    bool is_number_integer() const {
        return type == simdjson::dom::element_type::INT64 || type == simdjson::dom::element_type::UINT64;
    }
    bool is_number_float() const { return type == simdjson::dom::element_type::DOUBLE; }
    bool is_number() const { return is_number_integer() || is_number_float(); }
    template <class T>
    T get() const {
        // The caller must have asked for the type first: bool is read only from a BOOL element,
        // and the default case below takes the element for a double.
        if constexpr (std::is_same_v<T, bool>) {
            return e.get_bool().value_unsafe();
        } else {
            switch (type) {
                case simdjson::dom::element_type::INT64: return static_cast<T>(e.get_int64().value_unsafe());
                case simdjson::dom::element_type::UINT64: return static_cast<T>(e.get_uint64().value_unsafe());
                default: return static_cast<T>(e.get_double().value_unsafe());
            }
        }
    }
};

template <class T>
bool ScalarAs(const JsonTreeValue& v, T& out) {
    // Goes through the same JsonAs as a parsed value, so both ways of reading share one set of
    // range and type rules.
    return JsonAs(TreeScalar(v.e), out);
}

// As ReadFloats above, for a value of the tree.
bool ReadTreeFloats(const JsonTreeValue& j, float* out, int n, const char* const* names) {
    simdjson::dom::array array;
    if (j.e.get(array) == simdjson::SUCCESS) {
        const int size = int(array.size());
        if (size < n - (n == 4 ? 1 : 0) || size > n) return false;
        int i = 0;
        for (simdjson::dom::element item : array)
            if (!ScalarAs(JsonTreeValue{item}, out[i++])) return false;
        return true;
    }
    if (j.e.is_object()) {
        for (int i = 0; i < n; ++i) {
            simdjson::dom::element value;
            // A missing field is skipped and keeps its preset; only a field that is present with
            // an unfit value fails the read.
            if (JsonTreeField(j.e, names[i], value) && !ScalarAs(JsonTreeValue{value}, out[i])) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

bool TreeAs(const JsonTreeValue& v, bool& out) { return ScalarAs(v, out); }
bool TreeAs(const JsonTreeValue& v, int& out) { return ScalarAs(v, out); }
bool TreeAs(const JsonTreeValue& v, int64_t& out) { return ScalarAs(v, out); }
bool TreeAs(const JsonTreeValue& v, float& out) { return ScalarAs(v, out); }
bool TreeAs(const JsonTreeValue& v, double& out) { return ScalarAs(v, out); }
bool TreeAs(const JsonTreeValue& v, std::string& out) {
    std::string_view text;
    if (v.e.get(text) != simdjson::SUCCESS) return false;
    // Copies the characters, since the view points into memory the parser owns.
    out.assign(text);
    return true;
}
bool TreeAsWholeInt(const JsonTreeValue& v, int& out) {
    const TreeScalar scalar(v.e);
    // The integer check comes first so that an enum refuses a number written with a fraction or
    // exponent, even a whole one such as 2.0.
    return scalar.is_number_integer() && JsonAs(scalar, out);
}

bool ReadVector2Tree(const JsonTreeValue& j, Vector2& out) {
    static const char* const names[] = {"x", "y"};
    float v[2] = {out.x, out.y};
    if (!ReadTreeFloats(j, v, 2, names)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3Tree(const JsonTreeValue& j, Vector3& out) {
    static const char* const names[] = {"x", "y", "z"};
    simdjson::dom::array array;
    // The two-value form, as in ReadVector3; an array of another size falls through to
    // ReadTreeFloats, which takes exactly three.
    if (j.e.get(array) == simdjson::SUCCESS && array.size() == 2) {
        float xy[2] = {0, 0};
        int i = 0;
        for (simdjson::dom::element item : array)
            if (!ScalarAs(JsonTreeValue{item}, xy[i++])) return false;
        out = {xy[0], xy[1], 0};
        return true;
    }
    float v[3] = {out.x, out.y, 0};
    if (!ReadTreeFloats(j, v, 3, names)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColorTree(const JsonTreeValue& j, Color& out) {
    std::string_view hex;
    if (j.e.get(hex) == simdjson::SUCCESS) return Color::FromHex(std::string(hex).c_str(), out);
    static const char* const names[] = {"r", "g", "b", "a"};
    float v[4] = {out.r, out.g, out.b, 1};
    if (!ReadTreeFloats(j, v, 4, names)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// --- types -----------------------------------------------------------------------------------

const TypeInfo* TypeInfo::Base() const {
    // void marks the end of the chain. The base is looked up at each call rather than stored as a
    // pointer, so a derived class may register before its base. An unregistered base also ends the
    // chain.
    if (base == typeid(void)) return nullptr;
    return TypeRegistry::Of(base);
}

// Starts at the type itself, so a derived field hides a base field of the same name. Nameless
// entries come from CopyExtra and are for copying only, so even an empty name does not find them.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& f : t->fields)
            if (!f.name.empty() && f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    // The recursion reaches the top of the chain before the first call, so a derived type's
    // entries run after its base's. Nameless CopyExtra entries are passed too.
    if (const TypeInfo* b = Base()) b->ForEachField(fn);
    for (auto& f : fields) fn(f);
}

TypeInfo& TypeRegistry::Add(std::string_view name, std::type_index type, std::type_index base) {
    auto& r = Reg();
    // A type added again gets its existing entry back, and the new name and base are ignored.
    if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
    r.types.emplace_back();
    TypeInfo& info = r.types.back();
    info.name = name;
    info.type = type;
    // Component itself is stored as void, so chain walks stop below it without a lookup.
    info.base = base == std::type_index(typeid(Component)) ? std::type_index(typeid(void)) : base;
    // If two types share a name, Find answers the one added last; both stay reachable by type.
    r.byName[info.name] = &info;
    r.byType[type] = &info;
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const std::type_index& type) {
    // By the address of the type's name: one address is one type, so a hit compares no names. A
    // type known under two addresses (a shared library) is kept under both; one not registered
    // is looked up again each time, as it may register later. A walk over a tree asks for the
    // same few types again and again: a small table by address answers those without the map.
    struct Recent {
        const void* name = nullptr;
        const TypeInfo* info = nullptr;
    };
    // One cache per thread, so hits need no lock. The kept pointers stay valid because registry
    // entries keep their addresses.
    thread_local std::array<Recent, 256> recent;
    thread_local std::unordered_map<const void*, const TypeInfo*> byAddress;
    const void* name = type.name();
    // The top 8 bits of the product give an index from 0 to 255, matching the table's 256 entries.
    // Two names may share a slot; the later one replaces the other, which is then answered from
    // byAddress.
    Recent& slot = recent[size_t((reinterpret_cast<uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (slot.name == name) return slot.info;
    const TypeInfo* info = nullptr;
    if (auto it = byAddress.find(name); it != byAddress.end()) {
        info = it->second;
    } else {
        auto& r = Reg();
        auto found = r.byType.find(type);
        // Returns before anything is cached, so a later registration is seen.
        if (found == r.byType.end()) return nullptr;
        info = found->second;
        byAddress.emplace(name, info);
    }
    slot = {name, info};
    return info;
}

bool CallMethod(Component* c, std::string_view method, const MethodArg& arg) {
    // Of(*c) goes by the object's dynamic type, so a derived component's methods are found through
    // a base pointer.
    const TypeInfo* info = c ? TypeRegistry::Of(*c) : nullptr;
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) return false;
    m->call(*c, arg);
    return true;
}

// Components are tried in order and the search ends at the first that has the method, so later
// ones with the same method are not called.
bool CallMethod(GameObject* go, std::string_view method, const MethodArg& arg, std::string_view componentType) {
    if (!go) return false;
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        const TypeInfo* info = TypeRegistry::Of(*c);
        if (!info) continue;
        if (!componentType.empty()) {
            bool match = false;
            // A base name matches too: with Button registered on Selectable, asking for
            // "Selectable" accepts a Button.
            for (const TypeInfo* t = info; t && !match; t = t->Base()) match = t->name == componentType;
            if (!match) continue;
        }
        if (const MethodInfo* m = info->FindMethod(method)) {
            m->call(*c, arg);
            return true;
        }
    }
    return false;
}

// --- persistent calls ------------------------------------------------------------------------

void PersistentCall::Call(const MethodArg& dynamicArg) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogWarning("persistent call " + method + ": its target is gone");
        return;
    }
    // A fixed argument wins; only when its kind is None does the signal's own value go through.
    const MethodArg& a = arg.kind == MethodArg::Kind::None ? dynamicArg : arg;
    if (!CallMethod(go, method, a, component))
        Debug::LogError("persistent call: no method " + method + (component.empty() ? "" : " on " + component) + " on " + go->Path());
}

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, ReadContext& ctx) {
    if (!j.is_array()) return false;
    out.clear();
    // Sized in full before anything is deferred: the steps below reach their entry as out[i] when
    // they run. So out and ctx must stay in place, and out must keep its entries, until
    // RunDeferred.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) return false;
        PersistentCall& call = out[i];
        call.method = e["method"].get<std::string>();
        if (e.contains("component") && e["component"].is_string()) call.component = e["component"].get<std::string>();
        Json targetPath = e.contains("target") ? e["target"] : Json("");
        if (e.contains("arg")) {
            const Json& a = e["arg"];
            if (a.is_object() && a.contains("object")) {
                Json objPath = a["object"];
                // The kind is set now and the object later, so an object that cannot be resolved
                // still counts as a fixed, null argument and the signal's value is not used
                // instead.
                call.arg.kind = MethodArg::Kind::Object;
                ctx.Defer([&out, i, objPath, &ctx, where = ctx.where] { out[i].arg.object = ctx.ResolveObject(objPath, where); });
            } else {
                call.arg = MethodArg::FromJson(a);
            }
        }
        // The path and where are captured by value, as the JSON may be gone and ctx.where changed
        // by the time this runs.
        ctx.Defer([&out, i, targetPath, &ctx, where = ctx.where] { out[i].target = ctx.ResolveObject(targetPath, where); });
    }
    return true;
}

}  // namespace engine
