#pragma once
// ContentSizeFitter: sizes its own rect to the preference of the object's size providers (a
// layout group on the same object, a text): per axis Unconstrained (left alone), MinSize or
// PreferredSize (both use the preferred size here). Runs with the layouts, before the object's
// own layout group places its children.
#include "engine/core/Component.h"
#include "engine/ui/EnumField.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

ENGINE_ENUM_FIELD(ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");

}  // namespace engine
