#include "framework/UVisualPanel.h"

#include <algorithm>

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
    const int32_t previousMax = maxLayer;
    lastPanelLayer = counter + 1;

    // One walk finds the markers, the canvases and the renderers; when a marker adds a canvas
    // below, the walk is made again.
    std::vector<engine::Component*> below = gameObject()->GetComponentsInChildren<engine::Component>(true);
    bool canvasAdded = false;
    for (engine::Component* c : below) {
        if (!engine::IsOfType<UResetPanelChilrenLayer>(*c)) continue;
        auto* marker = dynamic_cast<UResetPanelChilrenLayer*>(c);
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
        engine::Object::Destroy(marker);
    }
    if (canvasAdded) below = gameObject()->GetComponentsInChildren<engine::Component>(true);

    panelCanvas = GetComponent<engine::Canvas>();
    canvases.clear();
    rendereres.clear();
    for (engine::Component* c : below) {
        if (engine::IsOfType<engine::Canvas>(*c)) canvases.emplace_back(dynamic_cast<engine::Canvas*>(c));
        if (engine::IsOfType<engine::Renderer>(*c)) rendereres.emplace_back(dynamic_cast<engine::Renderer*>(c));
    }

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
    deltaLayer = std::max(0, lastPanelLayer - lowest);

    if (!panelCanvas) {
        panelCanvas = gameObject()->AddComponent<engine::Canvas>();
        if (!GetComponent<engine::GraphicRaycaster>()) gameObject()->AddComponent<engine::GraphicRaycaster>();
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
    enabledLift += deltaLayer;
    lifted_ = true;
    mgr->SetPanelRootsLayer(panelType, maxLayer);
}

void UVisualPanel::UpdateLayerOnDisable() {
    if (!lifted_) return;
    for (auto& c : canvases)
        if (c) c->sortingOrder -= enabledLift;
    for (auto& r : rendereres)
        if (r) r->sortingOrder -= enabledLift;
    enabledLift = 0;
    lifted_ = false;
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) return;
    if (maxLayer == mgr->GetPanelRootsLayer(panelType)) mgr->SetPanelRootsLayer(panelType, restoreLayer_);
}
