#pragma once
// LanguageMgr: picks the interface language once, when the component is made, and keeps its object
// across scene loads. The device's system language is used when the game has a language table for
// it ("Language/" + its code), English otherwise. CurLanguageType is the editor's own choice, used
// only by the editor on Windows.
#include "engine/core/Component.h"
#include "engine/services/Device.h"

class LanguageMgr : public engine::Component {
public:
    // The live component; null once it is destroyed.
    static LanguageMgr* Instance();

    engine::SystemLanguage CurLanguageType = engine::SystemLanguage::Chinese;

    void SetLang();

protected:
    void Awake() override;
    void OnDestroy() override;
};
