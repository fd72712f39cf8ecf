#pragma once
// UPanelBase<T>: the base of every panel class, T being the class itself:
//
//   class MenuUI : public UPanelBase<MenuUI> {
//   protected:
//       void _Awake() override;      // once, when first shown (panelName is set)
//       void _OnEnable() override;   // each show, before the language check and the lift
//       void _OnDisable() override;  // each hide, before the lift is undone
//   };
//   // MenuUI.cpp: registered with UVisualPanel as its base, so layouts name it and Instantiate
//   // copies the panel settings:
//   ENGINE_REGISTER(MenuUI, UVisualPanel) { ... }
//
// The engine hooks are taken (final); panel classes override the underscore hooks, which are
// empty here, and Start, Update and the other engine hooks as they like.
// Creation: instance = this panel, panelName = its object's name, the particle component when
// needPraticleIgnoreTimeScale, then _Awake(). Enable: _OnEnable(), the language check, the lift.
// Disable: _OnDisable(), the undo (see UVisualPanel).
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Search.h"
#include "framework/UVisualPanel.h"

template <class T>
class UPanelBase : public UVisualPanel {
public:
    // The live panel of this class: the cached one while it exists (shown or hidden), else the
    // first active T, cached. None: the error "缺少实例" + class name, and null.
    static T* Instance() {
        if (engine::IsAlive(instance.get())) return instance.get();
        for (T* t : engine::FindObjectsOfType<T>())
            if (engine::IsAlive(t)) {
                instance = t;
                return t;
            }
        engine::Debug::LogError("缺少实例" + engine::SimpleTypeName(typeid(T)));
        return nullptr;
    }

    void ShowPanel(const std::string& toPanelName) { UVisualPanel::ShowPanel(toPanelName); }
    // Opens the panel named after the class T2; with closeThis this panel is hidden first.
    template <class T2>
    void ShowPanel(bool closeThis = false, bool destroyThis = false) {
        if (closeThis) HidePanelSelf(destroyThis);
        UVisualPanel::ShowPanel(engine::SimpleTypeName(typeid(T2)));
    }

protected:
    void Awake() final {
        instance = static_cast<T*>(this);
        PanelAwake();
    }
    void OnEnable() final { PanelEnable(); }
    void OnDisable() final { PanelDisable(); }

private:
    static inline engine::Ref<T> instance;
};
