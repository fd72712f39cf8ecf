/*
 * Handles a panel's show and hide: requests to the manager by name, a text refresh when the
 * language changed, and the lifting of its canvases and renderers above the layer's counter.
 * PanelAwake sets panelName, which the manager calls use, so it comes first. PanelEnable lifts
 * through UpdateLayerOnEnable and PanelDisable takes the lift back through UpdateLayerOnDisable.
 * The two share enabledLift, the lists of lifted components, maxLayer and restoreLayer_.
 */
#include "framework/UVisualPanel.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ULanguageItem.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "framework/UResetPanelChilrenLayer.h"
#include "framework/URootsLayer.h"
#include "framework/USetParticleSysIgnoreTimeScale.h"

ENGINE_REGISTER(UVisualPanel, engine::Component) {
    type.Field("panelName", &UVisualPanel::panelName);
    type.Field("panelType", &UVisualPanel::panelType);
    type.Field("canReturn", &UVisualPanel::canReturn);
    type.Field("needPraticleIgnoreTimeScale", &UVisualPanel::needPraticleIgnoreTimeScale);
    type.Field("destoryOnLoad", &UVisualPanel::destoryOnLoad);
    type.Method("HidePanelSelf", [](UVisualPanel& p, const engine::MethodArg& a) { p.HidePanelSelf(a.AsInt() != 0); });
    type.Method("ShowPanel", [](UVisualPanel& p, const engine::MethodArg& a) { p.ShowPanel(a.AsText()); });
}

namespace {

// What a component below a panel is to its lift, known once per class (a class is a marker, a
// canvas or a renderer or not whatever the object).
enum : uint8_t { kLiftMarker = 1, kLiftCanvas = 2, kLiftRenderer = 4 };
// typeid gives the object's real class, so the casts run once per class and thread and later
// lookups read the map. thread_local spares a lock.
uint8_t LiftKinds(const engine::Component& c) {
    thread_local std::unordered_map<const std::type_info*, uint8_t> known;
    auto [it, added] = known.try_emplace(&typeid(c), 0);
    if (added)
        it->second = uint8_t((dynamic_cast<const UResetPanelChilrenLayer*>(&c) ? kLiftMarker : 0) |
                             (dynamic_cast<const engine::Canvas*>(&c) ? kLiftCanvas : 0) |
                             (dynamic_cast<const engine::Renderer*>(&c) ? kLiftRenderer : 0));
    return it->second;
}

// Each component of go and of every object below it, inactive ones too, own ones first and then
// the children depth first (the order GetComponentsInChildren gives).
template <class F>
void EachComponentBelow(const engine::GameObject* go, F&& visit) {
    // visit should only collect: adding or removing components or children from inside it could
    // invalidate the running loops.
    for (auto& c : go->components()) visit(c.get());
    for (auto& child : go->children()) EachComponentBelow(child.get(), visit);
}

}  // namespace

void UVisualPanel::SetSpecialBackFunction(std::function<void()> action) {
    if (auto* mgr = UPanelManager::Instance()) mgr->SetPanelSpecialFunction(panelName, std::move(action));
    else engine::Debug::LogError(panelName + "设置返回键功能失败：找不到UPanelManager");
}

void UVisualPanel::ShowPanel(const std::string& toPanelName) {
    if (auto* mgr = UPanelManager::Instance()) mgr->OpenPanel(toPanelName, panelName, true);
    else engine::Debug::LogError("打开" + toPanelName + "失败：找不到UPanelManager");
}

void UVisualPanel::HidePanelSelf(bool destroyOnHide) {
    if (auto* mgr = UPanelManager::Instance()) mgr->HidePanel(panelName, destroyOnHide);
    else engine::Debug::LogError("关闭" + panelName + "失败：找不到UPanelManager");
}

void UVisualPanel::PanelAwake() {
    panelName = gameObject()->name();
    if (needPraticleIgnoreTimeScale) gameObject()->AddComponent<USetParticleSysIgnoreTimeScale>();
    _Awake();
}

void UVisualPanel::PanelEnable() {
    enabledLift = 0;
    lifted_ = false;
    // The hook runs before the language and layer steps, so both see the objects it creates below
    // the panel.
    _OnEnable();
    UpdateLanguage();
    UpdateLayerOnEnable();
}

void UVisualPanel::PanelDisable() {
    _OnDisable();
    UpdateLayerOnDisable();
}

void UVisualPanel::UpdateLanguage() {
    std::string lang = ULanguageManager::GetLang();
    // The first call only records the language; texts are refreshed from the second on, and only
    // after a change.
    if (curLanguageCode.empty()) {
        curLanguageCode = lang;
        return;
    }
    if (curLanguageCode == lang) return;
    curLanguageCode = lang;
    for (ULanguageItem* item : gameObject()->GetComponentsInChildren<ULanguageItem>(true)) item->UpdateText();
}

void UVisualPanel::UpdateLayerOnEnable() {
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) {
        engine::Debug::LogWarning(panelName + "找不到UPanelManager，跳过层级调整");
        return;
    }
    if (!mgr->Init()) return;  // the manager logged why
    if (!mgr->AutoCanvasOrder) return;
    engine::Transform* parent = transform()->parent();
    URootsLayer* roots = parent ? parent->gameObject()->GetComponent<URootsLayer>() : nullptr;
    if (!roots) {
        engine::Debug::LogWarning(panelName + "的父节点上没有URootsLayer，跳过层级调整");
        return;
    }
    const int32_t counter = roots->rootsLayer;
    // Read before maxLayer is overwritten, to recognise a repeated lift. If a first lift goes from
    // counter 10 to a maxLayer of 16 and counter then reads 16, the second finds both equal and
    // restoreLayer_ stays 10, not 16.
    const int32_t previousMax = maxLayer;
    lastPanelLayer = counter + 1;

    // One walk finds the markers, the canvases and the renderers; when a marker adds a canvas
    // below, the walk is made again.
    std::vector<UResetPanelChilrenLayer*> markers;
    std::vector<engine::Canvas*> canvasesBelow;
    std::vector<engine::Renderer*> renderersBelow;
    auto walk = [&](bool withMarkers) {
        canvasesBelow.clear();
        renderersBelow.clear();
        EachComponentBelow(gameObject(), [&](engine::Component* c) {
            const uint8_t kinds = LiftKinds(*c);
            if (withMarkers && (kinds & kLiftMarker)) markers.push_back(dynamic_cast<UResetPanelChilrenLayer*>(c));
            if (kinds & kLiftCanvas) canvasesBelow.push_back(dynamic_cast<engine::Canvas*>(c));
            if (kinds & kLiftRenderer) renderersBelow.push_back(dynamic_cast<engine::Renderer*>(c));
        });
    };
    walk(true);
    bool canvasAdded = false;
    for (UResetPanelChilrenLayer* marker : markers) {
        if (marker->IsDestroyed()) continue;  // applied by an earlier lift
        engine::GameObject* go = marker->gameObject();
        if (auto* canvas = go->GetComponent<engine::Canvas>()) {
            canvas->sortingOrder = marker->thisLayer;
            canvas->overrideSorting = true;
        } else if (auto* renderer = go->GetComponent<engine::Renderer>()) {
            renderer->sortingOrder = marker->thisLayer;
        } else {
            auto* added = go->AddComponent<engine::Canvas>();
            added->sortingOrder = marker->thisLayer;
            added->overrideSorting = true;
            canvasAdded = true;
        }
        // thisLayer is a base order and may be applied only once. Applied again on a lifted panel,
        // it would wipe the lift while enabledLift still counts it, and the disable would subtract
        // too much.
        engine::Object::Destroy(marker);
    }
    if (canvasAdded) walk(false);

    panelCanvas = GetComponent<engine::Canvas>();
    canvases.assign(canvasesBelow.begin(), canvasesBelow.end());
    rendereres.assign(renderersBelow.begin(), renderersBelow.end());

    // Starting at 0 means positive orders do not shrink the lift. With counter 10, orders 2 and 5
    // give a deltaLayer of 11 and end at 13 and 16; a lowest of -3 gives 14 and ends at 11.
    int32_t lowest = 0;
    if (panelCanvas) {
        panelCanvas->overrideSorting = true;
        lowest = panelCanvas->sortingOrder;
    }
    for (auto& c : canvases) {
        c->overrideSorting = true;
        lowest = std::min(lowest, int32_t(c->sortingOrder));
    }
    for (auto& r : rendereres) lowest = std::min(lowest, int32_t(r->sortingOrder));
    // Never negative: with counter -5, lastPanelLayer is -4 and the panel keeps its orders instead
    // of sinking.
    deltaLayer = std::max(0, lastPanelLayer - lowest);

    if (!panelCanvas) {
        panelCanvas = gameObject()->AddComponent<engine::Canvas>();
        if (!GetComponent<engine::GraphicRaycaster>()) gameObject()->AddComponent<engine::GraphicRaycaster>();
        // Added after deltaLayer is fixed and put in front, so index 0 is the panel's own canvas
        // here too and the loop below can start at 1 without lifting it twice.
        canvases.insert(canvases.begin(), panelCanvas);
    }
    panelCanvas->overrideSorting = true;
    panelCanvas->sortingOrder += deltaLayer;
    maxLayer = panelCanvas->sortingOrder;
    for (size_t i = 1; i < canvases.size(); ++i) {
        canvases[i]->sortingOrder += deltaLayer;
        maxLayer = std::max(maxLayer, int32_t(canvases[i]->sortingOrder));
    }
    for (auto& r : rendereres) {
        r->sortingOrder += deltaLayer;
        maxLayer = std::max(maxLayer, int32_t(r->sortingOrder));
    }

    // A panel lifted again while it was topmost keeps the counter it went on top of.
    if (!(lifted_ && previousMax == counter)) restoreLayer_ = counter;
    // Summed, because a panel can be lifted again before it is disabled; one subtraction then
    // undoes all lifts.
    enabledLift += deltaLayer;
    lifted_ = true;
    mgr->SetPanelRootsLayer(panelType, maxLayer);
}

void UVisualPanel::UpdateLayerOnDisable() {
    if (!lifted_) return;
    // The lists hold what the last lift touched; components added since were not lifted and keep
    // their order. Entries that are gone by now are skipped.
    for (auto& c : canvases)
        if (c) c->sortingOrder -= enabledLift;
    for (auto& r : rendereres)
        if (r) r->sortingOrder -= enabledLift;
    enabledLift = 0;
    lifted_ = false;
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) return;
    // The counter goes back only while this panel is still on top. If it reached 16 and a later
    // panel raised the counter to 25, the values differ and 25 stays.
    if (maxLayer == mgr->GetPanelRootsLayer(panelType)) mgr->SetPanelRootsLayer(panelType, restoreLayer_);
}
