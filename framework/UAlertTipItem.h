#pragma once
// UAlertTipItem: the base of a floating tip. When created it moves itself to the last place among
// its siblings (drawn on top). startMove() rises in two steps of whole pixels on a screen H pixels
// high: to y0 + 2 × (H div 8) in 1 s, then to y0 + 3 × (H div 8) in 1 s; 0.5 s later its object
// is destroyed. The text is the derived tip's business.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class UAlertTipItem : public engine::Component {
public:
    virtual void SetText(const std::string& tip) = 0;
    void startMove();

protected:
    void Awake() override;

    engine::Ref<engine::RectTransform> rectTransform;
};
