#pragma once
// UPanelManager: turns panel names into live panels and keeps the back stack.
//
// Index: scene set-up; layouts and instances; opening and hiding; the back stack and key; root
// counters; bulk operations; tips.
//
// Scene set-up: one manager per scene that shows panels, with the roots "_NormalRoot" and
// "_PopupRoot" (looked up below the manager's object first, then by name); the shipped root
// layout is "UIPrefabs/UIScene" (UIScene / Canvas / _NormalRoot, _PopupRoot, _TipRoot). Init runs
// once, from Start or from the first operation that needs the roots: it subscribes the back-key
// poll to the frame pump (UTools::UpdateList, dropped with the manager), gives each root its
// URootsLayer (counter 0 for normal, 10000 for popups, unless the layout set one) and records the
// panels already under the roots (active ones go on the stack). Missing roots: an error, and Init
// is tried again by the next operation.
//
// Layouts: "UIPrefabs/" + name, loaded once and kept as an inactive template; its panel component
// gives the panel's settings. A missing layout logs "找不到预制体UIPrefabs/<name>,请检查路径或名称"
// on every try; a layout without panel component logs "<template>上没有面板脚本！" once and the
// name stays unusable. One instance per name, named exactly so, under the root of its type.
//
// Opening moves the name to the top of the stack and shows the instance: a hidden panel is lifted
// by its enable hook; a panel that was already shown is lifted once more (by name). Hiding keeps
// the name on the stack only for a normal panel with canReturn. The back key (Escape, polled each
// frame while UseDefaultBackKey) runs PanelReturn: the top panel's special back function when it
// has one; else it hides and pops the top panel and, when that was a normal panel, shows the one
// below again. With useOnCloseEvent it only sends "OnClose" to the top panel's object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/UPanelInfo.h"
#include "framework/UPanelType.h"
#include "framework/URootsLayer.h"
#include "framework/USingletonMono.h"

class UPanelManager : public USingletonMono<UPanelManager> {
public:
    static constexpr const char* PREFAB_PATH = "UIPrefabs/";
    static constexpr int32_t kPopupBaseLayer = 10000;

    // --- layout settings
    bool UseDefaultBackKey = true;
    bool useOnCloseEvent = false;
    bool AutoCanvasOrder = true;
    engine::Ref<engine::GameObject> tipsPrefab;  // one toast text, read by the toast manager

    // --- state
    std::map<std::string, std::unique_ptr<UPanelInfo>> panelInfoMap;  // null: a layout without panel
    std::map<std::string, engine::Ref<engine::GameObject>> panelTransformMap;
    engine::Ref<engine::Transform> normalParent, popupParent;
    bool isAlreadyInit = false;
    std::vector<std::string> mShownPanelStack;  // the back stack; the last name is the top
    engine::Ref<URootsLayer> normalLayer, popupLayer;

    // True once the roots are set up (runs the set-up when it has not run).
    bool Init();

    // Makes the panel if needed and, with open, shows it on top. fromPanelName is not used.
    void OpenPanel(const std::string& toPanelName, const std::string& fromPanelName = "", bool open = true);
    // Hides the live instance; with isDestoryOnHide destroys and forgets it and drops its name.
    void HidePanel(const std::string& panelName, bool isDestoryOnHide = false);
    // One press of the back key.
    void PanelReturn();
    // The instance of the panel named on top of the stack; null when there is none.
    engine::Transform* GetTopShownPanel() const;
    // Sets (null: clears) the special back function of the panel, loading its layout info first.
    void SetPanelSpecialFunction(const std::string& panelName, std::function<void()> action);
    // The cached info, else the layout loaded once; null when missing or without panel component.
    UPanelInfo* LoadPanel(const std::string& panelName);
    // The live instance of a name (null when none).
    engine::GameObject* GetPanel(const std::string& panelName) const;
    // The component T of the named panel while it is shown (active in the hierarchy); null when the
    // manager, the panel or its component is missing or the panel is hidden.
    template <class T>
    static T* ShownPanel(const std::string& panelName) {
        UPanelManager* mgr = Instance();
        engine::GameObject* go = mgr ? mgr->GetPanel(panelName) : nullptr;
        T* panel = go ? go->GetComponent<T>() : nullptr;
        return panel && engine::IsAlive(panel) && go->activeInHierarchy() ? panel : nullptr;
    }

    int32_t GetPanelRootsLayer(UPanelType type);
    void SetPanelRootsLayer(UPanelType type, int32_t layer);
    // Name of the first-made live, active instance of that type; "" when none.
    std::string GetCurrentOpenPanel(UPanelType type) const;

    // From the top of the stack down, hides and removes each entry until one equals panelName or
    // only the bottom entry is left; that entry and those below stay.
    void CleanUIPanel(const std::string& panelName);
    // Hides every instance; destroys and forgets those whose layout has destoryOnLoad.
    void DestroyAllPanel();
    // Destroys and forgets the destoryOnLoad instances and drops their layouts (loaded again on
    // next use); the others are left as they are.
    void DestroyAndRecycleAllPanel();
    // As DestroyAndRecycleAllPanel, keeping the loaded layouts.
    void DoRealDestroyAllPanel();

    // Raises the one tip handler; nothing subscribes in the game, so by default nothing shows.
    void ShowTips(const std::string& tip);
    // Subscribing replaces the handler; unsubscribing (with any handler) restores the empty one.
    void SubscribeShowTipEvent(std::function<void(const std::string&)> handler);
    void UnsubscribeShowTipEvent(std::function<void(const std::string&)> handler);
    void ShowAlertTip(const std::string& tips) { (void)tips; }

    // Moves the name to the top of the stack (removing its first occurrence, then appending).
    void AddReturnFunction(const std::string& panelName);
    // The stack rule of a hide: a normal panel with canReturn stays, anything else goes.
    void RemoveReturnFunction(const std::string& panelName);
    // The back-key poll, run by the frame pump.
    void DoUpdate();

protected:
    void Start() override { Init(); }

private:
    UPanelInfo* FindInfo(const std::string& panelName) const;  // cached only, never loads
    void RemoveFirst(const std::string& panelName);
    engine::Transform* FindRoot(const char* name) const;
    void DestroyMarked(bool dropInfo);

    std::function<void(const std::string&)> showTipEvent_;
};
