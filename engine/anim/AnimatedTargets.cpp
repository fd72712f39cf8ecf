/*
 * Writes animated alpha and sprite values to whichever UI component a target carries. Both setters
 * try one component type, then the other, and end in WarnOnce when neither is there, so a missing
 * target never stops the animation.
 */
#include "engine/anim/AnimatedTargets.h"

#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine::animtargets {
namespace {

void WarnOnce(const Component* animator, GameObject* go, const std::string& what) {
    // Allocated once and never freed, so it stays usable during shutdown. The key joins the
    // animator's id (0 for none) with path and component, so a second animator warns again.
    static auto* warned = new std::set<std::pair<uint64_t, std::string>>;
    if (warned->insert({animator ? animator->InstanceId() : 0, go->Path() + what}).second)
        Debug::LogWarning("Animator: " + go->Path() + " has no " + what + " to animate");
}

}  // namespace

void SetAlpha(GameObject* go, const std::string& component, float alpha, const Component* animator) {
    // An empty name passes both tests: the CanvasGroup wins and the Graphic is the fallback.
    if (component != "Graphic")
        if (auto* group = go->GetComponent<CanvasGroup>()) {
            group->alpha = alpha;
            return;
        }
    if (component != "CanvasGroup")
        if (auto* graphic = go->GetComponent<Graphic>()) {
            graphic->SetAlpha(alpha);
            return;
        }
    WarnOnce(animator, go, component.empty() ? "CanvasGroup or Graphic" : component);
}

void SetSprite(GameObject* go, const std::string& spriteName, const Component* animator) {
    // Stays null for an empty name, and assigning null clears the picture.
    std::shared_ptr<Sprite> sprite;
    if (!spriteName.empty()) {
        sprite = Sprite::Load(spriteName);
        if (!sprite) sprite = Sprite::Placeholder(spriteName);  // as descriptions do for missing art
    }
    if (auto* image = go->GetComponent<Image>()) image->sprite = sprite;
    else if (auto* renderer = go->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
    else WarnOnce(animator, go, "Image or SpriteRenderer");
}

}  // namespace engine::animtargets
