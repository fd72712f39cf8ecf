#pragma once
// AutoHideObj: the coins that pop up over an idle building when it collects. Each time the
// object is shown it stays for hideTime seconds, then hides itself; with isNeedHide cleared (a
// building whose cycle is instant) it stays shown.
#include "engine/core/Component.h"

class AutoHideObj : public engine::Component {
public:
    float hideTime = 1;      // layout value
    bool isNeedHide = true;
    float recorHideTime = 0;

    // Shows the object with its full time again (a collect while it is still shown restarts it).
    void ShowAgain();

protected:
    void Awake() override;
    void Update() override;
};
