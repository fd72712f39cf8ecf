/*
 * Puts a tip last among its siblings, then lets it rise and vanish through one tween sequence that
 * startMove builds.
 */
#include "framework/UAlertTipItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/services/Device.h"
#include "framework/TweenHelper.h"

ENGINE_REGISTER(UAlertTipItem, engine::Component) {}

void UAlertTipItem::Awake() {
    rectTransform = engine::RectTransform::Of(gameObject());
    transform()->SetAsLastSibling();
}

void UAlertTipItem::startMove() {
    engine::Transform* t = transform();
    const int step = engine::Device::ScreenHeight() / 8;
    // The start height is read once, so both stops are absolute: from y 0 on a screen 1080 pixels
    // high, step is 135 and the stops are 270 and 405.
    const float y0 = t->localPosition().y;
    engine::GameObject* go = gameObject();
    engine::Tweens::NewSequence()
        .Append(TweenHelper::LocalMoveYTo(t, y0 + 2 * step, 1, true))
        .Append(TweenHelper::LocalMoveYTo(t, y0 + 3 * step, 1, true))
        .AppendInterval(0.5f)
        .AppendCallback([go] { engine::Object::Destroy(go); })
        .SetTarget(t);
}
