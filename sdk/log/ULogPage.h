#pragma once
// ULogPage: on a screen's layout, names the screen for the logs. Shown, it pushes its pageId on
// the page-log stack (ULogPageManager); hidden, it removes it. A pageId of 0 or less is never
// pushed and is reported when shown.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class ULogPage : public engine::Component {
public:
    int32_t pageId = 0;
    std::string CN_Name;  // a readable name for the authors; nothing reads it

    // The page on the object or its parents, or null.
    static ULogPage* FindOn(engine::GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
