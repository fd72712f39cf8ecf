#include "engine/core/Assets.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/JsonInput.h"
#include "engine/core/JsonTree.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

std::map<std::string, Ref<GameObject>>& Cache() {
    static std::map<std::string, Ref<GameObject>> cache;
    return cache;
}

ENGINE_ON_RESET(EngineAssets) { Cache().clear(); }

// A description as a parsed value.
struct ValueDesc {
    const nlohmann::json& j;

    bool IsObject() const { return j.is_object(); }
    bool Has(std::string_view key) const { return j.contains(key); }
    // The value at key when it fits T; else def, logged (with where built only then) unless absent.
    template <class T, class Where>
    T Get(std::string_view key, T def, const Where& where) const {
        if (!j.is_object()) return def;
        auto it = j.find(key);
        if (it == j.end()) return def;
        T out{};
        if (JsonAs(*it, out)) return out;
        return JsonGet(j, key, std::move(def), where());
    }
    // The value at key when it is an object.
    std::optional<ValueDesc> Object(std::string_view key) const {
        auto it = j.find(key);
        if (it == j.end() || !it->is_object()) return std::nullopt;
        return ValueDesc{*it};
    }
    // How many items the array at key holds (0 when it is no array).
    size_t CountIn(std::string_view key) const {
        auto it = j.find(key);
        return it == j.end() || !it->is_array() ? 0 : it->size();
    }
    // Each item of the array at key (nothing when it is no array).
    template <class Fn>
    void EachIn(std::string_view key, Fn&& fn) const {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) return;
        for (auto& item : *it) fn(ValueDesc{item});
    }
    // Each field, in key order; of a key given twice the last value. fn(key, tree value or null,
    // the parsed value).
    template <class Fn>
    void EachField(Fn&& fn) const {
        for (auto& [key, value] : j.items())
            fn(std::string_view(key), static_cast<const JsonTreeValue*>(nullptr), [&]() -> const nlohmann::json& { return value; });
    }
};

// The values fields are read into, one field after the other, one per kind (an array of
// numbers, a text, anything else), so that the room each needs is made once per description.
struct FieldScratch {
    nlohmann::json array, text, other;
    nlohmann::json& For(simdjson::dom::element e) {
        switch (e.type()) {
            case simdjson::dom::element_type::ARRAY: return array;
            case simdjson::dom::element_type::STRING: return text;
            default: return other;
        }
    }
};

// A description read straight from the parser's tree: the same answers as ValueDesc gives for
// the value ParseJson makes of the same text, with no whole value made. Only the values read
// (a field, a name) become parsed values, one at a time.
struct TreeDesc {
    simdjson::dom::element e;
    FieldScratch* scratch;

    // The value at key, the last one when the key is given twice (as a parsed value keeps it).
    // A node is asked for several keys: its fields are gathered on the first question, when they
    // are few, and each question after reads those.
    bool Find(std::string_view key, simdjson::dom::element& out) const {
        if (gathered_ < 0) Gather();
        if (gathered_ > int(few_.size())) return FindInTree(key, out);
        for (int i = gathered_ - 1; i >= 0; --i)
            if (few_[size_t(i)].first == key) {
                out = few_[size_t(i)].second;
                return true;
            }
        return false;
    }
    bool FindInTree(std::string_view key, simdjson::dom::element& out) const { return JsonTreeField(e, key, out); }
    void Gather() const {
        gathered_ = 0;
        simdjson::dom::object object;
        if (e.get(object) != simdjson::SUCCESS) return;
        for (simdjson::dom::key_value_pair field : object) {
            if (gathered_ < int(few_.size())) few_[size_t(gathered_)] = {field.key, field.value};
            if (++gathered_ > int(few_.size())) return;  // more than few: each question walks the tree
        }
    }
    mutable std::array<std::pair<std::string_view, simdjson::dom::element>, 8> few_;
    mutable int gathered_ = -1;  // fields gathered; -1 before the first question, more than few_ holds when many
    bool IsObject() const { return e.is_object(); }
    bool Has(std::string_view key) const {
        simdjson::dom::element v;
        return Find(key, v);
    }
    template <class T, class Where>
    T Get(std::string_view key, T def, const Where& where) const {
        simdjson::dom::element v;
        if (!Find(key, v)) return def;
        // A text or a flag of the wanted type is taken as it stands (as JsonAs takes it).
        if constexpr (std::is_same_v<T, std::string>) {
            std::string_view text;
            if (v.get(text) == simdjson::SUCCESS) return std::string(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            bool flag = false;
            if (v.get(flag) == simdjson::SUCCESS) return flag;
        }
        const nlohmann::json value = JsonFromTree(v);
        T out{};
        if (JsonAs(value, out)) return out;
        detail::LogJsonTypeMismatch(where(), key, JsonTypeName(value), detail::WantedJsonType<T>());
        return def;
    }
    std::optional<TreeDesc> Object(std::string_view key) const {
        simdjson::dom::element v;
        if (!Find(key, v) || !v.is_object()) return std::nullopt;
        return TreeDesc{v, scratch};
    }
    size_t CountIn(std::string_view key) const {
        simdjson::dom::element v;
        simdjson::dom::array array;
        // The tape's count saturates for huge arrays; it is only a hint for the room made.
        return Find(key, v) && v.get(array) == simdjson::SUCCESS ? std::min<size_t>(array.size(), 4096) : 0;
    }
    template <class Fn>
    void EachIn(std::string_view key, Fn&& fn) const {
        simdjson::dom::element v;
        simdjson::dom::array array;
        if (!Find(key, v) || v.get(array) != simdjson::SUCCESS) return;
        for (simdjson::dom::element item : array) fn(TreeDesc{item, scratch});
    }
    template <class Fn>
    void EachField(Fn&& fn) const {
        simdjson::dom::object object;
        if (e.get(object) != simdjson::SUCCESS) return;
        using Field = std::pair<std::string_view, simdjson::dom::element>;
        // A description's object has a handful of fields: they are sorted on the stack.
        std::array<Field, 16> few;
        std::vector<Field> many;
        size_t n = 0;
        for (simdjson::dom::key_value_pair field : object) {
            if (n < few.size()) {
                few[n++] = {field.key, field.value};
                continue;
            }
            if (many.empty()) many.assign(few.begin(), few.end());
            many.emplace_back(field.key, field.value);
        }
        Field* first = many.empty() ? few.data() : many.data();
        Field* last = many.empty() ? few.data() + n : many.data() + many.size();
        // Sorted in place, keys given twice kept in text order: a handful of fields, no buffer.
        for (Field* f = first + 1; f < last; ++f)
            for (Field* g = f; g != first && g[0].first < g[-1].first; --g) std::swap(g[0], g[-1]);
        for (Field* f = first; f != last; ++f) {
            if (f + 1 != last && f[1].first == f->first) continue;  // a later value stands
            const simdjson::dom::element value = f->second;
            const JsonTreeValue tree{value};
            fn(f->first, &tree, [value, this]() -> const nlohmann::json& {
                nlohmann::json& out = scratch->For(value);
                JsonFromTree(value, out);
                return out;
            });
        }
    }
};

// Each type's fields in the two orders they are visited in, made once per type:
//   named   the fields TypeInfo::FindField finds by name: this type's own before its bases', each
//           type's in their order, so that the first of a name stands (a description's reads);
//   copied  every field, its bases' first, as TypeInfo::ForEachField visits them (a copy's).
struct FieldTable {
    std::vector<std::pair<std::string_view, const FieldInfo*>> named;
    std::vector<const FieldInfo*> copied;

    const FieldInfo* Named(std::string_view name) const {
        for (const auto& [fieldName, field] : named)
            if (fieldName == name) return field;
        return nullptr;
    }
};

// A description gives a type's fields one after the other, so the last type's table is at hand.
const FieldTable& FieldsOf(const TypeInfo& type) {
    thread_local std::unordered_map<const TypeInfo*, FieldTable> byType;
    thread_local const TypeInfo* lastType = nullptr;
    thread_local const FieldTable* last = nullptr;
    if (lastType == &type) return *last;
    auto [it, added] = byType.try_emplace(&type);
    if (added) {
        FieldTable& table = it->second;
        for (const TypeInfo* t = &type; t; t = t->Base())
            for (const FieldInfo& f : t->fields)
                if (!f.name.empty()) table.named.emplace_back(f.name, &f);
        type.ForEachField([&](const FieldInfo& f) { table.copied.push_back(&f); });
    }
    lastType = &type;
    last = &it->second;
    return *last;
}

// Where a node of a description lies, for log lines and the reads' ctx.where ("UIPrefabs/MenuUI:
// Top/Btn"): made into text only when a line or a read needs it, so that no node's path is made
// just in case, nor composed from its whole chain of objects.
struct NodePath {
    const std::string& where;          // the description
    const NodePath* parent = nullptr;  // the parent node's, below the root
    std::string above;                 // at the root: the path of the object it is built under, with "/"
    std::string_view name;

    // Made on the first question from the parent's, which is kept too: a node's components and
    // children ask in turn.
    const std::string& Text() const {
        if (!made_) {
            if (parent) text_.append(parent->Text()).append("/");
            else text_.append(where).append(": ").append(above);
            text_.append(name);
            made_ = true;
        }
        return text_;
    }
    void AppendTo(std::string& out) const { out.append(Text()); }

    mutable std::string text_ = {};
    mutable bool made_ = false;
};

// Sets the component's fields from the description's; valueOf gives each field's parsed value.
template <class Desc>
void ReadFields(Component& c, const TypeInfo& info, const Desc& desc, ReadContext& ctx, const NodePath& at) {
    size_t prefix = std::string::npos;  // ctx.where's length without the key, once set for this component
    const FieldTable& fields = FieldsOf(info);
    desc.EachField([&](std::string_view key, const JsonTreeValue* tree, auto&& valueOf) {
        if (key == "type" || key == "enabled") return;
        const FieldInfo* field = fields.Named(key);
        if (!field) {
            Debug::LogError(at.Text() + ": " + info.name + " has no field \"" + std::string(key) + "\"");
            return;
        }
        // In place: the text keeps its room, and the component's part of it, from one field to the next.
        if (prefix == std::string::npos) {
            ctx.where.clear();
            at.AppendTo(ctx.where);
            ctx.where.append(" ").append(info.name).append(".");
            prefix = ctx.where.size();
        }
        ctx.where.resize(prefix);
        ctx.where.append(key);
        bool read = false;
        try {
            // Straight from the parser's tree where the value type reads it; else its parsed value.
            read = tree && field->readTree ? field->readTree(c, *tree, ctx) : field->read(c, valueOf(), ctx);
        } catch (const std::exception&) {
            // A setter that refuses the value is a bad value like any other; the object still loads.
        }
        if (!read) {
            const auto& value = valueOf();
            Debug::LogError(ctx.where + ": cannot read a value of type " + JsonTypeName(value) + ": " + JsonForLog(value));
        }
    });
}

// A new object that stays inactive while it is filled in, so no hook runs on a half-built tree;
// its transform is the one given (null: a plain one).
GameObject* NewInactiveObject(const std::string& name, Scene* scene, Transform* parent, std::unique_ptr<Transform> transform) {
    auto& world = World::Get();
    GameObject* go = GameObject::Create(name, parent, std::move(transform));
    go->SetActive(false);
    if (!parent && scene != world.activeScene()) world.AttachRoot(world.Detach(go), scene);
    return go;
}

void CopyFields(const TypeInfo& type, const Component& from, Component& to, const CopyMap& map) {
    for (const FieldInfo* f : FieldsOf(type).copied) f->copy(from, to, map);
}

// A component of the copy whose fields are copied once the whole tree exists.
struct CopiedComponent {
    const Component* original;
    Component* copy;
    const TypeInfo* type;
};

// A new transform of type's class for an object about to be made; null for a plain one, or one
// that cannot be made (the object then keeps its plain transform, as AddComponent would).
std::unique_ptr<Transform> NewTransform(const TypeInfo* type) {
    if (!type || !type->isTransform || !type->factory || type->type == typeid(Transform)) return nullptr;
    return std::unique_ptr<Transform>(static_cast<Transform*>(type->factory().release()));
}
std::unique_ptr<Transform> NewTransformLike(const Transform& t) {
    return typeid(t) == typeid(Transform) ? nullptr : NewTransform(TypeRegistry::Of(t));
}

// The copy is made with its original's transform type.
void CopyInto(const GameObject* original, GameObject* copy, CopyMap& map, std::vector<CopiedComponent>& pairs) {
    map.Add(original, copy);
    const Transform* ot = original->transform();
    const TypeInfo* tt = TypeRegistry::Of(*ot);
    map.Add(ot, copy->transform());
    // The placement at once, while the copy has no children: each child is then made in its
    // parent's final rect. (A placement refers to no object, so the map need not be whole yet.)
    if (tt && !copy->transform()->CopyPlacementOf(*ot)) CopyFields(*tt, *ot, *copy->transform(), map);
    auto& comps = original->components();
    copy->Reserve(comps.size(), original->children().size());
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component* oc = comps[i].get();
        const TypeInfo* ti = TypeRegistry::Of(*oc);
        if (!ti || !ti->factory) {
            Debug::LogError("Instantiate: " + oc->TypeName() + " on " + original->Path() + " is not registered and is not copied");
            continue;
        }
        auto nc = ti->factory();
        nc->SetEnabled(oc->enabled());
        Component* raw = copy->AddComponent(std::move(nc));
        map.Add(oc, raw);
        pairs.push_back({oc, raw, ti});
    }
    for (auto& child : original->children()) {
        const Transform* ct = child->transform();
        GameObject* cc = GameObject::Create(child->name(), copy->transform(), NewTransformLike(*ct));
        cc->SetActive(child->activeSelf());  // under an inactive root: no hooks
        CopyInto(child.get(), cc, map, pairs);
    }
}

// The original-to-copy pairs a copy of go makes: each object and each of its components.
size_t PairsBelow(const GameObject* go) {
    size_t pairs = 1 + go->components().size();
    for (auto& child : go->children()) pairs += PairsBelow(child.get());
    return pairs;
}

// Copies original under parent in scene. The root comes back inactive; the caller sets its state.
GameObject* CopyTree(const GameObject* original, Scene* scene, Transform* parent) {
    const Transform* ot = original->transform();
    GameObject* root = NewInactiveObject(original->name(), scene, parent, NewTransformLike(*ot));
    CopyMap map;
    map.Reserve(PairsBelow(original));
    std::vector<CopiedComponent> pairs;
    CopyInto(original, root, map, pairs);
    for (auto& [src, dst, type] : pairs) CopyFields(*type, *src, *dst, map);
    return root;
}

// Builds one node under parent (the root: parent may be anything). Returns the node inactive and
// sets wantActive to the state the description asks for. parentPath is the parent node's (null
// for the root).
template <class Desc>
GameObject* BuildNode(const Desc& d, Scene* scene, Transform* parent, ReadContext*& ctx,
                      std::unique_ptr<ReadContext>& ownedCtx, const std::string& where, const NodePath* parentPath,
                      bool& wantActive) {
    if (!d.IsObject()) {
        Debug::LogError(where + ": an object description must be a JSON object");
        return nullptr;
    }
    GameObject* go = nullptr;
    // Before the object exists its path is the parent's; the key names the rest.
    auto here = [&] {
        if (!parent) return where + ": (new object)";
        return (parentPath ? parentPath->Text() : where + ": " + parent->gameObject()->Path()) + "/(new object)";
    };
    wantActive = d.Get("active", true, here);
    const auto td = d.Object("transform");
    NodePath path{where, parentPath};
    if (!parentPath && parent) path.above = parent->gameObject()->Path() + "/";
    // The type the transform names, when it can be made (else logged); null when it names none.
    auto transformType = [&]() -> const TypeInfo* {
        if (!td || !td->Has("type")) return nullptr;
        std::string tname = td->Get("type", std::string(), [&] { return path.Text() + " transform"; });
        const TypeInfo* ti = TypeRegistry::Find(tname);
        if (ti && ti->isTransform && ti->factory) return ti;
        Debug::LogError(path.Text() + ": unknown transform type \"" + tname + "\"");
        return nullptr;
    };
    std::string name;
    if (d.Has("prefab")) {
        std::string prefab = d.Get("prefab", std::string(), here);
        GameObject* asset = Assets::Load(prefab);
        if (!asset) {
            Debug::LogError(where + ": prefab \"" + prefab + "\" not found");
            return nullptr;
        }
        go = CopyTree(asset, scene, parent);
        if (d.Has("name")) go->SetName(d.Get("name", asset->name(), here));
        if (!d.Has("active")) wantActive = asset->activeSelf();
        path.name = go->name();
        if (const TypeInfo* ti = transformType(); ti && ti->name != go->transform()->TypeName()) go->AddComponent(ti->factory());
    } else {
        // Made with the transform the description names, rather than a plain one replaced.
        name = d.Get("name", std::string("GameObject"), here);
        path.name = name;
        go = NewInactiveObject(name, scene, parent, NewTransform(transformType()));
    }
    if (!ctx) {
        ownedCtx = std::make_unique<ReadContext>(go);
        ctx = ownedCtx.get();
    }

    if (td)
        if (const TypeInfo* ti = TypeRegistry::Of(*go->transform())) ReadFields(*go->transform(), *ti, *td, *ctx, path);
    go->Reserve(go->components().size() + d.CountIn("components"), go->children().size() + d.CountIn("children"));
    d.EachIn("components", [&](const Desc& cd) {
        std::string type = cd.IsObject() ? cd.Get("type", std::string(), [&] { return path.Text(); }) : "";
        const TypeInfo* ti = TypeRegistry::Find(type);
        if (!ti || !ti->factory || ti->isTransform) {
            Debug::LogError(path.Text() + ": unknown component type \"" + type + "\"");
            return;
        }
        auto c = ti->factory();
        c->SetEnabled(cd.Get("enabled", true, [&] { return path.Text() + " " + type; }));
        Component* raw = go->AddComponent(std::move(c));
        ReadFields(*raw, *ti, cd, *ctx, path);
    });
    d.EachIn("children", [&](const Desc& child) {
        bool childActive = true;
        // Children live under this still-inactive node: setting their state runs no hooks.
        if (GameObject* c = BuildNode(child, scene, go->transform(), ctx, ownedCtx, where, &path, childActive))
            c->SetActive(childActive);
    });
    return go;
}

template <class Desc>
GameObject* BuildFrom(const Desc& description, Scene* scene, Transform* parent, const std::string& where) {
    ReadContext* ctx = nullptr;
    std::unique_ptr<ReadContext> owned;
    bool active = true;
    GameObject* root = BuildNode(description, scene, parent, ctx, owned, where, nullptr, active);
    if (!root) return nullptr;
    if (ctx) ctx->RunDeferred();
    root->SetActive(active);  // runs the hooks when that makes it active in a loaded scene
    return root;
}

}  // namespace

GameObject* Assets::Build(const nlohmann::json& description, Scene* scene, Transform* parent, const std::string& where) {
    return BuildFrom(ValueDesc{description}, scene, parent, where);
}
GameObject* Assets::FromJson(const nlohmann::json& description, const std::string& where) {
    return Build(description, World::Get().assetScene(), nullptr, where);
}

GameObject* Assets::Load(const std::string& resourceName) {
    auto& cache = Cache();
    if (auto it = cache.find(resourceName); it != cache.end()) {
        if (auto* go = it->second.get()) return go;
        cache.erase(it);
    }
    // The descriptions being built, outermost first: one that places itself, directly or through
    // others, would never end.
    static std::vector<std::string> loading;
    if (std::find(loading.begin(), loading.end(), resourceName) != loading.end()) {
        std::string chain;
        for (auto it = std::find(loading.begin(), loading.end(), resourceName); it != loading.end(); ++it)
            chain += "\"" + *it + "\" -> ";
        Debug::LogError("Assets.Load: \"" + resourceName + "\" places itself (" + chain + "\"" + resourceName +
                        "\"); the copy that closes the circle is left out");
        return nullptr;
    }
    loading.push_back(resourceName);
    struct Pop {
        ~Pop() { loading.pop_back(); }
    } pop;
    // The cached bytes themselves, read in place: the cache keeps room after each file.
    const std::shared_ptr<const std::string> bytes = Resources::LoadShared(resourceName);
    if (!bytes) {
        Debug::LogError("Assets.Load: no description at \"" + resourceName + "\"");
        return nullptr;
    }
    const std::string_view text = Resources::WithoutByteOrderMark(*bytes);
    const size_t readable = bytes->capacity() - size_t(text.data() - bytes->data());
    // Built from the parser's tree where it takes the text (no whole value is made), else from the
    // value ParseJson gives, which also says why text is refused. A description may place others,
    // each parsed while this one is built, so each load has a parser of its own; its room goes
    // with it.
    GameObject* asset = nullptr;
    simdjson::dom::parser parser;
    simdjson::dom::element tree;
    if (TryParseJsonTree(parser, text, tree, readable)) {
        FieldScratch scratch;
        asset = BuildFrom(TreeDesc{tree, &scratch}, World::Get().assetScene(), nullptr, resourceName);
    } else {
        auto j = ParseJson(text, "Assets.Load: \"" + resourceName + "\"");
        if (j.is_discarded()) return nullptr;
        asset = FromJson(j, resourceName);
    }
    if (asset) cache[resourceName] = asset;
    return asset;
}

void Assets::Unload(const std::string& resourceName) {
    auto& cache = Cache();
    if (auto it = cache.find(resourceName); it != cache.end()) {
        if (auto* go = it->second.get()) Object::DestroyImmediate(go);
        cache.erase(it);
    }
}

void Assets::Clear() {
    for (auto& [name, ref] : Cache())
        if (auto* go = ref.get()) Object::DestroyImmediate(go);
    Cache().clear();
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("Instantiate: the original is null");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : World::Get().activeScene();
    GameObject* copy = CopyTree(original, scene, parent);
    if (worldPositionStays) {
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    copy->SetActive(original->activeSelf());
    return copy;
}

Component* detail::InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("Instantiate: the original is null");
        return nullptr;
    }
    const GameObject* src = original->gameObject();
    GameObject* copy = Instantiate(src, parent, worldPositionStays);
    if (!copy) return nullptr;
    // Same component index on the copy (unregistered components are skipped, so match by type order).
    auto& oc = src->components();
    size_t sameTypeIndex = 0;
    for (auto& c : oc) {
        if (c.get() == original) break;
        if (typeid(*c) == typeid(*original)) ++sameTypeIndex;
    }
    for (auto& c : copy->components())
        if (typeid(*c) == typeid(*original) && sameTypeIndex-- == 0) return c.get();
    return nullptr;
}

}  // namespace engine
