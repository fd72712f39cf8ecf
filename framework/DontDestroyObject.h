#pragma once
// DontDestroyObject: placed on layout objects that must survive scene loads; when it wakes it
// keeps its object's root across loads.
#include "engine/core/Component.h"

class DontDestroyObject : public engine::Component {
protected:
    void Awake() override;
};
