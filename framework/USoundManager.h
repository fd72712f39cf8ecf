#pragma once
// USoundManager: every sound of the program, played by prop name through the groups of the two
// sound tables (UDataSoundGroup, UDataSoundProp). Callers never handle clips or sources.
//
// Index: configuration and sound sets; clips; groups and props; playing; state; the frame step.
//
// The first use of any operation subscribes OnUpdate to the pump (UTools::UpdateList), which then
// drives fades, the ends of sounds and intro-to-loop hand-overs once per frame. LoadConfig builds
// the groups (one object per group under the manager's anchor, so they survive scene loads) and
// registers the props; both halves run only while their dictionary is empty.
//
// A prop name that is empty or not registered makes every operation taking one do nothing
// (look-ups null, IsPlaying false), with no log line. The play and fade operations return nothing;
// the channel chosen is visible through the group operations (USoundGroup).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "framework/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine
class UDataSoundGroup;
class UDataSoundProp;
class USoundGroup;

class USoundManager : public Singleton<USoundManager> {
public:
    using Action = std::function<void()>;
    using PropFilter = std::function<bool(UDataSoundProp*)>;

    // Switch for the configuration and missing-clip error lines; on from start.
    static inline bool IsLog = true;

    // --- configuration and sound sets
    // The filter later LoadConfig runs apply when registering props (null: every prop).
    static void SetAllowPropHandler(PropFilter handler);
    // Groups from the group table (a repeated name: the first row, and an error line), then props
    // from the prop table, each with path = its group's path + sndName. A repeated prop name keeps
    // the first row and logs "声音文件配置存在多个： " + name; a prop of an unknown group is left
    // out with an error line.
    static void LoadConfig();
    // LoadConfig, then loads now the clip of every prop of the set marked preload; without a set
    // name, of every prop marked preload.
    static void LoadScene(std::string_view sceneName);
    static void LoadScene();
    // Stops every channel playing a prop of the set, then drops the clips of the set's props.
    // Without a set name: stops every channel, drops every clip and forgets the props (a later
    // LoadConfig registers them again).
    static void UnLoadScene(std::string_view sceneName);
    static void UnLoadScene();

    // --- clips
    static void LoadSound(std::string_view propName);
    static void LoadSoundAsync(std::string_view propName);
    static void ClearSound(std::string_view propName);
    // The clip if already loaded; never loads.
    static std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view propName);

    // --- groups and props
    static USoundGroup* GetGroup(std::string_view groupName);
    static UDataSoundProp* GetPropVO(std::string_view propName);
    // The source of the first channel of the prop's group that holds the prop, or null.
    static engine::AudioSource* GetAudioSource(std::string_view propName);
    // Names of the props the group's channels hold now, in channel order.
    static std::vector<std::string> GetPropNames(std::string_view groupName);

    // --- playing. With several names one is picked uniformly at random.
    static void Play(std::string_view propName);
    template <class... Names>
        requires(sizeof...(Names) >= 2 && (std::is_convertible_v<const Names&, std::string_view> && ...))
    static void Play(const Names&... propNames) {
        const std::string_view names[] = {std::string_view(propNames)...};
        PlayPicked(names, sizeof...(Names));
    }
    static void Play(const std::vector<std::string>& propNames);
    static void PlayRandom(const std::vector<std::string>& propNames);
    static void PlayRandom(std::initializer_list<std::string_view> propNames);
    // callback runs once when the sound ends (for a looping prop: never by itself).
    static void Play(std::string_view propName, Action callback);
    static void Play(std::string_view propName, engine::Vector3 position);
    static void Play(std::string_view propName, engine::Transform* transformToFollow);
    // Plays the prop unless some channel holds it already (IsPlaying), with one look-up.
    static void PlayUnlessPlaying(std::string_view propName);
    // A prop name looked up at its first Play and again only after the configuration changed
    // (props loaded or unloaded, a reset), for a sound played on every tap: Play() is Play(name).
    class Sound {
    public:
        explicit constexpr Sound(std::string_view name) : name_(name) {}
        void Play();

    private:
        std::string_view name_;  // of static storage
        uint64_t seen_ = 0;      // the configuration's change count at the look-up; 0: none yet
        UDataSoundProp* prop_ = nullptr;
        USoundGroup* group_ = nullptr;
    };
    // Plays and fades in over time seconds of real time. completeCallback runs once: at the end
    // of the fade, or at the end of the sound when that comes first.
    static void FadeIn(std::string_view propName, float time, Action completeCallback = nullptr);
    // Fades out the first channel playing the prop; completeCallback runs once the fade has ended
    // and the channel is idle (dropped when the sound ends or is stopped before).
    static void FadeOut(std::string_view propName, float time, Action completeCallback = nullptr);

    // --- state
    // Some channel holds the prop (playing, paused or fading).
    static bool IsPlaying(std::string_view propName);
    static void Stop(std::string_view propName);
    static void StopGroup(std::string_view groupName);
    // "" sets every group.
    static void SetVolume(std::string_view groupName, float volume);
    // 1 for an unknown group (the volume every group starts with).
    static float GetVolume(std::string_view groupName);
    static void PauseAll(std::string_view groupName = "");
    static void ResumeAll(std::string_view groupName = "");

    // --- the frame step: every group's step, in the order the groups were made.
    static void OnUpdate();

private:
    friend struct USoundManagerState;
    static void SetUp();
    static void PlayPicked(const std::string_view* names, size_t count);
    // The registered prop and its live group, or false.
    static bool Resolve(std::string_view propName, UDataSoundProp*& prop, USoundGroup*& group);
    template <class F> static void ForGroups(std::string_view groupName, F&& fn);
};
