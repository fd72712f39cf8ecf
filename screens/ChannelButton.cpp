/*
 * Keeps one shared list of the buttons and switches them together from a stored preference. Awake
 * adds the button to the list and sets its first state from type and channel; later enabling runs
 * RefreshButton over the whole list.
 */
#include "screens/ChannelButton.h"

#include <algorithm>

#include "data/PlayerPrefKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "framework/UPlayerUtils.h"
#include "sdk/USDKManager.h"
#include "sdk/USDKUtils.h"

ENGINE_ON_RESET(ChannelButton) { ChannelButton::s_listChannelButton.clear(); }

void ChannelButton::Awake() {
    // Entries of destroyed buttons go first, and the search below keeps a button from being listed
    // twice.
    std::erase_if(s_listChannelButton, [](const engine::Ref<ChannelButton>& b) { return !engine::IsAlive(b.get()); });
    if (std::none_of(s_listChannelButton.begin(), s_listChannelButton.end(),
                     [this](const engine::Ref<ChannelButton>& b) { return b.get() == this; }))
        s_listChannelButton.emplace_back(this);
    gameObject()->SetActive(m_type == 0 && USDKUtils::curChannel == USDKUtils::UGameChannel::奇虎360);
}

void ChannelButton::OnEnable() { RefreshButton(); }

void ChannelButton::RefreshButton() {
    // With no stored value the default 0 counts as not logged in, so show is true.
    const bool show = UPlayerUtils::GetInt(PlayerPrefKey::Is360Login, 0) != 1;
    // Only a button whose state differs is switched. Enabling one can run OnEnable, which comes
    // back here, and the comparison ends that loop.
    for (const engine::Ref<ChannelButton>& b : s_listChannelButton)
        if (ChannelButton* button = b.get(); engine::IsAlive(button) && button->gameObject()->activeSelf() != show)
            button->gameObject()->SetActive(show);
}

void ChannelButton::OnClickChannel() {
    if (m_type != 0) return;
    if (USDKInstance* sdk = USDKManager::Instance().sdkInstance.get()) sdk->Login();
}

ENGINE_REGISTER(ChannelButton, engine::Component) {
    type.Field("m_type", &ChannelButton::m_type);
    type.Method("OnClickChannel", &ChannelButton::OnClickChannel);
}
