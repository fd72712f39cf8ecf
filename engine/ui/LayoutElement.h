#pragma once
// Layout sizes. ILayoutElement is implemented by components that know a natural size (layout
// groups from their children; the Text component from its text); a negative value means "no
// preference". LayoutElement overrides them per object, or takes the object out of its parent's
// layout with ignoreLayout.
//
// LayoutSize: the size a layout gives a child along an axis: the LayoutElement's preferred size
// if set, else the largest preference of the object's ILayoutElements, else its current size;
// never below the LayoutElement's minimum.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

namespace LayoutSize {
// axis 0: width, 1: height.
float Preferred(const RectTransform& rt, int axis);
// The preference of the object's size providers alone; negative if none has one.
float Declared(const RectTransform& rt, int axis);
float Flexible(const RectTransform& rt, int axis);
bool Ignored(const RectTransform& rt);
// A digest of which live LayoutElements ignore layout; it differs when one of their
// ignoreLayout flags does (written directly or not).
uint64_t IgnoreDigest();
}  // namespace LayoutSize

}  // namespace engine
