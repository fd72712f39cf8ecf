#pragma once
// Skeleton data and the skeleton's pose: slots, skins and the attachment each slot shows.
// Bones and meshes are not modelled: a customer is a stack of sprites, one per slot.
//
//   {"slots": [{"name": "body", "attachment": "body"}, {"name": "hat"}],
//    "skins": {"default": {"body": {"body": "NPC/Customer1/body"}},
//              "red":     {"hat":  {"hat": "NPC/Customer1/hat_red"}}},
//    "animations": {"idle": {"length": 1.0, "events": [{"name": "blink", "time": 0.5, "int": 1}]},
//                   "walk": {"length": 0.8}}}
//
// A skin maps slot -> attachment name -> sprite resource name. An attachment is looked up in the
// current skin first, then in "default". Slots draw in description order.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct SkeletonEvent {
    std::string name;
    float time = 0;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    // A length below this (a damaged file's 1e-20 s) cannot be timed frame by frame: it is read as
    // 0, a still frame whose timeline passes once.
    static constexpr float kMinDuration = 1e-3f;

    std::string name;
    float duration = 0;                 // seconds
    std::vector<SkeletonEvent> events;  // sorted by time
};

struct SkeletonSlotData {
    std::string name;
    std::string attachment;  // the setup attachment; "" shows nothing
};

class SkeletonData {
public:
    using SkinMap = std::map<std::string, std::map<std::string, std::string>>;  // slot -> attachment -> sprite

    // The data at a resource path ("NPC/Customer1/skeleton"), parsed once and cached; null and a
    // log line when missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(const std::string& resourceName);
    // Parses a description; broken entries are logged and skipped.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& description, const std::string& where);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::vector<SkeletonSlotData>& slots() const { return slots_; }
    const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
    const std::map<std::string, SkinMap>& skins() const { return skins_; }

    int FindSlot(std::string_view slot) const;  // -1 if unknown
    const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
    const SkinMap* FindSkin(std::string_view skin) const;

private:
    std::string name_;
    std::vector<SkeletonSlotData> slots_;
    std::vector<SkeletonAnimationData> animations_;
    std::map<std::string, SkinMap> skins_;
};

// One slot's visible attachment, as a renderer draws it.
struct SkeletonAttachment {
    std::string slot;
    std::string attachment;
    std::string sprite;  // sprite resource name
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // "" until a skin is set: attachments then come from "default" only.
    const std::string& skinName() const { return skin_; }
    // Sets the current skin ("" returns to the default skin); false and a log line if unknown.
    // Slots keep their attachment names, which now resolve in the new skin.
    bool SetSkin(const std::string& skinName);
    // Shows attachment on slot; "" clears the slot. False and a log line (and nothing changed)
    // for an unknown slot, or an attachment neither the current nor the default skin has.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    // The attachment name a slot shows; "" if none or unknown slot.
    std::string GetAttachment(const std::string& slot) const;
    // Every slot back to its setup attachment.
    void SetSlotsToSetupPose();
    // Attachment names the current skin has for a slot (the default skin's when none is set),
    // sorted; empty for an unknown slot.
    std::vector<std::string> GetSkinAttachmentNames(const std::string& slot) const;
    // The sprite an attachment of a slot resolves to in the current skin, then "default"; "" if none.
    std::string ResolveSprite(const std::string& slot, const std::string& attachment) const;
    // Slots with a resolvable attachment, in slot (drawing) order.
    std::vector<SkeletonAttachment> VisibleAttachments() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_;
    std::vector<std::string> attachments_;  // per slot
};

}  // namespace engine
