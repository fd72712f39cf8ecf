#include "sdk/SDKCallbackInf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(SDKCallbackInf, engine::Component) {}

void SDKCallbackInf::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }
