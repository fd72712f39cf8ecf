/*
 * Turns the build's channel symbol into one channel object and keeps the manager that owns it.
 * Instance and Awake share the Kept reference: whichever runs first sets it, and a later manager
 * gives way while the kept one is alive. Initialize looks scriptDefineSymbol up in kChannels, has
 * USDKFactory make the object and records the channel for the rest of the SDK code, so the symbol
 * must be set before that call.
 */
#include "sdk/USDKManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"

ENGINE_REGISTER(USDKManager, engine::Component) {
    type.Field("scriptDefineSymbol", &USDKManager::scriptDefineSymbol);
    type.Field("lowDevice", &USDKManager::lowDevice);
}

namespace {

using USDKUtils::UGameChannel;

engine::Ref<USDKManager>& Kept() {
    static engine::Ref<USDKManager> kept;
    return kept;
}

ENGINE_ON_RESET(USDKManager) { Kept().Reset(); }

struct ChannelRow {
    const char* symbol;  // lower case
    USDKType type;
    UGameChannel channel;
};

// Initialize compares these with a lower-cased symbol, so a row with an upper-case letter would
// never match. "Qihoo" becomes "qihoo" and picks USDKType::Qihoo with channel 奇虎360; "ios" has no
// row and leaves None and 默认.
constexpr ChannelRow kChannels[] = {
    {"baidu", USDKType::Baidu, UGameChannel::百度},    {"qihoo", USDKType::Qihoo, UGameChannel::奇虎360},
    {"letv", USDKType::LeTV, UGameChannel::乐视},      {"pps", USDKType::PPS, UGameChannel::PPS},
    {"anzhi", USDKType::AnZhi, UGameChannel::安智包},  {"momo", USDKType::Momo, UGameChannel::陌陌包},
};

}  // namespace

USDKManager& USDKManager::Instance() {
    if (USDKManager* kept = Kept().get(); engine::IsAlive(kept)) return *kept;
    if (USDKManager* found = engine::FindObjectOfType<USDKManager>(); engine::IsAlive(found)) {
        Kept() = found;
        return *found;
    }
    engine::GameObject* go = engine::GameObject::Create("SDKManager");
    USDKManager* made = go->AddComponent<USDKManager>();
    if (Kept().get() != made) {  // Awake did not run (no loaded scene yet)
        engine::SceneManager::DontDestroyOnLoad(go);
        Kept() = made;
    }
    return *made;
}

void USDKManager::Awake() {
    if (USDKManager* kept = Kept().get(); engine::IsAlive(kept) && kept != this) {
        // Removes the component only, not the game object that carries it.
        engine::Object::Destroy(this);
        return;
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Kept() = this;
}

void USDKManager::Initialize() {
    engine::Debug::LogError("scriptDefineSymbol===" + scriptDefineSymbol);
    if (sdkInstance) {
        engine::Debug::LogWarning("USDKManager.Initialize: the channel object exists already; kept");
        return;
    }
    std::string symbol = scriptDefineSymbol;
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(symbol.begin(), symbol.end(), symbol.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    USDKType type = USDKType::None;
    UGameChannel channel = UGameChannel::默认;
    for (const ChannelRow& row : kChannels) {
        if (symbol == row.symbol) {
            type = row.type;
            channel = row.channel;
            break;
        }
    }
    sdkInstance = USDKFactory::CreateSDKInstance(type);
    // Recorded before Init, so code that Init reaches already reads the new channel.
    USDKUtils::curChannel = channel;
    if (engine::Device::Platform() != engine::RuntimePlatform::Editor) sdkInstance->Init();
}

// Each non-empty result, put in lower case, is that channel's symbol in kChannels, so the two
// lists must change together.
std::string USDKManager::GetChannelSymbol(UGameChannel channel) {
    switch (channel) {
        case UGameChannel::奇虎360: return "Qihoo";
        case UGameChannel::百度: return "Baidu";
        case UGameChannel::PPS: return "PPS";
        case UGameChannel::安智包: return "AnZhi";
        case UGameChannel::陌陌包: return "Momo";
        case UGameChannel::乐视: return "LeTV";
        case UGameChannel::默认: break;
    }
    return "";
}
