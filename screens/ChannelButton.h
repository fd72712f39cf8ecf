#pragma once
// ChannelButton: the login button of the Qihoo 360 store's build (m_type 0), hidden in every other
// build. While shown, every registered button hides once "Is360Login" is 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ChannelButton : public engine::Component {
public:
    static inline std::vector<engine::Ref<ChannelButton>> s_listChannelButton;
    int m_type = 0;

    static void RefreshButton();
    void OnClickChannel();

protected:
    void Awake() override;
    void OnEnable() override;
};
