/*
 * Works out which UI roles a component's dynamic type plays, as a bit mask, and caches the answer
 * at three levels. UiKindOf reads the mask stored in the component; failing that, UiKindOfSlow
 * tries a small table, then a map, and runs the casts of Classify only for a type not met before.
 * A static initialiser also hands the classifier to World, with the single handler bits masked
 * off.
 */
#include "engine/ui/UiKind.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"

namespace engine {

namespace {

uint32_t Classify(const Component& c) {
    uint32_t k = 0;
    // The probe is a null pointer used only for its type. dynamic_cast also reaches interfaces
    // that do not derive from Component.
    auto is = [&c](auto* probe) { return dynamic_cast<decltype(probe)>(&c) != nullptr; };
    if (is((const Canvas*)nullptr)) k |= kUiCanvas;
    if (is((const CanvasGroup*)nullptr)) k |= kUiCanvasGroup;
    if (is((const Graphic*)nullptr)) k |= kUiGraphic;
    if (is((const Renderer*)nullptr)) k |= kUiRenderer;
    if (is((const RectMask2D*)nullptr)) k |= kUiRectMask;
    if (is((const Mask*)nullptr)) k |= kUiMask;
    if (is((const IMeshModifier*)nullptr)) k |= kUiMeshModifier;
    if (is((const GraphicRaycaster*)nullptr)) k |= kUiRaycaster;
    if (is((const LayoutGroup*)nullptr)) k |= kUiLayoutGroup;
    if (is((const ContentSizeFitter*)nullptr)) k |= kUiFitter;
    if (is((const LayoutElement*)nullptr)) k |= kUiLayoutElement;
    if (is((const ILayoutElement*)nullptr)) k |= kUiLayoutProvider;
    if (is((const Camera*)nullptr)) k |= kUiCamera;
    if (is((const CanvasScaler*)nullptr)) k |= kUiScaler;
    if (is((const RectTransform*)nullptr)) k |= kUiRectTransform;
    // kHandlerKind is indexed by the bare interface type, hence the stripping of pointer and
    // const.
    auto handles = [&](auto* probe) {
        if (is(probe)) k |= ExecuteEvents::kHandlerKind<std::remove_const_t<std::remove_pointer_t<decltype(probe)>>>;
    };
    handles((const IPointerDownHandler*)nullptr);
    handles((const IPointerUpHandler*)nullptr);
    handles((const IPointerClickHandler*)nullptr);
    handles((const IPointerEnterHandler*)nullptr);
    handles((const IPointerExitHandler*)nullptr);
    handles((const IInitializePotentialDragHandler*)nullptr);
    handles((const IBeginDragHandler*)nullptr);
    handles((const IDragHandler*)nullptr);
    handles((const IEndDragHandler*)nullptr);
    handles((const ISelectHandler*)nullptr);
    handles((const IDeselectHandler*)nullptr);
    if (k & kUiHandlerInterfaces) k |= kUiEventHandler;
    const std::type_info& type = typeid(c);
    // Compares exact types on purpose: a class derived from Image passes the Graphic cast, yet
    // must still count as an own graphic.
    if ((k & kUiGraphic) && type != typeid(Graphic) && type != typeid(Image) && type != typeid(Text)) k |= kUiOwnGraphic;
    return k;
}

}  // namespace

// Call it only on a fully constructed component: inside a base constructor typeid names the base,
// and that kind would stay stored in the component.
uint32_t UiKindOfSlow(const Component& c) {
    // Keyed by the type's identity; every type is classified once per process. A small
    // direct-mapped table in front of the map keeps the common lookups to a compare.
    struct Slot {
        const std::type_info* type = nullptr;
        uint32_t kind = 0;
    };
    static Slot fast[1024];
    static std::unordered_map<const std::type_info*, uint32_t> all;
    const std::type_info* type = &typeid(c);
    // The shift by 54 leaves the top 10 bits of the product, 0 to 1023, matching the 1024 slots;
    // change the two together.
    Slot& slot = fast[(uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> 54];
    if (slot.type != type) {
        auto it = all.find(type);
        if (it == all.end()) it = all.emplace(type, Classify(c)).first;
        // Types sharing a slot evict each other, which costs a map lookup but never a second
        // classification.
        slot = {type, it->second};
    }
    // Later UiKindOf calls stop at this field. UINT32_MAX there means not yet asked, and no real
    // mask equals it, as the bits end at 27.
    c.uiKind_ = slot.kind;
    return slot.kind;
}

// The world keeps its per-kind lists with the UI's kinds.
[[maybe_unused]] const bool kClassifierInstalled =
    (World::SetKindClassifier([](const Component& c) { return UiKindOf(c) & ~kUiHandlerInterfaces; }), true);

}  // namespace engine
