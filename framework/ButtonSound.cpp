/*
 * Plays a named sound on each click of the button on the same object, from Awake until OnDestroy.
 */
#include "framework/ButtonSound.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "framework/TavroLog.h"
#include "framework/USoundManager.h"

ENGINE_REGISTER(ButtonSound, engine::Component) { type.Field("SoundName", &ButtonSound::SoundName); }

void ButtonSound::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        TavroLog::Error("查找不到UButton,请挂载!");
        return;
    }
    // An empty name is logged but the listener is still added; OnClick checks the name again, so
    // one set later plays.
    if (SoundName.empty()) TavroLog::Error("音效名称为空");
    button_ = button;
    listener_ = button->onClick.AddListener([this] { OnClick(); });
}

void ButtonSound::OnDestroy() {
    if (engine::Button* button = button_.get()) button->onClick.RemoveListener(listener_);
}

void ButtonSound::OnClick() {
    if (!SoundName.empty()) USoundManager::Play(SoundName);
}
