/*
 * Opens the error list in developer builds after a long press with several fingers.
 */
#include "screens/LogCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "framework/UDebugGate.h"
#include "screens/LogUI.h"

void LogCheck::Create() {
    // An existing LogCheck ends the call, so two timers never run side by side.
    if (!UDebugGate::IsDeveloperBuild() || engine::FindObjectOfType<LogCheck>()) return;
    engine::GameObject::Create(kObjectName)->AddComponent<LogCheck>();
}

void LogCheck::Awake() {
    tie = 0;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void LogCheck::Update() {
    if (engine::Input::fingersDown() < 2) return;
    tie += engine::Time::DeltaTime();
    if (tie < kHoldSeconds) return;
    // Fingers kept down call ShowUI again after another 5 s.
    tie = 0;
    LogUI::ShowUI();
}

ENGINE_REGISTER(LogCheck, engine::Component) { type.Field("tie", &LogCheck::tie); }
