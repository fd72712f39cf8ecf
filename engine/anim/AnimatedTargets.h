#pragma once
// The animator's bindings to UI values (alpha and sprite), kept apart from the curve code.
#include <string>

namespace engine {
class Component;
class GameObject;
}

namespace engine::animtargets {

// Alpha of the CanvasGroup on go, else of its Graphic; component "CanvasGroup" or "Graphic"
// picks one. A target without either is logged once per animator and skipped.
void SetAlpha(GameObject* go, const std::string& component, float alpha, const Component* animator);
// The sprite (by resource name, "" clears it) of the Image on go, else of its SpriteRenderer.
void SetSprite(GameObject* go, const std::string& spriteName, const Component* animator);

}  // namespace engine::animtargets
