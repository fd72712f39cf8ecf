#include "idle/AutoHideObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

void AutoHideObj::Awake() { recorHideTime = hideTime; }

void AutoHideObj::ShowAgain() {
    recorHideTime = hideTime;
    gameObject()->SetActive(true);
}

void AutoHideObj::Update() {
    if (!isNeedHide) return;
    recorHideTime -= engine::Time::DeltaTime();
    if (recorHideTime > 0) return;
    recorHideTime = hideTime;
    gameObject()->SetActive(false);
}

ENGINE_REGISTER(AutoHideObj, engine::Component) {
    type.Field("hideTime", &AutoHideObj::hideTime);
    type.Field("isNeedHide", &AutoHideObj::isNeedHide);
}
