/*
 * Keeps one sound row's clip moving between a cached pointer, a background request and a load on
 * demand. LoadAsync creates the request and its callback fills it in; GetAudioClip later moves the
 * result into mAudioClip, which from then on answers directly until ClearAudioClip empties both.
 */
#include "framework/UDataSoundProp.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "framework/USoundManager.h"

UDATA_REGISTER(UDataSoundProp);

void UDataSoundProp::DeclareColumns(UDataColumns<UDataSoundProp>& c) {
    c.Column("group", &UDataSoundProp::group)
        .Column("scene", &UDataSoundProp::scene)
        .Column("sndName", &UDataSoundProp::sndName)
        .Column("loop", &UDataSoundProp::loop)
        .Column("preload", &UDataSoundProp::preload)
        .Column("priority", &UDataSoundProp::priority)
        .Column("volume", &UDataSoundProp::volume)
        .Column("minDistance", &UDataSoundProp::minDistance)
        .Column("maxDistance", &UDataSoundProp::maxDistance);
}

void UDataSoundProp::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("group", group);
    AddValue("scene", scene);
    AddValue("sndName", sndName);
    AddValue("loop", loop);
    AddValue("preload", preload);
    AddValue("priority", priority);
    AddValue("volume", volume);
    AddValue("minDistance", minDistance);
    AddValue("maxDistance", maxDistance);
}

std::shared_ptr<engine::AudioClip> UDataSoundProp::GetAudioClip() {
    if (mAudioClip) return mAudioClip;
    // A finished request is final for this call: if its asset is null, nothing is loaded here, and
    // since the request is dropped below, the next call tries path directly.
    if (request && request->isDone) {
        mAudioClip = request->asset;
    } else if (!path.empty()) {
        mAudioClip = engine::AudioClip::Load(path);
    }
    request.reset();
    if (!mAudioClip && USoundManager::IsLog) engine::Debug::LogError("找不到声音: " + path);
    return mAudioClip;
}

void UDataSoundProp::LoadAsync() {
    if (mAudioClip || request || path.empty()) return;
    request = std::make_shared<Request>();
    // The callback holds only a weak reference and no pointer to the row, so dropping request is
    // enough to make a late clip be ignored.
    std::weak_ptr<Request> pending = request;
    engine::AudioClip::LoadAsync(path, [pending](std::shared_ptr<engine::AudioClip> clip) {
        if (auto r = pending.lock()) {
            r->isDone = true;
            r->asset = std::move(clip);
        }
    });
}

void UDataSoundProp::ClearAudioClip() {
    request.reset();
    mAudioClip.reset();
}
