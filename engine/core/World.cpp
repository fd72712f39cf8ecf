/*
 * Holds scenes, objects and components, and moves them from registration through their hooks to
 * destruction. Objects and components are known by their slots in objects_ and components_, and
 * the update, render and kind lists store component slots rather than pointers. Leaving the world
 * only nulls a slot, so slots stay valid through a frame until Flush closes the gaps and
 * renumbers. Enabling a component queues it for RunStarts, and the update passes skip whatever has
 * not started. Destruction is queued by MarkDestroyed and carried out in Flush, which then
 * switches scenes and compacts last.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <exception>

#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/services/Resources.h"

namespace engine {

World::World() { InitScenes(); }

// scenes_ owns the three scenes, while active_, kept_ and assets_ are plain pointers into it, so
// they must be set again whenever scenes_ is emptied. All three get build index -1, as none comes
// from the build list.
void World::InitScenes() {
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Loaded));
    active_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Kept));
    kept_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Assets", -1, Scene::Kind::Assets));
    assets_ = scenes_.back().get();
}

void World::Clear() {
    SceneVersion::StructureChanged();
    Scheduler::Get().Clear();
    // Free objects without hooks: the process state is being thrown away.
    for (auto& s : scenes_) s->roots_.clear();
    // The scenes go only after every root list is empty, so no root outlives the scene its scene_
    // points to.
    scenes_.clear();
    objects_.clear();
    components_.clear();
    pendingStart_.clear();
    startBatch_.clear();
    pendingDestroy_.clear();
    updateList_.clear();
    lateList_.clear();
    renderList_.clear();
    for (auto& list : kindLists_) list.clear();
    names_.clear();
    listsDirty_ = false;
    pendingLoad_ = -1;
    asyncLoads_.clear();
    // nextListener_ keeps counting, so an id handed out before the clear does not match a listener
    // added after it.
    sceneLoaded_.clear();
    // active_, kept_ and assets_ point at freed scenes from the clearing of scenes_ until this
    // call.
    InitScenes();
}

ENGINE_ON_RESET(EngineWorld) { World::Get().Clear(); }

// --- registration ------------------------------------------------------------------------------

namespace {
// Null means no kinds: Register then gives a component the mask 0 and it joins no kind list. Clear
// leaves the classifier installed.
World::KindClassifier gClassifier = nullptr;
}

// Takes effect for components registered from now on; those already registered keep the mask they
// got.
void World::SetKindClassifier(KindClassifier classify) { gClassifier = classify; }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
uint32_t World::FrameHooksOf(Component* c) {
    // The function a virtual call would reach, compared with the base's empty one (a GCC
    // extension: a bound pointer to member converts to the plain function pointer).
    struct Plain final : Component {};
    static Component* const base = new Plain;  // never freed: read at any time, even at exit
    auto reaches = [](Component* o, void (Component::*hook)()) { return reinterpret_cast<void*>(o->*hook); };
    uint32_t hooks = 0;
    if (reaches(c, &Component::Update) != reaches(base, &Component::Update)) hooks |= kHookUpdate;
    if (reaches(c, &Component::LateUpdate) != reaches(base, &Component::LateUpdate)) hooks |= kHookLateUpdate;
    // One bit stands for two hooks, because RunWillRender calls both; overriding either is enough
    // to be visited.
    if (reaches(c, &Component::OnWillRender) != reaches(base, &Component::OnWillRender) ||
        reaches(c, &Component::BaseOnWillRender) != reaches(base, &Component::BaseOnWillRender))
        hooks |= kHookWillRender;
    return hooks;
}
#pragma GCC diagnostic pop
#else
// Without the extension the overrides cannot be told apart, so every component joins all three
// lists. The passes then also call the base's empty hooks, which costs time but changes no result.
uint32_t World::FrameHooksOf(Component*) { return kHookUpdate | kHookLateUpdate | kHookWillRender; }
#endif

// Stores the slot, not the pointer, so nulling one entry of components_ takes the component out of
// all lists at once. worldSlot_, frameHooks_ and kinds_ must be set before this runs.
void World::AddToLists(Component* c) {
    auto place = uint32_t(c->worldSlot_);
    if (c->frameHooks_ & kHookUpdate) updateList_.push_back(place);
    if (c->frameHooks_ & kHookLateUpdate) lateList_.push_back(place);
    if (c->frameHooks_ & kHookWillRender) renderList_.push_back(place);
    // Visits the set bits from the lowest up: a mask of binary 1010 adds the place to lists 1 and
    // 3, since k goes 1010, 1000, 0.
    for (uint32_t k = c->kinds_; k; k &= k - 1) kindLists_[std::countr_zero(k)].push_back(place);
}

// Needs components_ without nulls and worldSlot_ already renumbered, as Flush leaves them, because
// AddToLists reads each component.
void World::RebuildLists() {
    updateList_.clear();
    lateList_.clear();
    renderList_.clear();
    for (auto& list : kindLists_) list.clear();
    for (Component* c : components_) AddToLists(c);
}

void World::MarkStructureOf(Component* c) {
    if (c->gameObject_) c->gameObject_->MarkStructure();
    else SceneVersion::StructureChanged();
}

void World::Register(GameObject* go) {
    // SIZE_MAX means not registered, so registering twice changes nothing.
    if (go->worldSlot_ != SIZE_MAX) return;
    go->MarkStructure();
    // The slot is set before AddName, which compares slots to tell whether the name's list is
    // still in creation order.
    go->worldSlot_ = objects_.size();
    objects_.push_back(go);
    AddName(go);
}

void World::Register(Component* c) {
    if (c->worldSlot_ != SIZE_MAX) return;
    MarkStructureOf(c);
    c->worldSlot_ = components_.size();
    components_.push_back(c);
    c->frameHooks_ = FrameHooksOf(c);
    c->kinds_ = gClassifier ? gClassifier(*c) : 0;
    // Bits are only added here and Unregister leaves them, so a set bit does not prove that such a
    // component is still present.
    if (c->gameObject_) c->gameObject_->kindsSeen_ |= c->kinds_;
    AddToLists(c);
}

void World::Unregister(GameObject* go) {
    if (go->worldSlot_ == SIZE_MAX) return;
    go->MarkStructure();
    // Must run while name_ is still the key the object was filed under.
    RemoveName(go, go->name_);
    // The slot is nulled rather than erased: erasing would shift later objects, whose worldSlot_
    // would then be wrong. listsDirty_ asks Flush to close the gap.
    objects_[go->worldSlot_] = nullptr;
    go->worldSlot_ = SIZE_MAX;
    listsDirty_ = true;
}

void World::Unregister(Component* c) {
    if (c->worldSlot_ == SIZE_MAX) return;
    MarkStructureOf(c);
    components_[c->worldSlot_] = nullptr;
    c->worldSlot_ = SIZE_MAX;
    // startSlot_ is an index into one of two vectors, and startInBatch_ says which. Without
    // clearing that entry, RunStarts would read a component that may have been freed.
    if (c->startSlot_ != SIZE_MAX) {
        (c->startInBatch_ ? startBatch_ : pendingStart_)[c->startSlot_] = nullptr;
        c->startSlot_ = SIZE_MAX;
    }
    listsDirty_ = true;
}

// --- names ---------------------------------------------------------------------------------------

void World::AddName(GameObject* go) {
    NameEntry& e = names_[go->name_];
    // A rename can add an older object behind a newer one. With slots 3 and 7 listed, adding slot
    // 5 finds 7 at the back and sets unsorted, and ObjectsNamed later restores 3, 5, 7. A null at
    // the back cannot be compared, so it counts as unsorted too.
    if (!e.objects.empty() && (!e.objects.back() || e.objects.back()->worldSlot_ > go->worldSlot_)) e.unsorted = true;
    go->nameSlot_ = e.objects.size();
    e.objects.push_back(go);
    ++e.live;
}

void World::RemoveName(GameObject* go, const std::string& name) {
    auto it = names_.find(name);
    // Checks that the slot really holds this object. A nameSlot_ of SIZE_MAX fails the size test,
    // so removing twice does nothing.
    if (it == names_.end() || go->nameSlot_ >= it->second.objects.size() || it->second.objects[go->nameSlot_] != go) return;
    NameEntry& e = it->second;
    e.objects[go->nameSlot_] = nullptr;
    go->nameSlot_ = SIZE_MAX;
    e.holes = true;
    // The last live object takes the whole entry with it, so ObjectsNamed returns null for an
    // unused name rather than a list of holes. e is invalid after the erase.
    if (--e.live == 0) names_.erase(it);
}

// Call it after name_ holds the new name: RemoveName needs the old one as an argument, while
// AddName reads name_. An unregistered object is skipped, as Register files it under its name
// later.
void World::Renamed(GameObject* go, const std::string& oldName) {
    if (go->worldSlot_ == SIZE_MAX) return;
    RemoveName(go, oldName);
    AddName(go);
}

// Tidies the list only when it is asked for. The returned vector lives in names_, so it changes
// with later registrations and is gone once the name's last object leaves.
const std::vector<GameObject*>* World::ObjectsNamed(std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) return nullptr;
    NameEntry& e = it->second;
    if (e.holes || e.unsorted) {
        // The nulls go first because the sort reads worldSlot_ of every entry. Removing holes
        // alone keeps the order, so it needs no sort.
        std::erase(e.objects, nullptr);
        if (e.unsorted)
            std::sort(e.objects.begin(), e.objects.end(), [](auto* a, auto* b) { return a->worldSlot_ < b->worldSlot_; });
        for (size_t i = 0; i < e.objects.size(); ++i) e.objects[i]->nameSlot_ = i;
        e.holes = e.unsorted = false;
    }
    return &e.objects;
}

// Registers or unregisters only when the object crosses between live and not live. A move between
// two live scenes keeps the slots, and with them the creation order. A null scene counts as not
// live.
void World::SetSceneRecursive(GameObject* go, Scene* scene) {
    bool wasLive = go->scene_ && go->scene_->IsLive();
    go->scene_ = scene;
    bool live = scene && scene->IsLive();
    if (live && !wasLive) {
        Register(go);
        for (auto& c : go->components_) Register(c.get());
    } else if (!live && wasLive) {
        for (auto& c : go->components_) Unregister(c.get());
        Unregister(go);
    }
    for (auto& child : go->children_) SetSceneRecursive(child.get(), scene);
}

// Changes scene pointers and registration only. The owning pointer stays in the list it is in,
// unlike with AttachRoot.
void World::MoveToScene(GameObject* go, Scene* scene) { SetSceneRecursive(go, scene); }

std::unique_ptr<GameObject> World::Detach(GameObject* go) {
    go->MarkStructure();  // its old parent's children change
    if (go->parent_) go->transform_->DropDerived();  // its chain ends here now
    // The list is chosen while parent_ is still set, since LinkParent(nullptr) below would lose
    // it. A root is looked for in its scene instead.
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == go) {
            auto owned = std::move(*it);
            list.erase(it);
            // Only the parent link is cut: scene_ and the registration stay as they were, so the
            // caller must free the object or attach it elsewhere.
            go->LinkParent(nullptr);
            return owned;
        }
    }
    return nullptr;
}

void World::AttachRoot(std::unique_ptr<GameObject> go, Scene* scene) {
    GameObject* raw = go.get();
    raw->LinkParent(nullptr);
    // Sets the scene before the object joins the root list, and walks the subtree only when the
    // scene really changes.
    if (raw->scene_ != scene) SetSceneRecursive(raw, scene);
    scene->roots_.push_back(std::move(go));
    raw->MarkStructure();
}

// --- guard --------------------------------------------------------------------------------------

void World::LogGuarded(const std::string& what, std::exception_ptr error) {
    try {
        // Rethrowing is the way to get the type back from an exception_ptr; anything not derived
        // from std::exception gets a fixed text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(std::string(e.what()), what);
    } catch (...) {
        Debug::LogException("unknown exception", what);
    }
}

void World::LogGuarded(const char* hook, const Object* where, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Starts as the bare hook name and stays so when where is null or another kind of object,
        // since dynamic_cast on null gives null.
        std::string ctx = hook;
        if (auto* c = dynamic_cast<const Component*>(where))
            ctx = c->TypeName() + "." + hook + " on " + (c->gameObject() ? c->gameObject()->Path() : "?");
        else if (auto* g = dynamic_cast<const GameObject*>(where))
            ctx = std::string(hook) + " on " + g->Path();
        Debug::LogException(std::string(e.what()), ctx);
    } catch (...) {
        Debug::LogException("unknown exception", hook);
    }
}

// --- lifecycle ---------------------------------------------------------------------------------

void World::EnableComponent(Component* c, uint64_t activeAt) {
    GameObject* go = c->gameObject_;
    if (!go || !go->scene_ || !go->scene_->IsLive() || c->destroyMarked_) return;
    // Only a structure change (Awake deactivating or moving an object) can make go inactive.
    if (activeAt != SceneVersion::Structure()) {
        if (!go->activeInHierarchy()) return;
        activeAt = SceneVersion::Structure();
    }
    if (!c->awoken_) {
        // Set before the hook, so a nested enable from inside Awake does not run Awake again. A
        // disabled component still gets Awake here, but no OnEnable.
        c->awoken_ = true;
        Guard("Awake", c, [c] {
            c->BaseAwake();
            c->Awake();
        });
    }
    // Awake may have changed enabled_ or the hierarchy, so both are looked at again. An unchanged
    // version spares the walk up the parents.
    if (c->enabled_ && !c->live_ && (SceneVersion::Structure() == activeAt || go->activeInHierarchy())) {
        // Set before OnEnable, so a hook that disables its own component finds it live and gets
        // OnDisable.
        c->live_ = true;
        Guard("OnEnable", c, [c] {
            c->BaseOnEnable();
            c->OnEnable();
        });
        // started_ keeps Start to one run, and startPending_ keeps one queue entry: enabling,
        // disabling and enabling again before RunStarts queues the component once.
        if (!c->started_ && !c->startPending_) {
            c->startPending_ = true;
            c->startInBatch_ = false;
            c->startSlot_ = pendingStart_.size();
            pendingStart_.push_back(c);
        }
    }
}

void World::DisableComponent(Component* c) {
    if (!c->live_) return;
    // Cleared before the hooks, so a nested disable returns at once. A component that never became
    // live gets no OnDisable.
    c->live_ = false;
    Guard("OnDisable", c, [c] {
        c->BaseOnDisable();
        c->OnDisable();
    });
}

void World::Activate(GameObject* go, uint64_t activeAt) {
    // Tells whether a hook has freed go, so the loops stop before they touch it again.
    Ref<GameObject> ref(go);
    // Whether go is still there and active: the chain is looked at again only after a structure
    // change (a hook deactivating or moving an object), the only thing that can make it inactive.
    auto stillActive = [&] {
        if (!ref) return false;
        if (activeAt != SceneVersion::Structure()) {
            if (!go->activeInHierarchy()) return false;
            activeAt = SceneVersion::Structure();
        }
        return true;
    };
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (!stillActive()) return;
        EnableComponent(go->components_[i].get(), activeAt);
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        if (!stillActive()) return;
        GameObject* child = go->children_[i].get();
        // An active child of an active object is active at the same version.
        if (child->activeSelf_) Activate(child, activeAt);
    }
}

void World::Deactivate(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        DisableComponent(c);
        Scheduler::Get().StopOwner(c);
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* child = go->children_[i].get();
        // A child switched off by itself was already inactive, so its subtree is skipped.
        if (child->activeSelf_) Deactivate(child);
    }
}

void World::RunStarts() {
    // Starts can enable more components; those start in the same pass.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        startBatch_.clear();
        // Components enabled by a Start land in the now empty pendingStart_ and run in the next
        // round. Anything still queued after eight rounds waits for the next call.
        startBatch_.swap(pendingStart_);
        // Queue order is enabling order; sorting by slot runs Start in creation order. Null
        // entries go to the front and are skipped.
        std::sort(startBatch_.begin(), startBatch_.end(), [](Component* a, Component* b) {
            if (!a || !b) return b != nullptr && a == nullptr;
            return a->worldSlot_ < b->worldSlot_;
        });
        // A component freed by a hook of this batch clears its own place (Unregister).
        for (size_t i = 0; i < startBatch_.size(); ++i)
            if (Component* c = startBatch_[i]) {
                // The sort moved the entries, so each component must learn its new place before
                // the first Start runs.
                c->startSlot_ = i;
                c->startInBatch_ = true;
            }
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (!c) continue;
            // Forgets the place before Start, so that freeing the component inside its own hook
            // does not touch the batch.
            c->startSlot_ = SIZE_MAX;
            c->startInBatch_ = false;
            if (c->worldSlot_ == SIZE_MAX) continue;
            c->startPending_ = false;
            if (!c->live_ || c->started_) continue;  // started again when it is next enabled
            c->started_ = true;
            Guard("Start", c, [c] { c->Start(); });
        }
        startBatch_.clear();
    }
}

void World::RunUpdates() {
    // Components made during the pass wait for the next frame (they have not started yet).
    size_t n = updateList_.size();
    // Indexes rather than iterators, because a hook that registers a component can make
    // updateList_ grow and reallocate.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[updateList_[i]];
        if (c && c->live_ && c->started_) Guard("Update", c, [c] { c->Update(); });
    }
}

void World::RunLateUpdates() {
    size_t n = lateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[lateList_[i]];
        if (c && c->live_ && c->started_) Guard("LateUpdate", c, [c] { c->LateUpdate(); });
    }
}

void World::RunWillRender() {
    size_t n = renderList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[renderList_[i]];
        // started_ is not asked for here, so a component enabled after RunStarts can be prepared
        // for rendering before its Start.
        if (c && c->live_) Guard("OnWillRender", c, [c] {
            c->BaseOnWillRender();
            c->OnWillRender();
        });
    }
}

// --- destruction -------------------------------------------------------------------------------

void World::MarkTree(GameObject* g) {
    // Runs no hooks. The marks make EnableComponent refuse the whole subtree, and make a later
    // MarkDestroyed on a part of it return at once.
    g->destroyMarked_ = true;
    for (auto& c : g->components_) c->destroyMarked_ = true;
    for (auto& ch : g->children_) MarkTree(ch.get());
}

void World::MarkDestroyed(Object* o) {
    if (o->destroyMarked_) return;
    // Each cast once: an object is a GameObject, a component or neither.
    auto* go = dynamic_cast<GameObject*>(o);
    auto* c = go ? nullptr : dynamic_cast<Component*>(o);
    if (go) go->MarkStructure();
    else if (c) MarkStructureOf(c);
    else SceneVersion::StructureChanged();
    if (auto* t = c ? dynamic_cast<Transform*>(c) : nullptr) {
        Debug::LogError("Destroy: a Transform cannot be removed from " + t->gameObject()->Path() + "; destroy the object");
        return;
    }
    if (go) MarkTree(go);
    else o->destroyMarked_ = true;
    // Held as a Ref, so an object freed some other way before the flush reads as null there.
    pendingDestroy_.emplace_back(o);
}

void World::TearDown(Component* c) {
    DisableComponent(c);
    Scheduler::Get().StopOwner(c);
    // OnDestroy pairs with Awake: a component that never woke gets none. It comes after OnDisable.
    if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy once
        Guard("OnDestroy", c, [c] { c->OnDestroy(); });
    }
}

void World::TearDown(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) TearDown(go->components_[i].get());
    for (size_t i = 0; i < go->children_.size(); ++i) TearDown(go->children_[i].get());
}

void World::DestroyNow(Object* o) {
    auto* go = dynamic_cast<GameObject*>(o);
    auto* c = go ? nullptr : dynamic_cast<Component*>(o);
    if (auto* t = c ? dynamic_cast<Transform*>(c) : nullptr) {
        Debug::LogError("DestroyImmediate: a Transform cannot be removed from " + t->gameObject()->Path());
        return;
    }
    Ref<Object> ref(o);
    if (go) {
        MarkTree(go);
        TearDown(go);
        if (!ref) return;  // a hook freed it already
        // Taken out of its owner's list first, so the destructors run while that list no longer
        // holds the object.
        auto owned = Detach(go);
        owned.reset();
        return;
    }
    // An object that is neither a GameObject nor a component gets no hooks, and nothing is freed
    // here.
    if (!c) return;
    c->destroyMarked_ = true;
    TearDown(c);
    if (!ref) return;
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) { list.erase(it); break; }
}

// Frees objects already torn down, taking each out of its owner's list in one pass per list (one
// by one, each removal would move every later sibling: quadratic for a big family).
void World::FreeDetached(std::vector<GameObject*>& doomed) {
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (GameObject* go : doomed) {
        auto* list = go->parent_ ? &go->parent_->children_ : &go->scene_->roots_;
        // Doomed siblings often follow one another, so comparing with the last entry drops most
        // repeats cheaply; the sort and unique below drop the rest.
        if (lists.empty() || lists.back() != list) lists.push_back(list);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // Keeps the taken objects alive through the loop. A doomed parent may hold a doomed child, so
    // its children_ must still exist when that list's turn comes.
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(doomed.size());
    for (auto* list : lists) {
        // Closes gaps in one pass: for A, B, C, D with B and C doomed, A stays, D moves to index 1
        // and the list is cut to 2.
        size_t keep = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            auto& slot = (*list)[i];
            if (slot && slot->freePending_) {
                slot->MarkStructure();  // its parent's children change
                slot->LinkParent(nullptr);
                owned.push_back(std::move(slot));
            } else {
                if (keep != i) (*list)[keep] = std::move(slot);
                ++keep;
            }
        }
        list->resize(keep);
    }
    owned.clear();  // destructors run only after every list is whole again
}

void World::Flush() {
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Objects destroyed by the hooks below land in the emptied queue and get the next round,
        // up to sixteen rounds.
        batch.swap(pendingDestroy_);
        // Hooks first, object by object in destroy order; the objects are freed together after
        // the round, so every hook of the round still finds the objects of the round in place.
        std::vector<Ref<GameObject>> doomedRefs;
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;
            auto* go = dynamic_cast<GameObject*>(o);
            if (!go) {
                DestroyNow(o);
                continue;
            }
            // Marked again because children or components may have been added since MarkDestroyed.
            MarkTree(go);
            TearDown(go);
            doomedRefs.emplace_back(go);
        }
        std::vector<GameObject*> doomed;
        doomed.reserve(doomedRefs.size());
        for (auto& r : doomedRefs)
            if (GameObject* go = r.get(); go && !go->freePending_) {
                go->freePending_ = true;  // once, even if destroyed twice in the round
                doomed.push_back(go);
            }
        FreeDetached(doomed);
    }
    if (!pendingDestroy_.empty()) Debug::LogWarning("Destroy: objects destroyed during OnDestroy keep waiting for the next frame");

    // Scene loads.
    for (auto& op : asyncLoads_) {
        if (op->done_) continue;
        if (!op->loaded) {
            // The first flush after the request only reports 0.9; the switch comes in a later one,
            // once activation is allowed and no plain load is waiting.
            op->loaded = true;
            op->progress_ = 0.9f;
            continue;  // activation at the earliest in the next frame
        }
        if (op->allowSceneActivation && pendingLoad_ < 0) {
            nlohmann::json desc;
            if (ReadSceneFile(op->buildIndex, desc)) SwitchScene(op->buildIndex, desc);
            op->progress_ = 1.f;
            // Set even when the file could not be read, so code waiting on the operation does not
            // wait forever.
            op->done_ = true;
            if (op->completed) Guard("AsyncOperation.completed", op->completed);
        }
    }
    std::erase_if(asyncLoads_, [](auto& op) { return op->done_; });
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared before the switch, so a load requested by a hook or listener during it is kept
        // for the next flush.
        pendingLoad_ = -1;
        nlohmann::json desc;
        if (ReadSceneFile(index, desc)) SwitchScene(index, desc);
    }

    // Comes last, since the destroys and scene switches above leave nulls too. With A, null, C,
    // the slot of C goes from 2 to 1, so the stored places must be rebuilt as well.
    if (listsDirty_) {
        std::erase(objects_, nullptr);
        std::erase(components_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
        RebuildLists();
        listsDirty_ = false;
    }
}

// --- scenes --------------------------------------------------------------------------------------

std::vector<std::string> World::BuildList() {
    // The file is read again on each call, and a missing or malformed one gives an empty list.
    // Entries that are not strings take no index: with "A", 5, "B", the build index of "B" is 1.
    std::vector<std::string> names;
    auto text = Resources::LoadText("Scenes/BuildSettings");
    if (!text) return names;
    auto j = ParseJson(*text, "Scenes/BuildSettings");
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Debug::LogError("Scenes/BuildSettings: malformed, expected {\"scenes\": [names]}");
        return names;
    }
    for (auto& n : j["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

bool World::ReadSceneFile(int buildIndex, nlohmann::json& out) {
    auto names = BuildList();
    if (buildIndex < 0 || buildIndex >= int(names.size())) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    std::string path = "Scenes/" + names[buildIndex];
    auto text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("LoadScene: missing scene file " + path);
        return false;
    }
    out = ParseJson(*text, path);
    if (!out.is_object()) {
        Debug::LogError("LoadScene: malformed scene file " + path);
        return false;
    }
    // The name from the build list replaces any name in the file, and SwitchScene reads it from
    // here. out is ready for use only when this returns true.
    out["name"] = names[buildIndex];
    return true;
}

// Nothing loads until Flush, and a second request before then replaces the first. A negative index
// means no request.
void World::RequestSceneLoad(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<AsyncOperation> World::RequestSceneLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    asyncLoads_.push_back(op);
    return op;
}

void World::SwitchScene(int buildIndex, const nlohmann::json& description) {
    Scene* old = active_;
    // Tear the old scene down now: its objects get OnDisable and OnDestroy before the new ones wake.
    std::vector<GameObject*> roots;
    // Copied first, because DestroyNow erases from roots_ while the loop below runs.
    for (auto& r : old->roots_) roots.push_back(r.get());
    // Every root is marked before any teardown, so a hook of one root cannot enable components
    // under another.
    for (GameObject* r : roots) MarkDestroyed(r);
    for (GameObject* r : roots) {
        Ref<GameObject> ref(r);
        if (ref) DestroyNow(r);
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [old](auto& s) { return s.get() == old; });
    auto scene = std::make_unique<Scene>(JsonGet(description, "name", "Scene", "LoadScene"), buildIndex, Scene::Kind::Loaded);
    active_ = scene.get();
    // Objects an OnDestroy made in the old scene move to the new one rather than vanish unseen.
    std::vector<std::unique_ptr<GameObject>> strays;
    for (auto& r : old->roots_) strays.push_back(std::move(r));
    old->roots_.clear();
    *it = std::move(scene);
    for (auto& s : strays) {
        SetSceneRecursive(s.get(), active_);
        active_->roots_.push_back(std::move(s));
    }
    if (description.contains("roots") && description["roots"].is_array()) {
        // A scene file is outside input: a root that fails to build is logged and the rest loads.
        for (auto& rootDesc : description["roots"])
            Guard("LoadScene " + active_->name(), [&] { Assets::Build(rootDesc, active_, nullptr, "Scenes/" + active_->name()); });
    }
    // A copy, so a listener may add or remove listeners while this runs. One removed midway is
    // still called this time.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners) Guard("sceneLoaded", [&] { fn(active_); });
}

int World::AddSceneLoadedListener(std::function<void(Scene*)> fn) {
    int id = nextListener_++;
    sceneLoaded_.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoaded_, [id](auto& p) { return p.first == id; });
}

Scene::~Scene() = default;

}  // namespace engine
