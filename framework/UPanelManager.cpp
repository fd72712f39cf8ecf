/*
 * Keeps three records keyed by panel name in step: the cached layout info, the live instances and
 * the back stack. An open makes sure of the roots, gets the info, clones the template when no
 * instance is recorded, puts the name on the stack and only then activates the object. Hiding and
 * the back key start from the same names, so a name on the stack may belong to a hidden panel, or
 * to one without info, and lookups can give null. Hooks may call back in while a panel is
 * switched, which is why names are copied and records are written first.
 */
#include "framework/UPanelManager.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/UTools.h"
#include "framework/UVisualPanel.h"

ENGINE_REGISTER(UPanelManager, engine::Component) {
    type.Field("UseDefaultBackKey", &UPanelManager::UseDefaultBackKey);
    type.Field("useOnCloseEvent", &UPanelManager::useOnCloseEvent);
    type.Field("AutoCanvasOrder", &UPanelManager::AutoCanvasOrder);
    type.Field("tipsPrefab", &UPanelManager::tipsPrefab);
    type.Method("PanelReturn", &UPanelManager::PanelReturn);
}

// --- set-up -------------------------------------------------------------------------------------

engine::Transform* UPanelManager::FindRoot(const char* name) const {
    std::vector<engine::Transform*> open{transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (t != transform() && t->gameObject()->name() == name && engine::IsAlive(t->gameObject())) return t;
        // Pushed last to first so that the first child is popped next: with children A and B, and
        // C below A, the visit runs A, C, B, and the first match in hierarchy order wins.
        for (int i = t->childCount() - 1; i >= 0; --i) open.push_back(t->GetChild(i));
    }
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->transform() : nullptr;
}

bool UPanelManager::Init() {
    if (isAlreadyInit) return true;
    engine::Transform* normal = FindRoot("_NormalRoot");
    engine::Transform* popup = FindRoot("_PopupRoot");
    if (!normal || !popup) {
        engine::Debug::LogError(std::string("UPanelManager无法初始化：找不到面板根节点") + (normal ? "_PopupRoot" : "_NormalRoot"));
        return false;
    }
    // Set only after both roots are found, so a failed try leaves nothing subscribed; set before
    // the rest, so a second call cannot add DoUpdate twice.
    isAlreadyInit = true;
    UTools::CheckTransform();  // the pump that raises the poll
    UTools::UpdateList.Add([this] { DoUpdate(); }, this);
    showTipEvent_ = [](const std::string&) {};

    normalParent = normal;
    popupParent = popup;
    auto layerOf = [](engine::Transform* root, int32_t start) {
        auto* layer = root->gameObject()->GetComponent<URootsLayer>();
        if (!layer) {
            layer = root->gameObject()->AddComponent<URootsLayer>();
            layer->rootsLayer = start;
        }
        return layer;
    };
    normalLayer = layerOf(normal, 0);
    popupLayer = layerOf(popup, kPopupBaseLayer);

    for (engine::Transform* root : {normal, popup}) {
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < root->childCount(); ++i) children.push_back(root->GetChild(i)->gameObject());
        for (engine::GameObject* child : children) {
            const std::string name = child->name();
            // The result is not checked: a child without usable info is still recorded and
            // OpenPanel can show it, but PanelReturn stops when its name is on top.
            LoadPanel(name);
            panelTransformMap[name] = child;
            // Runs in sibling order, so the last active child of the popup root, or else of the
            // normal root, ends on top.
            if (child->activeSelf()) AddReturnFunction(name);
        }
    }
    return true;
}

// --- layouts and instances ----------------------------------------------------------------------

UPanelInfo* UPanelManager::FindInfo(const std::string& panelName) const {
    auto it = panelInfoMap.find(panelName);
    return it == panelInfoMap.end() ? nullptr : it->second.get();
}

engine::GameObject* UPanelManager::GetPanel(const std::string& panelName) const {
    auto it = panelTransformMap.find(panelName);
    return it == panelTransformMap.end() ? nullptr : it->second.get();
}

UPanelInfo* UPanelManager::LoadPanel(const std::string& panelName) {
    // A cached null counts as found, so a layout without panel component is not loaded again,
    // whereas the early return for a missing layout stores nothing and the next call retries.
    if (auto it = panelInfoMap.find(panelName); it != panelInfoMap.end()) return it->second.get();
    const std::string path = PREFAB_PATH + panelName;
    engine::GameObject* tmpl = engine::Resources::Exists(path) ? engine::Assets::Load(path) : nullptr;
    if (!tmpl) {
        engine::Debug::LogError("找不到预制体" + path + ",请检查路径或名称");
        return nullptr;
    }
    tmpl->SetActive(false);
    std::unique_ptr<UPanelInfo> info;
    if (auto* panel = tmpl->GetComponent<UVisualPanel>()) {
        info = std::make_unique<UPanelInfo>();
        info->trans = tmpl;
        info->type = panel->panelType;
        info->canReturn = panel->canReturn;
        info->destoryOnLoad = panel->destoryOnLoad;
    } else {
        engine::Debug::LogError(tmpl->name() + "上没有面板脚本！");
    }
    // Taken before the move empties info. The object belongs to the map's unique_ptr, so the
    // pointer stays valid while other names are added, until DestroyMarked erases this entry.
    UPanelInfo* raw = info.get();
    panelInfoMap[panelName] = std::move(info);
    return raw;
}

// --- opening and hiding -------------------------------------------------------------------------

void UPanelManager::OpenPanel(const std::string& toPanelName, const std::string& fromPanelName, bool open) {
    (void)fromPanelName;
    if (!Init()) return;
    UPanelInfo* info = LoadPanel(toPanelName);
    engine::GameObject* go = GetPanel(toPanelName);
    if (!go) {
        if (!info || !info->trans) return;  // LoadPanel logged why
        // Every type other than the popup one goes under the normal root.
        engine::Transform* parent = info->type == UPanelType::弹窗界面 ? popupParent.get() : normalParent.get();
        if (!parent) {
            engine::Debug::LogError("打开" + toPanelName + "失败：面板根节点已不存在");
            return;
        }
        go = engine::Instantiate(info->trans.get(), parent, false);
        if (!go) return;
        go->SetName(toPanelName);
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
        if (auto* rt = engine::RectTransform::Of(go)) {
            // Anchors at opposite corners with zero size delta and position make the panel fill
            // its root, whatever sizes the template holds.
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetSizeDelta({0, 0});
            rt->SetAnchoredPosition({0, 0});
        }
        // Recorded before activation, so a hook run by SetActive below already finds the instance
        // through GetPanel.
        panelTransformMap[toPanelName] = go;
    }
    // With open false a new instance stays inactive and off the stack, ready for a later open; an
    // existing one is left as it is.
    if (!open) return;
    // Pushed before activation: if the enable hook of A opens B, the stack reads A, B and B is
    // rightly on top.
    AddReturnFunction(toPanelName);
    auto* panel = go->GetComponent<UVisualPanel>();
    // Must be read before SetActive, after which a panel just shown looks the same as one that was
    // already visible.
    const bool wasShown = panel ? panel->isActiveAndEnabled() : go->activeInHierarchy();
    go->SetActive(true);
    // A hidden panel was lifted by its enable hook just now; a shown one is lifted again here.
    if (wasShown && engine::IsAlive(panel)) panel->UpdateLayerOnEnable();
}

void UPanelManager::HidePanel(const std::string& panelName, bool isDestoryOnHide) {
    engine::GameObject* go = GetPanel(panelName);
    if (!go) return;
    go->SetActive(false);
    if (isDestoryOnHide) {
        engine::Object::Destroy(go);
        panelTransformMap.erase(panelName);
        // Goes straight to RemoveFirst, since the rule in RemoveReturnFunction would keep a
        // returnable normal panel. The cached info stays, so the next open clones the template
        // again.
        RemoveFirst(panelName);
        return;
    }
    RemoveReturnFunction(panelName);
}

// --- the back stack and key ---------------------------------------------------------------------

void UPanelManager::RemoveFirst(const std::string& panelName) {
    auto it = std::find(mShownPanelStack.begin(), mShownPanelStack.end(), panelName);
    if (it != mShownPanelStack.end()) mShownPanelStack.erase(it);
}

void UPanelManager::AddReturnFunction(const std::string& panelName) {
    // Removing first keeps a name from being stacked twice: A, B, C becomes B, C, A when A is
    // opened again.
    RemoveFirst(panelName);
    mShownPanelStack.push_back(panelName);
}

void UPanelManager::RemoveReturnFunction(const std::string& panelName) {
    UPanelInfo* info = FindInfo(panelName);
    if (!info) return;
    // Kept so that PanelReturn can come back to it: with A hidden and B opened the stack is A, B,
    // and closing B shows A.
    if (info->type == UPanelType::普通界面 && info->canReturn) return;
    RemoveFirst(panelName);
}

engine::Transform* UPanelManager::GetTopShownPanel() const {
    if (mShownPanelStack.empty()) return nullptr;
    engine::GameObject* go = GetPanel(mShownPanelStack.back());
    return go ? go->transform() : nullptr;
}

void UPanelManager::SetPanelSpecialFunction(const std::string& panelName, std::function<void()> action) {
    // The function is stored with the layout info, so it survives the destruction of the instance
    // but goes when DestroyMarked drops the info. It is discarded when the layout cannot be
    // loaded.
    if (UPanelInfo* info = LoadPanel(panelName)) info->retFunc = std::move(action);
}

void UPanelManager::DoUpdate() {
    if (UseDefaultBackKey && engine::Input::GetKeyDown(engine::KeyCode::Escape)) PanelReturn();
}

void UPanelManager::PanelReturn() {
    if (useOnCloseEvent) {
        if (engine::Transform* top = GetTopShownPanel()) top->gameObject()->SendMessage("OnClose");
        return;
    }
    if (mShownPanelStack.empty()) return;
    // A copy, because HidePanel changes the vector and a reference into it would dangle.
    const std::string top = mShownPanelStack.back();
    UPanelInfo* info = FindInfo(top);
    if (!info) return;
    if (info->retFunc) {
        auto action = info->retFunc;  // the action may replace or clear itself
        action();
        return;
    }
    const bool wasPopup = info->type == UPanelType::弹窗界面;
    HidePanel(top, false);
    // HidePanel leaves a returnable normal panel on the stack; without this removal it would be
    // its own successor and open again at once.
    RemoveFirst(top);
    if (mShownPanelStack.empty()) return;
    const std::string next = mShownPanelStack.back();
    if (!FindInfo(next)) return;
    if (wasPopup) return;  // the panel under a popup was never hidden
    OpenPanel(next, "", true);
}

// --- root counters ------------------------------------------------------------------------------

int32_t UPanelManager::GetPanelRootsLayer(UPanelType type) {
    if (!Init()) return 0;
    URootsLayer* layer = type == UPanelType::普通界面 ? normalLayer.get() : type == UPanelType::弹窗界面 ? popupLayer.get() : nullptr;
    return layer ? layer->rootsLayer : 0;
}

void UPanelManager::SetPanelRootsLayer(UPanelType type, int32_t value) {
    if (!Init()) return;
    URootsLayer* layer = type == UPanelType::普通界面 ? normalLayer.get() : type == UPanelType::弹窗界面 ? popupLayer.get() : nullptr;
    if (layer) layer->rootsLayer = value;
}

std::string UPanelManager::GetCurrentOpenPanel(UPanelType type) const {
    const std::string* best = nullptr;
    uint64_t bestId = 0;
    for (auto& [name, ref] : panelTransformMap) {
        engine::GameObject* go = ref.get();
        if (!engine::IsAlive(go) || !go->activeSelf()) continue;
        UPanelInfo* info = FindInfo(name);
        if (!info || info->type != type) continue;
        // The map runs in name order, which says nothing about age, so the lowest instance id
        // decides. bestId is not compared until best is set.
        if (!best || go->InstanceId() < bestId) {
            best = &name;
            bestId = go->InstanceId();
        }
    }
    return best ? *best : std::string();
}

// --- bulk operations ----------------------------------------------------------------------------

void UPanelManager::CleanUIPanel(const std::string& panelName) {
    // Bounded by the stack's size, so a hide hook that opens panels cannot keep it going.
    for (size_t guard = mShownPanelStack.size(); guard > 0 && mShownPanelStack.size() > 1; --guard) {
        const std::string top = mShownPanelStack.back();
        if (top == panelName) break;
        size_t before = mShownPanelStack.size();
        HidePanel(top, false);
        // HidePanel keeps returnable normal panels and names without info, so those are popped by
        // hand. The test on size and top avoids a second pop when the hide already removed the
        // entry: cleaning A, B, C down to A takes off C, then B.
        if (mShownPanelStack.size() == before && !mShownPanelStack.empty() && mShownPanelStack.back() == top)
            mShownPanelStack.pop_back();
    }
}

void UPanelManager::DestroyMarked(bool dropInfo) {
    // Names are collected first because erasing inside a loop over the map would invalidate its
    // iterator.
    std::vector<std::string> names;
    for (auto& [name, ref] : panelTransformMap) names.push_back(name);
    for (const std::string& name : names) {
        UPanelInfo* info = FindInfo(name);
        if (!info || !info->destoryOnLoad) continue;
        if (engine::GameObject* go = GetPanel(name)) engine::Object::Destroy(go);
        panelTransformMap.erase(name);
        RemoveFirst(name);  // a destroyed panel cannot be returned to
        if (dropInfo) {
            // The special back function goes with the info. Only names with an instance record get
            // here, so a layout loaded without one stays cached.
            panelInfoMap.erase(name);
            engine::Assets::Unload(PREFAB_PATH + name);
        }
    }
}

void UPanelManager::DestroyAllPanel() {
    std::vector<std::string> names;
    for (auto& [name, ref] : panelTransformMap) names.push_back(name);
    // HidePanel looks each name up again, so one that a hide hook has meanwhile removed is
    // skipped. Returnable normal panels that survive the destruction below keep their place on the
    // stack.
    for (const std::string& name : names) HidePanel(name, false);
    DestroyMarked(false);
}

void UPanelManager::DestroyAndRecycleAllPanel() { DestroyMarked(true); }

void UPanelManager::DoRealDestroyAllPanel() { DestroyMarked(false); }

// --- tips ---------------------------------------------------------------------------------------

void UPanelManager::ShowTips(const std::string& tip) {
    // The handler is empty before Init or after subscribing a null one, and calling an empty
    // std::function throws.
    if (showTipEvent_) showTipEvent_(tip);
}

void UPanelManager::SubscribeShowTipEvent(std::function<void(const std::string&)> handler) {
    showTipEvent_ = std::move(handler);
}

void UPanelManager::UnsubscribeShowTipEvent(std::function<void(const std::string&)> handler) {
    (void)handler;
    showTipEvent_ = [](const std::string&) {};
}
