#include "engine/core/Assets.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/JsonInput.h"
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

void ReadFields(Component& c, const TypeInfo& info, const nlohmann::json& desc, ReadContext& ctx, const std::string& where) {
    for (auto& [key, value] : desc.items()) {
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* field = info.FindField(key);
        if (!field) {
            Debug::LogError(where + ": " + info.name + " has no field \"" + key + "\"");
            continue;
        }
        // In place: the text keeps its room from one field to the next.
        ctx.where.assign(where).append(" ").append(info.name).append(".").append(key);
        bool read = false;
        try {
            read = field->read(c, value, ctx);
        } catch (const std::exception&) {
            // A setter that refuses the value is a bad value like any other; the object still loads.
        }
        if (!read) Debug::LogError(ctx.where + ": cannot read a value of type " + JsonTypeName(value) + ": " + JsonForLog(value));
    }
}

// JsonGet with the text naming where built only for the log line of a value that does not fit.
template <class T, class Where>
T Get(const nlohmann::json& object, std::string_view key, T def, const Where& where) {
    if (!object.is_object()) return def;
    auto it = object.find(key);
    if (it == object.end()) return def;
    T out{};
    if (JsonAs(*it, out)) return out;
    return JsonGet(object, key, std::move(def), where());
}

// A new object that stays inactive while it is filled in, so no hook runs on a half-built tree.
GameObject* NewInactiveObject(const std::string& name, Scene* scene, Transform* parent) {
    auto& world = World::Get();
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    if (!parent && scene != world.activeScene()) world.AttachRoot(world.Detach(go), scene);
    return go;
}

void CopyInto(const GameObject* original, GameObject* copy, CopyMap& map,
              std::vector<std::pair<const Component*, Component*>>& pairs) {
    map.Add(original, copy);
    const Transform* ot = original->transform();
    if (typeid(*ot) != typeid(Transform))
        if (const TypeInfo* ti = TypeRegistry::Of(*ot); ti && ti->factory) copy->AddComponent(ti->factory());
    map.Add(ot, copy->transform());
    // The placement at once, while the copy has no children: a rect's setters then have no subtree
    // to bring along, and each child is made in its parent's final rect. (A placement refers to no
    // object, so the map need not be whole yet.)
    if (const TypeInfo* ti = TypeRegistry::Of(*ot))
        ti->ForEachField([&](const FieldInfo& f) { f.copy(*ot, *copy->transform(), map); });
    auto& comps = original->components();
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
        pairs.emplace_back(oc, raw);
    }
    for (auto& child : original->children()) {
        GameObject* cc = GameObject::Create(child->name(), copy->transform());
        cc->SetActive(child->activeSelf());  // under an inactive root: no hooks
        CopyInto(child.get(), cc, map, pairs);
    }
}

// Copies original under parent in scene. The root comes back inactive; the caller sets its state.
GameObject* CopyTree(const GameObject* original, Scene* scene, Transform* parent) {
    GameObject* root = NewInactiveObject(original->name(), scene, parent);
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CopyInto(original, root, map, pairs);
    for (auto& [src, dst] : pairs)
        if (const TypeInfo* ti = TypeRegistry::Of(*src))
            ti->ForEachField([&](const FieldInfo& f) { f.copy(*src, *dst, map); });
    return root;
}

// Builds one node under parent (the root: parent may be anything). Returns the node inactive and
// sets wantActive to the state the description asks for. parentPath is the parent's Path() (null
// for the root: found here), so that no node's path is composed from its whole chain.
GameObject* BuildNode(const nlohmann::json& d, Scene* scene, Transform* parent, ReadContext*& ctx,
                      std::unique_ptr<ReadContext>& ownedCtx, const std::string& where, const std::string* parentPath,
                      bool& wantActive) {
    if (!d.is_object()) {
        Debug::LogError(where + ": an object description must be a JSON object");
        return nullptr;
    }
    GameObject* go = nullptr;
    // Before the object exists its path is the parent's; the key names the rest.
    auto here = [&] {
        if (!parent) return where + ": (new object)";
        return where + ": " + (parentPath ? *parentPath : parent->gameObject()->Path()) + "/(new object)";
    };
    wantActive = Get(d, "active", true, here);
    if (d.contains("prefab")) {
        std::string prefab = Get(d, "prefab", std::string(), here);
        GameObject* asset = Assets::Load(prefab);
        if (!asset) {
            Debug::LogError(where + ": prefab \"" + prefab + "\" not found");
            return nullptr;
        }
        go = CopyTree(asset, scene, parent);
        if (d.contains("name")) go->SetName(Get(d, "name", asset->name(), here));
        if (!d.contains("active")) wantActive = asset->activeSelf();
    } else {
        go = NewInactiveObject(Get(d, "name", std::string("GameObject"), here), scene, parent);
    }
    if (!ctx) {
        ownedCtx = std::make_unique<ReadContext>(go);
        ctx = ownedCtx.get();
    }
    const std::string objectPath = parentPath ? *parentPath + "/" + go->name() : go->Path();
    const std::string path = where + ": " + objectPath;

    if (d.contains("transform") && d["transform"].is_object()) {
        auto& td = d["transform"];
        if (td.contains("type")) {
            std::string tname = Get(td, "type", std::string(), [&] { return path + " transform"; });
            const TypeInfo* ti = TypeRegistry::Find(tname);
            if (!ti || !ti->isTransform || !ti->factory) Debug::LogError(path + ": unknown transform type \"" + tname + "\"");
            else if (tname != go->transform()->TypeName()) go->AddComponent(ti->factory());
        }
        if (const TypeInfo* ti = TypeRegistry::Of(*go->transform())) ReadFields(*go->transform(), *ti, td, *ctx, path);
    }
    if (d.contains("components") && d["components"].is_array()) {
        for (auto& cd : d["components"]) {
            std::string type = cd.is_object() ? Get(cd, "type", std::string(), [&] { return path; }) : "";
            const TypeInfo* ti = TypeRegistry::Find(type);
            if (!ti || !ti->factory || ti->isTransform) {
                Debug::LogError(path + ": unknown component type \"" + type + "\"");
                continue;
            }
            auto c = ti->factory();
            c->SetEnabled(Get(cd, "enabled", true, [&] { return path + " " + type; }));
            Component* raw = go->AddComponent(std::move(c));
            ReadFields(*raw, *ti, cd, *ctx, path);
        }
    }
    if (d.contains("children") && d["children"].is_array()) {
        for (auto& child : d["children"]) {
            bool childActive = true;
            // Children live under this still-inactive node: setting their state runs no hooks.
            if (GameObject* c = BuildNode(child, scene, go->transform(), ctx, ownedCtx, where, &objectPath, childActive))
                c->SetActive(childActive);
        }
    }
    return go;
}

}  // namespace

GameObject* Assets::Build(const nlohmann::json& description, Scene* scene, Transform* parent, const std::string& where) {
    ReadContext* ctx = nullptr;
    std::unique_ptr<ReadContext> owned;
    bool active = true;
    GameObject* root = BuildNode(description, scene, parent, ctx, owned, where, nullptr, active);
    if (!root) return nullptr;
    if (ctx) ctx->RunDeferred();
    root->SetActive(active);  // runs the hooks when that makes it active in a loaded scene
    return root;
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
    auto text = Resources::LoadText(resourceName);
    if (!text) {
        Debug::LogError("Assets.Load: no description at \"" + resourceName + "\"");
        return nullptr;
    }
    auto j = ParseJson(*text, "Assets.Load: \"" + resourceName + "\"");
    if (j.is_discarded()) return nullptr;
    GameObject* asset = FromJson(j, resourceName);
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
