/*
 * Turns a JSON description into shared, read-only skeleton data and keeps the pose one skeleton
 * shows from it. Load looks in a cache keyed by resource name; on a miss it reads and parses the
 * text and hands it to FromJson, which builds slots, then skins, then animations. A Skeleton holds
 * a shared pointer to that data plus its own skin name and a list of attachment names, indexed
 * like the data's slots. Those names become sprites only when ResolveSprite searches the skins, so
 * a skin change needs no update of the pose.
 */
#include "engine/anim/Skeleton.h"

#include <cstdio>

#include <algorithm>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The map is made on first use and never destroyed, so code that runs during static destruction at
// exit can still reach it.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<const SkeletonData>>;
    return *cache;
}

// A key's value when its type fits; otherwise the default, and a wrong type is logged with where.
std::string Text(const Json& j, const char* key, const std::string& where) { return JsonGet(j, key, "", where); }

float Num(const Json& j, const char* key, float fallback, const std::string& where) {
    return JsonGet(j, key, fallback, where);
}

// A container member that is there with another type is logged; a missing one is silent.
bool Holds(const Json& j, const char* key, bool (Json::*is)() const noexcept, const char* wanted, const std::string& where) {
    // A true result also tells the caller that j[key] may be used: on a const Json, operator[]
    // needs a key that exists.
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (((*it).*is)()) return true;
    detail::LogJsonTypeMismatch(where, key, JsonTypeName(*it), wanted);
    return false;
}

const char* const kDefaultSkin = "default";

}  // namespace

// --- data ------------------------------------------------------------------------------------

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        Debug::LogError(where + ": skeleton data must be a JSON object");
        return nullptr;
    }
    // Filled here and handed out as pointer to const, so the slot count a Skeleton sized its pose
    // by cannot change under it.
    auto d = std::make_shared<SkeletonData>();
    d->name_ = where;
    if (Holds(j, "slots", &Json::is_array, "an array", where)) {
        const Json& slots = j["slots"];
        for (size_t i = 0; i < slots.size(); ++i) {
            const Json& sj = slots[i];
            const std::string here = where + " slots/" + std::to_string(i);
            SkeletonSlotData slot;
            // Anything but an object gets an empty name and is rejected below, so the later read
            // of the attachment can count on an object.
            slot.name = sj.is_object() ? Text(sj, "name", here) : "";
            if (slot.name.empty() || d->FindSlot(slot.name) >= 0) {
                // The first slot of a name wins and a rejected entry takes no index: body, body,
                // hat gives body 0 and hat 1. Slots must be read before skins, whose slot names
                // are checked against this list.
                Debug::LogError(where + ": slot without a name or named twice: " + JsonForLog(sj));
                continue;
            }
            slot.attachment = Text(sj, "attachment", here);
            d->slots_.push_back(slot);
        }
    }
    if (Holds(j, "skins", &Json::is_object, "an object", where))
        for (auto& [skinName, sj] : j["skins"].items()) {
            // The entry is made before the type check, so a skin whose value is not an object
            // still exists, empty, and FindSkin finds it.
            SkinMap& skin = d->skins_[skinName];
            if (!sj.is_object()) {
                Debug::LogError(where + ": skin " + skinName + " holds " + JsonTypeName(sj) + ", expected an object");
                continue;
            }
            for (auto& [slot, aj] : sj.items()) {
                if (d->FindSlot(slot) < 0) {
                    Debug::LogError(where + ": skin " + skinName + " names unknown slot " + slot);
                    continue;
                }
                if (!aj.is_object()) {
                    Debug::LogError(where + ": skins/" + skinName + "/" + slot + " holds " + JsonTypeName(aj) +
                                    ", expected an object");
                    continue;
                }
                for (auto& [attachment, sprite] : aj.items()) {
                    if (sprite.is_string()) skin[slot][attachment] = sprite.get<std::string>();
                    else Debug::LogError(where + ": attachment " + skinName + "/" + slot + "/" + attachment + " needs a sprite name");
                }
            }
        }
    if (Holds(j, "animations", &Json::is_object, "an object", where))
        for (auto& [animName, aj] : j["animations"].items()) {
            const std::string here = where + " animations/" + animName;
            SkeletonAnimationData anim;
            anim.name = animName;
            if (!aj.is_object())
                Debug::LogError(where + ": animation " + animName + " holds " + JsonTypeName(aj) + ", expected an object");
            // A negative length becomes 0, and an animation that is not an object is still added,
            // with length 0 and no events. The floor of 0 also keeps the clamp of event times
            // valid, since std::clamp needs a lower bound that is not above the upper.
            anim.duration = aj.is_object() ? std::max(0.f, Num(aj, "length", 0, here)) : 0.f;
            if (anim.duration > 0 && anim.duration < SkeletonAnimationData::kMinDuration) {
                char length[32];
                // %g keeps tiny lengths readable: 1e-20 prints as 1e-20, where std::to_string
                // would give 0.000000.
                std::snprintf(length, sizeof length, "%g", double(anim.duration));
                Debug::LogError(here + ": length " + length + " s is below 0.001 s; it plays as a still frame");
                anim.duration = 0;
            }
            if (aj.is_object() && Holds(aj, "events", &Json::is_array, "an array", here)) {
                const Json& events = aj["events"];
                for (size_t i = 0; i < events.size(); ++i) {
                    const Json& ej = events[i];
                    const std::string at = here + " events/" + std::to_string(i);
                    SkeletonEvent ev;
                    ev.name = ej.is_object() ? Text(ej, "name", at) : "";
                    if (ev.name.empty()) {
                        Debug::LogError(where + ": animation " + animName + " has an event without a name");
                        continue;
                    }
                    // With length 1, a time of 1.5 becomes 1 and -0.2 becomes 0. In an animation
                    // cut to a still frame the events all land at 0.
                    ev.time = std::clamp(Num(ej, "time", 0, at), 0.f, anim.duration);
                    ev.intValue = JsonGet(ej, "int", 0, at);
                    ev.floatValue = Num(ej, "float", 0, at);
                    ev.stringValue = Text(ej, "string", at);
                    anim.events.push_back(ev);
                }
            }
            // The sort is stable, so events at equal times keep the file's order, including those
            // that clamping moved to the same time.
            std::stable_sort(anim.events.begin(), anim.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
            d->animations_.push_back(std::move(anim));
        }
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& resourceName) {
    auto& cache = Cache();
    if (auto it = cache.find(resourceName); it != cache.end()) return it->second;
    auto text = Resources::LoadText(resourceName);
    if (!text) {
        Debug::LogError("SkeletonData: '" + resourceName + "' not found");
        return nullptr;
    }
    Json j = ParseJson(*text, "SkeletonData: '" + resourceName + "'");
    if (j.is_discarded()) return nullptr;
    auto d = FromJson(j, resourceName);
    // Only successful results are stored; a missing or broken resource is tried and logged again
    // at the next call.
    if (d) cache[resourceName] = d;
    return d;
}

// Skeletons that hold a shared_ptr keep their data. The next Load of the same name parses again
// and yields a separate object.
void SkeletonData::ClearCache() { Cache().clear(); }

int SkeletonData::FindSlot(std::string_view slot) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == slot) return int(i);
    return -1;
}

// The result points into animations_ and lives only as long as the data object, so whoever keeps
// it must hold the shared_ptr too.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    for (auto& a : animations_)
        if (a.name == animation) return &a;
    return nullptr;
}

const SkeletonData::SkinMap* SkeletonData::FindSkin(std::string_view skin) const {
    auto it = skins_.find(std::string(skin));
    return it == skins_.end() ? nullptr : &it->second;
}

// --- pose ------------------------------------------------------------------------------------

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) { SetSlotsToSetupPose(); }

bool Skeleton::SetSkin(const std::string& skinName) {
    // The empty name skips the lookup and is accepted even without data. An unknown name leaves
    // the earlier skin in place.
    if (!skinName.empty() && (!data_ || !data_->FindSkin(skinName))) {
        Debug::LogError("Skeleton " + (data_ ? data_->name() : std::string("(no data)")) + ": no skin '" + skinName + "'");
        return false;
    }
    skin_ = skinName;
    return true;
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
    int index = data_ ? data_->FindSlot(slot) : -1;
    std::string where = "Skeleton " + (data_ ? data_->name() : std::string("(no data)"));
    if (index < 0) {
        Debug::LogError(where + ": no slot '" + slot + "'");
        return false;
    }
    // This holds for the skin of the moment only: after a later SetSkin the stored name may
    // resolve to nothing. VisibleAttachments then leaves the slot out, and it shows again once a
    // skin with that name returns.
    if (!attachment.empty() && ResolveSprite(slot, attachment).empty()) {
        Debug::LogError(where + ": no attachment '" + attachment + "' for slot '" + slot + "' in skin '" +
                        (skin_.empty() ? kDefaultSkin : skin_) + "'");
        return false;
    }
    attachments_[index] = attachment;
    return true;
}

std::string Skeleton::GetAttachment(const std::string& slot) const {
    int index = data_ ? data_->FindSlot(slot) : -1;
    return index < 0 ? std::string() : attachments_[index];
}

void Skeleton::SetSlotsToSetupPose() {
    // Rebuilds the list with one entry per slot, which keeps attachments_[i] matched to
    // slots()[i]; the other methods index by that. Setup names are taken as they are, without a
    // check against the skins.
    attachments_.clear();
    if (!data_) return;
    for (auto& s : data_->slots()) attachments_.push_back(s.attachment);
}

std::vector<std::string> Skeleton::GetSkinAttachmentNames(const std::string& slot) const {
    std::vector<std::string> out;
    if (!data_ || data_->FindSlot(slot) < 0) return out;
    // Unlike ResolveSprite this looks in one skin, so names the current skin would borrow from the
    // default one are absent.
    const auto* skin = data_->FindSkin(skin_.empty() ? kDefaultSkin : skin_);
    if (!skin) return out;
    if (auto it = skin->find(slot); it != skin->end())
        for (auto& [name, sprite] : it->second) out.push_back(name);
    return out;
}

std::string Skeleton::ResolveSprite(const std::string& slot, const std::string& attachment) const {
    if (!data_ || attachment.empty()) return {};
    // With the header's example and skin red, hat is found in red, while body has no entry there
    // and comes from default. With no skin set, the empty name is passed over and default alone is
    // searched.
    for (const std::string& skinName : {skin_, std::string(kDefaultSkin)}) {
        const auto* skin = skinName.empty() ? nullptr : data_->FindSkin(skinName);
        if (!skin) continue;
        auto s = skin->find(slot);
        if (s == skin->end()) continue;
        auto a = s->second.find(attachment);
        if (a != s->second.end()) return a->second;
    }
    return {};
}

std::vector<SkeletonAttachment> Skeleton::VisibleAttachments() const {
    std::vector<SkeletonAttachment> out;
    if (!data_) return out;
    for (size_t i = 0; i < attachments_.size(); ++i) {
        const std::string& slot = data_->slots()[i].name;
        std::string sprite = ResolveSprite(slot, attachments_[i]);
        if (!sprite.empty()) out.push_back({slot, attachments_[i], sprite});
    }
    return out;
}

ENGINE_ON_RESET(SkeletonDataCache) { SkeletonData::ClearCache(); }

}  // namespace engine
