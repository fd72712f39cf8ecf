#pragma once
// The registry of component classes: type name, factory, fields by name and methods by name.
//
// Object descriptions (JSON) set fields by name, Instantiate copies the registered fields from the
// original to the copy (so registered fields are a component's saved state), clicks and messages
// call methods by name. A class registers itself once, in its .cpp:
//
//   ENGINE_REGISTER(Button, Selectable) {
//       type.Field("interactable", &Button::interactable);
//       type.Property("text", &Label::text, &Label::SetText);
//       type.Method("OnClose", &MyPanel::OnClose);          // void(), void(int), void(float),
//   }                                                      // void(std::string), void(GameObject*)
//
// Index: MethodArg; FieldTraits (JSON reading and copying of one value type); TypeInfo;
// TypeBuilder; TypeRegistry; Signal and persistent calls.
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

using Json = nlohmann::json;

// The one argument of a method called by name: none, a whole number, a number, a text or an object.
struct MethodArg {
    enum class Kind { None, Int, Float, Text, Object };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0;
    std::string text;
    Ref<GameObject> object;

    static MethodArg None() { return {}; }
    static MethodArg Int(int v) { MethodArg a; a.kind = Kind::Int; a.intValue = v; a.floatValue = float(v); return a; }
    static MethodArg Float(float v) { MethodArg a; a.kind = Kind::Float; a.floatValue = v; a.intValue = int(v); return a; }
    static MethodArg Text(std::string v) { MethodArg a; a.kind = Kind::Text; a.text = std::move(v); return a; }
    static MethodArg ObjectArg(GameObject* o) { MethodArg a; a.kind = Kind::Object; a.object = o; return a; }

    int AsInt() const;
    float AsFloat() const;
    std::string AsText() const;
    // From a description value: number, text, or {"object": path} resolved by the caller.
    static MethodArg FromJson(const Json& value);
};

// ---------------------------------------------------------------------------------------------
// Reading a field from a description, and copying it from an original to its copy.

// While a description is read, references are collected and resolved once the whole tree exists.
class ReadContext {
public:
    explicit ReadContext(GameObject* root) : root_(root) {}
    GameObject* root() const { return root_; }
    // A path relative to the description's root ("" or "." is the root itself), or an object
    // {"asset": "UIPrefabs/Item"} naming another description. Null and a log line if not found.
    // where names the reference for the log line: a reference resolved after the build keeps its
    // own field's (ctx.where has moved on by then).
    GameObject* ResolveObject(const Json& value) const { return ResolveObject(value, where); }
    GameObject* ResolveObject(const Json& value, const std::string& where) const;
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void RunDeferred();
    // Where the value being read lives, for log lines ("UIPrefabs/MenuUI: Top/Btn Button.onClick").
    std::string where;

private:
    GameObject* root_;
    std::vector<std::function<void()>> deferred_;
};

// While a subtree is copied: original object -> copy. References outside the subtree stay as they are.
// A flat table (open addressing on the original's address): a copy adds one pair per object and
// component and looks up every reference its fields hold.
class CopyMap {
public:
    // Room for count pairs made at once (a copy knows its size before it starts).
    void Reserve(size_t count);
    void Add(const Object* original, Object* copy);
    template <class T> T* Map(T* original) const {
        if (!original) return nullptr;
        const Slot* slot = Find(original);
        return slot ? dynamic_cast<T*>(slot->copy) : original;
    }

private:
    struct Slot {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };
    const Slot* Find(const Object* original) const;
    void Grow();
    std::vector<Slot> slots_;  // a power of two in size, at most half full
    size_t count_ = 0;
};

// A value of the parser's tree a layout file is read from (engine/core/JsonTree.h). A value type
// that reads one directly (ReadTree) needs no parsed value made of it; each such read gives the
// answer Read gives for the value ParseJson makes of the same text.
struct JsonTreeValue;
bool TreeAs(const JsonTreeValue& v, bool& out);
bool TreeAs(const JsonTreeValue& v, int& out);
bool TreeAs(const JsonTreeValue& v, int64_t& out);
bool TreeAs(const JsonTreeValue& v, float& out);
bool TreeAs(const JsonTreeValue& v, double& out);
bool TreeAs(const JsonTreeValue& v, std::string& out);
// An integer number that fits an int, for enums (as FieldTraits<E>::Read takes it).
bool TreeAsWholeInt(const JsonTreeValue& v, int& out);

template <class V, class = void>
struct FieldTraits;  // specialised per value type: Read(json, V&, ctx) -> bool; Copy(src, dst, map);
                     // optionally ReadTree(tree value, V&, ctx) -> bool

template <class V>
concept ReadsTree = requires(const JsonTreeValue& v, V& out, ReadContext& ctx) {
    { FieldTraits<V>::ReadTree(v, out, ctx) } -> std::same_as<bool>;
};

// A plain value is taken only when its JSON type fits (JsonAs): "yes" is no bool, 1e30 no int.
template <class V>
struct PlainFieldTraits {
    static bool Read(const Json& j, V& out, ReadContext&) { return JsonAs(j, out); }
    static bool ReadTree(const JsonTreeValue& v, V& out, ReadContext&) { return TreeAs(v, out); }
    static void Copy(const V& src, V& dst, const CopyMap&) { dst = src; }
};
template <> struct FieldTraits<bool> : PlainFieldTraits<bool> {};
template <> struct FieldTraits<int> : PlainFieldTraits<int> {};
template <> struct FieldTraits<int64_t> : PlainFieldTraits<int64_t> {};
template <> struct FieldTraits<float> : PlainFieldTraits<float> {};
template <> struct FieldTraits<double> : PlainFieldTraits<double> {};
template <> struct FieldTraits<std::string> : PlainFieldTraits<std::string> {};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, ReadContext&) {
        int v = 0;
        if (!j.is_number_integer() || !JsonAs(j, v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static bool ReadTree(const JsonTreeValue& j, E& out, ReadContext&) {
        int v = 0;
        if (!TreeAsWholeInt(j, v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static void Copy(const E& src, E& dst, const CopyMap&) { dst = src; }
};

bool ReadVector2(const Json& j, Vector2& out);
bool ReadVector3(const Json& j, Vector3& out);
bool ReadColor(const Json& j, Color& out);
bool ReadVector2Tree(const JsonTreeValue& j, Vector2& out);
bool ReadVector3Tree(const JsonTreeValue& j, Vector3& out);
bool ReadColorTree(const JsonTreeValue& j, Color& out);
template <> struct FieldTraits<Vector2> {
    static bool Read(const Json& j, Vector2& out, ReadContext&) { return ReadVector2(j, out); }
    static bool ReadTree(const JsonTreeValue& j, Vector2& out, ReadContext&) { return ReadVector2Tree(j, out); }
    static void Copy(const Vector2& s, Vector2& d, const CopyMap&) { d = s; }
};
template <> struct FieldTraits<Vector3> {
    static bool Read(const Json& j, Vector3& out, ReadContext&) { return ReadVector3(j, out); }
    static bool ReadTree(const JsonTreeValue& j, Vector3& out, ReadContext&) { return ReadVector3Tree(j, out); }
    static void Copy(const Vector3& s, Vector3& d, const CopyMap&) { d = s; }
};
template <> struct FieldTraits<Color> {
    static bool Read(const Json& j, Color& out, ReadContext&) { return ReadColor(j, out); }
    static bool ReadTree(const JsonTreeValue& j, Color& out, ReadContext&) { return ReadColorTree(j, out); }
    static void Copy(const Color& s, Color& d, const CopyMap&) { d = s; }
};

template <class V>
struct FieldTraits<std::vector<V>> {
    static bool Read(const Json& j, std::vector<V>& out, ReadContext& ctx) {
        if (!j.is_array()) return false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldTraits<V>::Read(j[i], out[i], ctx)) return false;
        return true;
    }
    static void Copy(const std::vector<V>& s, std::vector<V>& d, const CopyMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(s[i], d[i], m);
    }
};

// References: an object path relative to the description root; for a component type, the first
// component of that type on the object found.
template <class T>
struct FieldTraits<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) { out = nullptr; return true; }
        if (!j.is_string() && !j.is_object()) return false;
        ctx.Defer([&out, j, &ctx, where = ctx.where] {
            GameObject* go = ctx.ResolveObject(j, where);
            if (!go) return;
            if constexpr (std::is_same_v<T, GameObject>) {
                out = go;
            } else {
                T* c = go->GetComponent<T>();
                if (!c) Debug::LogError(where + ": no " + SimpleTypeName(typeid(T)) + " on " + go->Path());
                out = c;
            }
        });
        return true;
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CopyMap& m) { d = m.Map(s.get()); }
};

// ---------------------------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, ReadContext&)> read;
    std::function<void(const Component&, Component&, const CopyMap&)> copy;
    // The same read straight from the parser's tree; empty when the value type has none.
    std::function<bool(Component&, const JsonTreeValue&, ReadContext&)> readTree = {};
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(void);
    bool isTransform = false;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* Base() const;
    // Searched up the base chain.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    // Every field of the chain, base first.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V>
    TypeBuilder& Field(std::string_view name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({std::string(name),
            [member](Component& c, const Json& j, ReadContext& ctx) {
                return FieldTraits<V>::Read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& s, Component& d, const CopyMap& m) {
                FieldTraits<V>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, m);
            }});
        if constexpr (ReadsTree<V>)
            info_.fields.back().readTree = [member](Component& c, const JsonTreeValue& j, ReadContext& ctx) {
                return FieldTraits<V>::ReadTree(j, static_cast<T&>(c).*member, ctx);
            };
        return *this;
    }
    // A value read and written through accessors (a setter that has work to do).
    template <class V, class Getter, class Setter>
    TypeBuilder& Property(std::string_view name, Getter get, Setter set) {
        info_.fields.push_back({std::string(name),
            [set](Component& c, const Json& j, ReadContext& ctx) {
                V v{};
                if (!FieldTraits<V>::Read(j, v, ctx)) return false;
                std::invoke(set, static_cast<T&>(c), v);
                return true;
            },
            [get, set](const Component& s, Component& d, const CopyMap& m) {
                V v{};
                FieldTraits<V>::Copy(std::invoke(get, static_cast<const T&>(s)), v, m);
                std::invoke(set, static_cast<T&>(d), v);
            }});
        if constexpr (ReadsTree<V>)
            info_.fields.back().readTree = [set](Component& c, const JsonTreeValue& j, ReadContext& ctx) {
                V v{};
                if (!FieldTraits<V>::ReadTree(j, v, ctx)) return false;
                std::invoke(set, static_cast<T&>(c), v);
                return true;
            };
        return *this;
    }
    // A description-only setting with no copy (for values that live elsewhere once read).
    TypeBuilder& ReadOnly(std::string_view name, std::function<bool(T&, const Json&, ReadContext&)> read) {
        info_.fields.push_back({std::string(name),
            [read](Component& c, const Json& j, ReadContext& ctx) { return read(static_cast<T&>(c), j, ctx); },
            [](const Component&, Component&, const CopyMap&) {}});
        return *this;
    }
    // Copies state that is not a named field (called after the fields are copied).
    TypeBuilder& CopyExtra(std::function<void(const T&, T&, const CopyMap&)> copy) {
        info_.fields.push_back({"",
            [](Component&, const Json&, ReadContext&) { return false; },
            [copy](const Component& s, Component& d, const CopyMap& m) {
                copy(static_cast<const T&>(s), static_cast<T&>(d), m);
            }});
        return *this;
    }

    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)()) {
        return Add(name, [fn](T& t, const MethodArg&) { (t.*fn)(); });
    }
    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)(int)) {
        return Add(name, [fn](T& t, const MethodArg& a) { (t.*fn)(a.AsInt()); });
    }
    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)(bool)) {
        return Add(name, [fn](T& t, const MethodArg& a) { (t.*fn)(a.AsInt() != 0); });
    }
    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)(float)) {
        return Add(name, [fn](T& t, const MethodArg& a) { (t.*fn)(a.AsFloat()); });
    }
    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)(std::string)) {
        return Add(name, [fn](T& t, const MethodArg& a) { (t.*fn)(a.AsText()); });
    }
    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)(const std::string&)) {
        return Add(name, [fn](T& t, const MethodArg& a) { (t.*fn)(a.AsText()); });
    }
    template <class C> TypeBuilder& Method(std::string_view name, void (C::*fn)(GameObject*)) {
        return Add(name, [fn](T& t, const MethodArg& a) { (t.*fn)(a.object.get()); });
    }
    TypeBuilder& Method(std::string_view name, std::function<void(T&, const MethodArg&)> fn) { return Add(name, std::move(fn)); }

private:
    TypeBuilder& Add(std::string_view name, std::function<void(T&, const MethodArg&)> fn) {
        info_.methods.push_back({std::string(name), [fn = std::move(fn)](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a); }});
        return *this;
    }
    TypeInfo& info_;
};

class TypeRegistry {
public:
    // Runs once per type at start-up: kept with the other start-up code (cold), not beside the
    // type's own code, so that start-up maps few of the program's pages.
    template <class T, class Base>
    [[gnu::cold]] static bool Register(std::string_view name, void (*describe)(TypeBuilder<T>&)) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Add(name, typeid(T), typeid(Base));
        info.isTransform = std::is_base_of_v<Transform, T>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.factory = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(info);
        if (describe) describe(builder);
        return true;
    }
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Of(const std::type_index& type);
    static const TypeInfo* Of(const Component& c) { return Of(typeid(c)); }

private:
    static TypeInfo& Add(std::string_view name, std::type_index type, std::type_index base);
};

// Calls a method by name on the first component of go whose type has it. False if none does.
bool CallMethod(GameObject* go, std::string_view method, const MethodArg& arg, std::string_view componentType = {});
bool CallMethod(Component* c, std::string_view method, const MethodArg& arg);

#define ENGINE_REGISTER_IMPL(T, Base, line)                                                                  \
    [[gnu::cold]] static void engine_describe_##line(::engine::TypeBuilder<T>& type);                       \
    [[maybe_unused]] static const bool engine_registered_##line =                                           \
        ::engine::TypeRegistry::Register<T, Base>(#T, &engine_describe_##line);                              \
    [[gnu::cold]] static void engine_describe_##line([[maybe_unused]] ::engine::TypeBuilder<T>& type)
#define ENGINE_REGISTER_EXPAND(T, Base, line) ENGINE_REGISTER_IMPL(T, Base, line)
// Registers class T (derived from Base) under its own name; the block describes its fields and methods.
#define ENGINE_REGISTER(T, Base) ENGINE_REGISTER_EXPAND(T, Base, __LINE__)

// ---------------------------------------------------------------------------------------------
// Signals: listeners added in code, plus persistent calls set in a description (target object,
// optional component type, method name, fixed argument). A persistent call with no fixed argument
// receives the signal's value when the signal carries one (a toggle's state, a slider's value).

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MethodArg arg;
    void Call(const MethodArg& dynamicArg) const;
};

namespace detail {
inline MethodArg ToArg() { return {}; }
inline MethodArg ToArg(bool v) { return MethodArg::Int(v ? 1 : 0); }
inline MethodArg ToArg(int v) { return MethodArg::Int(v); }
inline MethodArg ToArg(float v) { return MethodArg::Float(v); }
inline MethodArg ToArg(const std::string& v) { return MethodArg::Text(v); }
template <class V> MethodArg ToArg(const V&) { return {}; }
template <class... A> MethodArg ToArgs(const A&... a) {
    if constexpr (sizeof...(A) == 1) return ToArg(a...);
    else return {};
}
}  // namespace detail

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;
    // The listener's id for RemoveListener; an empty listener is not kept and gets 0.
    int AddListener(Fn fn) {
        if (!fn) return 0;
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    // False when no listener has that id.
    bool RemoveListener(int id) {
        return std::erase_if(listeners_, [id](auto& l) { return l.first == id; }) > 0;
    }
    // Removes the listeners added in code; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return int(listeners_.size()); }

    void Invoke(Args... args) const {
        // Both lists are copied before the first call: a call may add or remove calls. The usual
        // signal, one listener in code and nothing persistent, copies its listener alone.
        if (persistent_.empty() && listeners_.size() <= 1) {
            if (listeners_.empty()) return;
            Fn only = listeners_.front().second;
            only(args...);
            return;
        }
        auto persistent = persistent_;
        auto listeners = listeners_;
        MethodArg dynamic = detail::ToArgs(args...);
        for (auto& call : persistent) call.Call(dynamic);
        for (auto& [id, fn] : listeners) fn(args...);
    }

    std::vector<PersistentCall>& persistent() { return persistent_; }
    const std::vector<PersistentCall>& persistent() const { return persistent_; }

private:
    std::vector<PersistentCall> persistent_;
    std::vector<std::pair<int, Fn>> listeners_;
    int nextId_ = 1;
};

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, ReadContext& ctx);

template <class... Args>
struct FieldTraits<Signal<Args...>> {
    static bool Read(const Json& j, Signal<Args...>& out, ReadContext& ctx) { return ReadPersistentCalls(j, out.persistent(), ctx); }
    static void Copy(const Signal<Args...>& s, Signal<Args...>& d, const CopyMap& m) {
        d.persistent() = s.persistent();
        for (auto& call : d.persistent()) {
            call.target = m.Map(call.target.get());
            call.arg.object = m.Map(call.arg.object.get());
        }
    }
};

}  // namespace engine
