#pragma once
// ButtonSound: plays a named sound (USoundManager::Play) on each click of the button on its own
// object. Created without a button it logs "查找不到UButton,请挂载!" and does nothing more; with an
// empty SoundName it logs "音效名称为空" and its clicks play nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class ButtonSound : public engine::Component {
public:
    std::string SoundName = "按钮点击音效";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Ref<engine::Button> button_;
    int listener_ = 0;
};
