#pragma once
// ULanguageItem: puts the language-table text of `key` on the first text label of its object or
// its children (inactive ones too), when it starts and on each UpdateText() (panels call it when
// they are shown again after a language change). With no label, or an empty key, nothing happens
// and nothing is logged.
#include <string>

#include "engine/core/Component.h"
#include "engine/text/Text.h"

class ULanguageItem : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::Text> component;  // the label, found on first use

    void UpdateText() { SetValue(); }
    void SetValue();

protected:
    void Start() override { SetValue(); }
};
