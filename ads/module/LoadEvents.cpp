/*
 * Turns the text messages of the Java side into typed events for the rest of the module. Create
 * makes one lasting receiver object, the registration below exposes its methods by name, and each
 * method parses the text and raises a static event. Other parts, such as LoaderManager::startInit,
 * add their handlers to those events without needing the component itself.
 */
#include "ads/module/LoadEvents.h"

#include "ads/module/InternalHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace ads {
namespace {

// Being local to the function, the reference is built on first use and does not depend on the
// initialisation order of other source files.
engine::Ref<LoadEvents>& Receiver() {
    static engine::Ref<LoadEvents> receiver;
    return receiver;
}

int PositionOf(const EventData& data) { return InternalHelper::getPos(data.channel, data.unit); }

}  // namespace

ENGINE_REGISTER(ads::LoadEvents, engine::Component) {
    // These strings are the message names the Java side uses, so renaming a method must leave its
    // string unchanged.
    type.Method("onLoadSuccess", &LoadEvents::onLoadSuccess);
    type.Method("onLoadFail", &LoadEvents::onLoadFail);
    type.Method("onStartShow", &LoadEvents::onStartShow);
    type.Method("onClose", &LoadEvents::onClose);
    type.Method("onPlaySuccess", &LoadEvents::onPlaySuccess);
    type.Method("onPlayFail", &LoadEvents::onPlayFail);
}

LoadEvents* LoadEvents::Create() {
    // A reference to a destroyed component does not count as existing; a new receiver is made
    // then.
    if (LoadEvents* existing = Receiver().get(); existing && !existing->IsDestroyed()) return existing;
    auto* go = engine::GameObject::Create(kObjectName);
    engine::SceneManager::DontDestroyOnLoad(go);
    LoadEvents* events = go->AddComponent<LoadEvents>();
    Receiver() = events;
    return events;
}

void LoadEvents::onLoadSuccess(const std::string& text) {
    // The handler count is tested first to save the parsing when nobody listens.
    if (LoadResultEvent.Count() == 0) return;
    LoadResultEvent.Raise(true, EventData::Parse(text));
}

void LoadEvents::onLoadFail(const std::string& text) {
    if (LoadResultEvent.Count() == 0) return;
    LoadResultEvent.Raise(false, EventData::Parse(text));
}

void LoadEvents::onStartShow(const std::string& text) {
    if (ShowEvent.Count() == 0) return;
    EventData data = EventData::Parse(text);
    ShowEvent.Raise(PositionOf(data), data);
}

void LoadEvents::onClose(const std::string& text) {
    if (CloseEvent.Count() == 0) return;
    EventData data = EventData::Parse(text);
    CloseEvent.Raise(PositionOf(data), data);
}

void LoadEvents::onPlaySuccess(const std::string& text) {
    if (PlayResultEvent.Count() == 0) return;
    EventData data = EventData::Parse(text);
    PlayResultEvent.Raise(true, PositionOf(data), data);
}

void LoadEvents::onPlayFail(const std::string& text) {
    if (PlayResultEvent.Count() == 0) return;
    EventData data = EventData::Parse(text);
    PlayResultEvent.Raise(false, PositionOf(data), data);
}

// The events are static and outlive the component. Handlers left in them would run beside the ones
// startInit adds again after a reset.
ENGINE_ON_RESET(AdsLoadEvents) {
    LoadEvents::LoadResultEvent.Clear();
    LoadEvents::ShowEvent.Clear();
    LoadEvents::CloseEvent.Clear();
    LoadEvents::PlayResultEvent.Clear();
    Receiver().Reset();
}

}  // namespace ads
