/*
 * Sets its object's active state a single time, on waking, from the linker's isGPGame flag, and
 * does not follow later changes.
 */
#include "ads/ADSTagShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/USDKLinker.h"

void ADSTagShow::Awake() { gameObject()->SetActive(USDKLinker::Instance().isGPGame); }

ENGINE_REGISTER(ADSTagShow, engine::Component) {}
