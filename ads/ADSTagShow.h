#pragma once
// ADSTagShow: a marker on an advert decoration of a layout (the "AD" badge of a video button):
// when created it shows its object only in the Google Play build and hides it in every other.
// Only for decorations no code shows or hides.
#include "engine/core/Component.h"

class ADSTagShow : public engine::Component {
protected:
    void Awake() override;
};
