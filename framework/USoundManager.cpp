/*
 * Maps prop and group names to mixer groups and passes each request on to the group found. All
 * state sits in one USoundManagerState: LoadConfig fills it from the two tables, groups before
 * props, and the play, stop and fade calls read it through Resolve or ForGroups. Nothing here
 * loads the configuration on demand except LoadConfig and the LoadScene calls, so until one of
 * them has run, names resolve to nothing. A change counter beside the state tells Sound objects
 * when their remembered pointers are out of date.
 */
#include "framework/USoundManager.h"

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Random.h"
#include "framework/UDataManager.h"
#include "framework/UDataSoundGroup.h"
#include "framework/UDataSoundProp.h"
#include "framework/USoundGroup.h"
#include "framework/UTools.h"

namespace {

// The text hash together with equal_to<> lets find take a string_view, so a look-up by name builds
// no temporary string.
template <class V>
using NameMap = std::unordered_map<std::string, V, UDataBase::TextHash, std::equal_to<>>;

}  // namespace

// A configured sound with its group, found once when the configuration is read: the groups are
// made before the sounds and stay until the reset that also drops the sounds.
struct SoundEntry {
    UDataSoundProp* prop = nullptr;
    // Not owned: points to the object held by groupDic, whose address stays the same when that map
    // grows.
    USoundGroup* group = nullptr;
};

// groupDic owns the groups, while groupOrder holds plain pointers to the same objects. The two
// must be filled and emptied together, or the frame step would reach a destroyed group.
struct USoundManagerState {
    bool setUp = false;
    USoundManager::PropFilter allowPropHandler;
    NameMap<UDataSoundGroup*> groupVODic;
    NameMap<SoundEntry> propVODic;
    NameMap<std::unique_ptr<USoundGroup>> groupDic;
    std::vector<USoundGroup*> groupOrder;  // creation order, for the frame step

    // Built on first use, so code that runs during static initialization can call in whatever the
    // order of the source files.
    static USoundManagerState& Get() {
        static USoundManagerState state;
        return state;
    }
};

namespace {

// Counts changes of what a prop name resolves to (the two dictionaries); never reset, so a Sound
// that looked up before a reset looks up again after it.
uint64_t gConfigChanges = 1;

}  // namespace

// Replacing the state destroys the groups and clears setUp, so the next operation subscribes
// OnUpdate again. The counter lives outside the state because it has to keep rising across this
// point.
ENGINE_ON_RESET(USoundManager) {
    ++gConfigChanges;
    USoundManagerState::Get() = USoundManagerState{};
    USoundManager::IsLog = true;
}

namespace {

USoundManagerState& S() { return USoundManagerState::Get(); }

// The pointer leads into the map and stays good while the entry exists, also when the map grows.
// An empty name finds nothing, even if a row with an empty name was registered.
template <class V>
V* Lookup(NameMap<V>& map, std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void USoundManager::SetUp() {
    auto& s = S();
    if (s.setUp) return;
    s.setUp = true;
    // Switches logging on again at the first operation, so a caller that wants it off has to clear
    // IsLog after that.
    IsLog = true;
    UTools::UpdateList.Add(&USoundManager::OnUpdate);
}

// An empty name means every group in creation order, and an unknown name does nothing. fn must not
// add groups, because the loop walks groupOrder directly.
template <class F>
void USoundManager::ForGroups(std::string_view groupName, F&& fn) {
    SetUp();
    if (groupName.empty()) {
        for (USoundGroup* g : S().groupOrder) fn(*g);
    } else if (USoundGroup* g = GetGroup(groupName)) {
        fn(*g);
    }
}

// Both outputs are written in either case, null when nothing is found. Success is judged by the
// group, because callers go on to call it without a check.
bool USoundManager::Resolve(std::string_view propName, UDataSoundProp*& prop, USoundGroup*& group) {
    SetUp();
    const SoundEntry* found = Lookup(S().propVODic, propName);
    prop = found ? found->prop : nullptr;
    group = found ? found->group : nullptr;
    return group != nullptr;
}

// --- configuration and sound sets ---------------------------------------------------------------

void USoundManager::SetAllowPropHandler(PropFilter handler) {
    SetUp();
    // Props already registered are not filtered again. Once the props are loaded, a new filter
    // takes effect only after UnLoadScene() without a name has emptied the dictionary and
    // LoadConfig runs again.
    S().allowPropHandler = std::move(handler);
}

// The halves are independent: after UnLoadScene() without a name only the props are read again,
// and the groups keep their volume and paused state. Groups come first because each prop needs its
// group's path and object.
void USoundManager::LoadConfig() {
    SetUp();
    auto& s = S();
    if (s.groupVODic.empty()) {
        for (UDataSoundGroup* row : UDataManager::Find<UDataSoundGroup>("", "")) {
            if (s.groupVODic.contains(row->name)) {
                if (IsLog) engine::Debug::LogError("声音分组配置存在多个： " + row->name);
                continue;
            }
            engine::GameObject* holder = engine::GameObject::Create(row->name, Trans());
            auto group = std::make_unique<USoundGroup>(holder, row->count);
            ++gConfigChanges;
            // The plain pointer has to be taken before the next line moves the unique_ptr into the
            // map.
            s.groupOrder.push_back(group.get());
            s.groupDic.emplace(row->name, std::move(group));
            s.groupVODic.emplace(row->name, row);
        }
    }
    if (s.propVODic.empty()) {
        for (UDataSoundProp* row : UDataManager::Find<UDataSoundProp>("", "")) {
            auto group = s.groupVODic.find(row->group);
            if (group == s.groupVODic.end()) {
                if (IsLog) engine::Debug::LogError("声音分组不存在： " + row->group + " (" + row->name + ")");
                continue;
            }
            // Set before the filter runs, so the filter sees the full path. The parts are joined
            // without a separator: "ui/" and "click" give "ui/click", but "ui" and "click" give
            // "uiclick".
            row->path = group->second->path + row->sndName;
            if (s.allowPropHandler && !s.allowPropHandler(row)) continue;
            // Checked after the filter, so a row the filter turned down does not block a later row
            // of the same name.
            if (s.propVODic.contains(row->name)) {
                if (IsLog) engine::Debug::LogError("声音文件配置存在多个： " + row->name);
                continue;
            }
            ++gConfigChanges;
            s.propVODic.emplace(row->name, SoundEntry{row, GetGroup(row->group)});
        }
    }
}

void USoundManager::LoadScene(std::string_view sceneName) {
    LoadConfig();
    // An empty set name is no wildcard here: it matches the props whose own scene is empty.
    for (auto& [name, sound] : S().propVODic)
        if (sound.prop->preload && sound.prop->scene == sceneName) sound.prop->GetAudioClip();
}

void USoundManager::LoadScene() {
    LoadConfig();
    for (auto& [name, sound] : S().propVODic)
        if (sound.prop->preload) sound.prop->GetAudioClip();
}

void USoundManager::UnLoadScene(std::string_view sceneName) {
    SetUp();
    // Channels stop before the clips are dropped below, so none is left playing a prop whose clip
    // is gone.
    for (USoundGroup* g : S().groupOrder)
        for (USoundChannel& c : g->GetChannels())
            if (c.PlayingSoundProp() && c.PlayingSoundProp()->scene == sceneName) c.Stop();
    for (auto& [name, sound] : S().propVODic)
        if (sound.prop->scene == sceneName) sound.prop->ClearAudioClip();
}

void USoundManager::UnLoadScene() {
    SetUp();
    for (USoundGroup* g : S().groupOrder)
        for (USoundChannel& c : g->GetChannels())
            if (c.PlayingSoundProp()) c.Stop();
    // The clips have to go before the dictionary is cleared, since the loop finds the rows through
    // it.
    for (auto& [name, sound] : S().propVODic) sound.prop->ClearAudioClip();
    // Makes each Sound look its name up again. It then finds nothing and stays silent until the
    // props are registered again.
    ++gConfigChanges;
    S().propVODic.clear();
}

// --- clips --------------------------------------------------------------------------------------

void USoundManager::LoadSound(std::string_view propName) {
    if (UDataSoundProp* prop = GetPropVO(propName)) prop->GetAudioClip();
}

void USoundManager::LoadSoundAsync(std::string_view propName) {
    if (UDataSoundProp* prop = GetPropVO(propName)) prop->LoadAsync();
}

void USoundManager::ClearSound(std::string_view propName) {
    if (UDataSoundProp* prop = GetPropVO(propName)) prop->ClearAudioClip();
}

std::shared_ptr<engine::AudioClip> USoundManager::GetAudioClip(std::string_view propName) {
    UDataSoundProp* prop = GetPropVO(propName);
    // Reads the stored clip directly, because the prop's GetAudioClip() is the call the loading
    // functions use to load it.
    return prop ? prop->mAudioClip : nullptr;
}

// --- groups and props ---------------------------------------------------------------------------

USoundGroup* USoundManager::GetGroup(std::string_view groupName) {
    SetUp();
    auto* found = Lookup(S().groupDic, groupName);
    return found ? found->get() : nullptr;
}

UDataSoundProp* USoundManager::GetPropVO(std::string_view propName) {
    SetUp();
    const SoundEntry* found = Lookup(S().propVODic, propName);
    return found ? found->prop : nullptr;
}

engine::AudioSource* USoundManager::GetAudioSource(std::string_view propName) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (!Resolve(propName, prop, group)) return nullptr;
    USoundChannel* channel = group->GetChannel(prop);
    return channel ? channel->audio() : nullptr;
}

// A prop held by two channels is listed twice, and an unknown group gives an empty list.
std::vector<std::string> USoundManager::GetPropNames(std::string_view groupName) {
    std::vector<std::string> names;
    if (USoundGroup* group = GetGroup(groupName))
        for (const USoundChannel& c : group->GetChannels())
            if (c.PlayingSoundProp()) names.push_back(c.PlayingSoundProp()->name);
    return names;
}

// --- playing ------------------------------------------------------------------------------------

void USoundManager::Play(std::string_view propName) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group)) group->Play(prop);
}

void USoundManager::PlayUnlessPlaying(std::string_view propName) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group) && !group->IsPlayingSound(prop)) group->Play(prop);
}

void USoundManager::Sound::Play() {
    // The count starts at 1 and seen_ at 0, so the first Play looks up. seen_ is updated after a
    // failed look-up too, so an unknown name costs one comparison per Play until the configuration
    // changes. The check must come before group_ is used, since a reset destroys the group it
    // points to.
    if (seen_ != gConfigChanges) {
        Resolve(name_, prop_, group_);  // sets the manager up, as every look-up does
        seen_ = gConfigChanges;
    }
    if (group_) group_->Play(prop_);
}

void USoundManager::PlayPicked(const std::string_view* names, size_t count) {
    if (!names || count == 0) return;
    // The result indexes the array directly, so Range has to leave out its upper bound: three
    // names give 0, 1 or 2. A single name draws no random number.
    size_t pick = count == 1 ? 0 : size_t(engine::Random::Range(0, int(count)));
    Play(names[pick]);
}

void USoundManager::Play(const std::vector<std::string>& propNames) {
    if (propNames.empty()) return;
    size_t pick = propNames.size() == 1 ? 0 : size_t(engine::Random::Range(0, int(propNames.size())));
    Play(std::string_view(propNames[pick]));
}

void USoundManager::PlayRandom(const std::vector<std::string>& propNames) { Play(propNames); }

void USoundManager::PlayRandom(std::initializer_list<std::string_view> propNames) {
    PlayPicked(propNames.begin(), propNames.size());
}

void USoundManager::Play(std::string_view propName, Action callback) {
    UDataSoundProp* prop;
    USoundGroup* group;
    // For an unregistered name the callback is dropped without being run, so a caller must not
    // wait for it. The same holds for FadeIn and FadeOut.
    if (Resolve(propName, prop, group)) group->Play(prop, std::move(callback));
}

void USoundManager::Play(std::string_view propName, engine::Vector3 position) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group)) group->Play(prop, position);
}

void USoundManager::Play(std::string_view propName, engine::Transform* transformToFollow) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group)) group->Play(prop, transformToFollow);
}

void USoundManager::FadeIn(std::string_view propName, float time, Action completeCallback) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group)) group->FadeIn(prop, time, std::move(completeCallback));
}

void USoundManager::FadeOut(std::string_view propName, float time, Action completeCallback) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group)) group->FadeOut(prop, time, std::move(completeCallback));
}

// --- state --------------------------------------------------------------------------------------

bool USoundManager::IsPlaying(std::string_view propName) {
    UDataSoundProp* prop;
    USoundGroup* group;
    return Resolve(propName, prop, group) && group->IsPlayingSound(prop);
}

void USoundManager::Stop(std::string_view propName) {
    UDataSoundProp* prop;
    USoundGroup* group;
    if (Resolve(propName, prop, group)) group->Stop(prop);
}

void USoundManager::StopGroup(std::string_view groupName) {
    // ForGroups would take an empty name for every group, so it is turned away here, unlike in
    // PauseAll and ResumeAll, where it is the default.
    if (groupName.empty()) return;
    ForGroups(groupName, [](USoundGroup& g) { g.StopAll(); });
}

void USoundManager::SetVolume(std::string_view groupName, float volume) {
    // Reaches only groups that exist now: before LoadConfig there are none and the value is not
    // kept for later.
    ForGroups(groupName, [volume](USoundGroup& g) { g.SetVolume(volume); });
}

float USoundManager::GetVolume(std::string_view groupName) {
    USoundGroup* group = GetGroup(groupName);
    return group ? group->Volume() : 1.f;
}

void USoundManager::PauseAll(std::string_view groupName) {
    ForGroups(groupName, [](USoundGroup& g) { g.PauseAll(); });
}

void USoundManager::ResumeAll(std::string_view groupName) {
    ForGroups(groupName, [](USoundGroup& g) { g.ResumeAll(); });
}

void USoundManager::OnUpdate() {
    // A step may run actions that make groups (LoadConfig); the ones made now step next frame.
    auto& order = S().groupOrder;
    // Indexing reads the vector anew at each turn, so the loop survives a step that adds groups
    // and moves the storage, which would break an iterator.
    for (size_t i = 0, n = order.size(); i < n; ++i) order[i]->Update();
}
