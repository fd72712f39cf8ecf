/*
 * Hands its object to the scene manager on waking, before later scene loads.
 */
#include "framework/DontDestroyObject.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(DontDestroyObject, engine::Component) {}

void DontDestroyObject::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }
