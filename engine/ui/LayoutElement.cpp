/*
 * Answers the questions a layout asks about a child: its size, its flexible share and whether it
 * takes part. Each answer starts from the object's first enabled LayoutElement, if there is one.
 * Declared combines that element with the object's size providers, and Preferred adds the current
 * size as a fallback. IgnoreDigest instead looks at the whole world, so a caller can notice
 * changed ignoreLayout flags cheaply.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {
namespace {
const LayoutElement* ElementOf(const RectTransform& rt) {
    if (!rt.gameObject()->MayHaveKinds(kUiLayoutElement)) return nullptr;
    for (auto& c : rt.gameObject()->components())
        if ((UiKindOf(*c) & kUiLayoutElement) && c->enabled()) return static_cast<const LayoutElement*>(c.get());
    return nullptr;
}
}  // namespace

float LayoutSize::Declared(const RectTransform& rt, int axis) {
    const LayoutElement* le = ElementOf(rt);
    float v = -1;
    if (le) v = axis ? le->preferredHeight : le->preferredWidth;
    // Providers are asked only when the element sets no preference; 0 is a real preference and
    // stops the search. Among providers the largest wins: 60 and 90 give 90.
    if (v < 0) {
        for (auto& c : rt.gameObject()->components()) {
            if (!(UiKindOf(*c) & kUiLayoutProvider) || !c->enabled()) continue;
            if (auto* e = dynamic_cast<const ILayoutElement*>(c.get()))
                v = std::max(v, axis ? e->PreferredHeight() : e->PreferredWidth());
        }
    }
    // The minimum lifts a smaller preference: preferred 80 with minimum 100 gives 100.
    if (le) v = std::max(v, axis ? le->minHeight : le->minWidth);
    return v;
}

float LayoutSize::Preferred(const RectTransform& rt, int axis) {
    float v = Declared(rt, axis);
    return v >= 0 ? v : (axis ? rt.height() : rt.width());
}

float LayoutSize::Flexible(const RectTransform& rt, int axis) {
    const LayoutElement* le = ElementOf(rt);
    // The unset value -1 becomes 0, meaning no share of leftover space.
    return le ? std::max(0.f, axis ? le->flexibleHeight : le->flexibleWidth) : 0.f;
}

bool LayoutSize::Ignored(const RectTransform& rt) {
    const LayoutElement* le = ElementOf(rt);
    return le && le->ignoreLayout;
}

uint64_t LayoutSize::IgnoreDigest() {
    uint64_t h = 1469598103934665603ull;
    const auto& all = World::Get().components();
    // Mixes in the place of each ignoring element, so both the set and its order shape the result.
    // Disabled elements count here though Ignored skips them; that can cost an extra check but
    // hides no change.
    for (uint32_t place : World::Get().ComponentsOfKind(kUiLayoutElement))
        if (const Component* c = all[place]; c && static_cast<const LayoutElement*>(c)->ignoreLayout)
            h = (h ^ place) * 1099511628211ull;
    return h;
}

ENGINE_REGISTER(LayoutElement, Component) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("minWidth", &LayoutElement::minWidth);
    type.Field("minHeight", &LayoutElement::minHeight);
    type.Field("preferredWidth", &LayoutElement::preferredWidth);
    type.Field("preferredHeight", &LayoutElement::preferredHeight);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
