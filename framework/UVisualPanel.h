#pragma once
// UVisualPanel: the base of every panel: the settings a layout gives each panel, and the state
// and work that UPanelBase<T> runs when a panel is created, shown and hidden. The manager reaches
// any panel through this class, whatever its T.
//
// Index: settings; the drawing-order lift; the language check; hooks for UPanelBase<T>.
//
// The lift (UpdateLayerOnEnable, when the manager's AutoCanvasOrder is set) puts the panel's
// lowest drawing order just above its root's counter (URootsLayer on the panel's parent) keeping
// the panel's internal differences, and moves the counter to the panel's top:
//   1. lastPanelLayer = counter + 1;
//   2. each UResetPanelChilrenLayer below the panel sets its object's order to thisLayer (its
//      canvas, else its renderer, else a new canvas) and is removed; a marker already waiting for
//      removal is not applied again;
//   3. panelCanvas = the panel object's canvas, canvases = every canvas below (inactive too, own
//      first), rendereres = every renderer below; all canvases draw with their own order;
//   4. deltaLayer = lastPanelLayer - lowest order (from 0 when the panel has no canvas), not
//      below 0; a panel without canvas gets one (and a pointer hit-tester);
//   5. every canvas and renderer += deltaLayer; maxLayer = the highest; the counter = maxLayer.
// Normal and popup roots count separately (from 0 and 10000).
//
// Balance: hiding (UpdateLayerOnDisable) lowers the panel by the total lift applied since it was
// last enabled, so opening and hiding leaves every order where it was. When the panel is topmost
// (maxLayer equals the counter) the counter goes back to its value before the panel went on top;
// a re-lift of a panel that was already topmost keeps that value, so re-opening a shown panel
// does not raise the counter left behind either.
//
// When the panel is enabled before the manager has set up its roots, the manager's set-up runs
// first. With no manager, or a parent without URootsLayer, the lift is skipped with one warning.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Renderer.h"
#include "framework/UPanelType.h"

class UVisualPanel : public engine::Component {
public:
    // --- settings (layout fields)
    std::string panelName;  // set from the panel object's name when the panel is created
    UPanelType panelType = UPanelType::普通界面;
    bool canReturn = true;  // a hidden normal panel stays on the back stack
    bool needPraticleIgnoreTimeScale = false;
    bool destoryOnLoad = false;  // read by the manager's bulk destroy operations

    // The write-only specialBackFunction: the action the back key runs instead of closing this
    // panel while it is on top; null removes it. Kept by the manager under panelName.
    void SetSpecialBackFunction(std::function<void()> action);

    // --- shown-panel state
    std::string curLanguageCode;  // the language the panel's texts were last shown in
    engine::Ref<engine::Canvas> panelCanvas;
    std::vector<engine::Ref<engine::Canvas>> canvases;
    std::vector<engine::Ref<engine::Renderer>> rendereres;
    int32_t maxLayer = 0;        // the highest order after the last lift
    int32_t deltaLayer = 0;      // the last lift
    int32_t lastPanelLayer = 0;  // the order the last lift put the lowest element at
    int32_t enabledLift = 0;     // every lift since the panel was last enabled

    // The lift; the manager runs it again "by name" when a shown panel is opened again.
    void UpdateLayerOnEnable();
    // The undo, when the panel is hidden.
    void UpdateLayerOnDisable();
    // Re-reads every ULanguageItem below the panel (inactive too) when the language has changed
    // since the panel was last shown; the first show only remembers the language.
    void UpdateLanguage();

    // Opens the named panel through the manager.
    void ShowPanel(const std::string& toPanelName);
    // Hides this panel through the manager (destroying it when asked).
    void HidePanelSelf(bool destroyOnHide = false);

protected:
    // Hooks for panel classes, run by UPanelBase<T>: creation, each show, each hide.
    virtual void _Awake() {}
    virtual void _OnEnable() {}
    virtual void _OnDisable() {}

    // Called from UPanelBase<T>'s engine hooks.
    void PanelAwake();
    void PanelEnable();
    void PanelDisable();

private:
    bool lifted_ = false;       // a lift ran since the panel was last enabled
    int32_t restoreLayer_ = 0;  // the counter to go back to when hidden while topmost
};
