#include "engine/core/GameObject.h"

#include "engine/core/SceneVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A plain transform as made, whose placement a transform made with its final type takes, as it
// would from the plain one it replaces.
const Transform& PlainPlacement() {
    static const Transform* const plain = new Transform();
    return *plain;
}
}  // namespace

GameObject::GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), subtreeChanged_(SceneVersion::Epoch()), scene_(scene) {
    std::unique_ptr<Transform> t = transform ? std::move(transform) : std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.reserve(2);  // the transform and, nearly always, one more
    components_.push_back(std::move(t));
    if (scene_ && scene_->IsLive()) {
        World::Get().Register(this);
        World::Get().Register(transform_);
    }
}

GameObject::~GameObject() {
    // Children first, then components; each unregisters itself from the world lists.
    children_.clear();
    components_.clear();
    World::Get().Unregister(this);
}

void GameObject::LinkParent(GameObject* up) {
    parent_ = up;
    transform_->up_ = up ? up->transform_ : nullptr;
}

GameObject* GameObject::Create(std::string name, Transform* parent) { return Create(std::move(name), parent, nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto& world = World::Get();
    Scene* scene = parent ? parent->gameObject()->scene() : world.activeScene();
    const bool own = transform != nullptr;
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene, std::move(transform)));
    GameObject* raw = go.get();
    if (parent) {
        raw->LinkParent(parent->gameObject());
        parent->gameObject()->children_.push_back(std::move(go));
        raw->MarkStructure();
    } else {
        world.AttachRoot(std::move(go), scene);
    }
    if (own) raw->transform_->CopyPlacementFrom(PlainPlacement());
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& world = World::Get();
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto slash = nameOrPath.find('/');
        auto rootName = nameOrPath.substr(0, slash);
        auto rest = nameOrPath.substr(slash + 1);
        for (Scene* s : world.LiveScenes())
            for (auto& root : s->roots())
                if (root->name() == rootName && root->activeInHierarchy())
                    if (auto* t = root->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
                        return t->gameObject();
        return nullptr;
    }
    if (const auto* named = world.ObjectsNamed(nameOrPath))
        for (GameObject* go : *named)
            if (go && go->activeInHierarchy()) return go;
    return nullptr;
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (worldSlot_ != SIZE_MAX) World::Get().Renamed(this, old);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::MarkStructure() {
    SceneVersion::StructureChanged();
    const uint64_t now = SceneVersion::Epoch();
    // This object is marked even when it has the epoch already: it may have just come under a
    // parent with an older mark (made now, or moved here with its subtree).
    subtreeChanged_ = now;
    for (GameObject* g = parent_; g && g->subtreeChanged_ != now; g = g->parent_) g->subtreeChanged_ = now;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    MarkStructure();
    activeSelf_ = active;
    if (!scene_ || !scene_->IsLive()) return;
    // Only the own flag changed: the object's state in the hierarchy flips when its ancestors are active.
    if (parent_ && !parent_->activeInHierarchy()) return;
    if (active) World::Get().Activate(this, SceneVersion::Structure());
    else World::Get().Deactivate(this);
}

bool GameObject::IsAsset() const { return !scene_ || !scene_->IsLive(); }

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) path = g->name_ + "/" + path;
    return path;
}

void GameObject::Reserve(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->gameObject_ = this;
    MarkStructure();
    bool live = scene_ && scene_->IsLive();
    // A registered type says whether it is a transform without a search of its class tree.
    const TypeInfo* info = TypeRegistry::Of(*raw);
    if (auto* t = info ? (info->isTransform ? static_cast<Transform*>(raw) : nullptr) : dynamic_cast<Transform*>(raw)) {
        // Replace the transform in place: same slot, same placement (read under the same parent).
        t->up_ = transform_->up_;
        t->CopyPlacementFrom(*transform_);
        if (live) World::Get().Unregister(transform_);
        components_[0] = std::move(component);
        transform_ = t;
        for (auto& child : children_) {  // their parent is a new one
            child->transform_->up_ = t;
            child->transform_->DropDerived();
        }
        if (live) World::Get().Register(t);
        return t;
    }
    components_.push_back(std::move(component));
    if (live) {
        World::Get().Register(raw);
        if (activeInHierarchy()) World::Get().EnableComponent(raw);
    }
    return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->factory) {
        Debug::LogError("AddComponent: no component type \"" + typeName + "\" on " + Path());
        return nullptr;
    }
    return AddComponent(info->factory());
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_) {
        for (const TypeInfo* info = TypeRegistry::Of(*c); info; info = info->Base())
            if (info->name == typeName) return c.get();
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    bool any = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const TypeInfo* info = TypeRegistry::Of(*c);
        const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
        if (!m) continue;
        any = true;
        World::Guard(std::string(method).c_str(), c, [&] { m->call(*c, arg); });
    }
    return any;
}

bool GameObject::SendMessage(std::string_view method) { return SendMessage(method, MethodArg::None()); }

}  // namespace engine
