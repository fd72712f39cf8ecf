#pragma once
// LayoutGroup: the base of layout groups, which place (and optionally size) the active children
// of their object that have a RectTransform and do not ignore layout.
//
// Layouts run each frame in the Draw phase before the draw list is built, parents before
// children, and on demand through LayoutRebuilder::ForceRebuildLayoutImmediate. A placed child
// gets top-left anchors; its position is measured from the parent rect's top-left corner inside
// the padding, and childAlignment places the block of children in the space left over.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/text/Text.h"  // TextAnchor and its description names, shared with text alignment
#include "engine/ui/EnumField.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void SetLayout() = 0;
    // SetLayout, unless everything it reads equals what it read right after the last SetLayout
    // through here (LayoutInputs); the layout passes call this. ignoreDigest is a digest of
    // every live LayoutElement's ignoreLayout (LayoutSize::IgnoreDigest): with it, the scene's
    // placement counter and its own settings unchanged, nothing it places can have changed, so
    // the children are not even read.
    void Apply(uint64_t ignoreDigest);
    float PreferredWidth() const override { return PreferredAxis(0); }
    float PreferredHeight() const override { return PreferredAxis(1); }

protected:
    virtual float PreferredAxis(int axis) const = 0;
    // Everything SetLayout reads as a flat list of words: first its own settings (public fields),
    // then, withChildren, its rect and the placement of the children it places (which only move
    // with the scene's placement counter). False (the default) when a type cannot list them, so
    // it lays out every time.
    virtual bool LayoutInputs(std::vector<uint32_t>& out, bool withChildren) const;
    // Helpers for LayoutInputs.
    static void PutInputs(std::vector<uint32_t>& out, std::initializer_list<float> values);
    static void PutPlacement(std::vector<uint32_t>& out, const RectTransform& rt);
    RectTransform* rectTransform() const;
    std::vector<RectTransform*> Children() const;
    // Fraction of the leftover space before the block along an axis (0, 0.5 or 1; axis 1 from the top).
    float AlignFraction(int axis) const;
    // Places child along axis at pos (from the top-left, inside nothing) with size (< 0 keeps it).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    std::vector<uint32_t> inputs_;
    bool inputsKnown_ = false;
    uint64_t placementSeen_ = 0, ignoreSeen_ = 0;
};

// "padding": [left, right, top, bottom] or {"left": 10, ...}.
template <>
struct FieldTraits<RectOffset> {
    static bool Read(const Json& j, RectOffset& out, ReadContext& ctx);
    static void Copy(const RectOffset& s, RectOffset& d, const CopyMap&) { d = s; }
};

}  // namespace engine
