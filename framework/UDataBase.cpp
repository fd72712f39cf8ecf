#include "framework/UDataBase.h"

#include <cstdint>
#include <unordered_set>

#include "framework/UNumberText.h"

namespace {

// Column names, each kept once for the process. Per thread, so loading needs no lock; the texts
// are never freed, so a key taken on one thread stays valid on every other.
std::string_view Intern(std::string_view key) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    thread_local auto* names = new std::unordered_set<std::string, Hash, std::equal_to<>>();
    // Row classes publish their columns by literal: a small table by the text's address answers
    // those without hashing (the text is still compared, as the address may be a temporary's).
    struct Slot {
        const char* at = nullptr;
        std::string_view name;
    };
    thread_local Slot recent[256];
    Slot& slot = recent[(reinterpret_cast<uintptr_t>(key.data()) >> 3) & 255];
    if (slot.at == key.data() && slot.name == key) return slot.name;
    auto it = names->find(key);
    if (it == names->end()) it = names->emplace(key).first;
    slot = {key.data(), *it};
    return *it;
}

}  // namespace

UDataBase::ValueMap::iterator UDataBase::ValueMap::find(std::string_view key) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->first == key) return it;
    return items_.end();
}

UDataBase::ValueMap::const_iterator UDataBase::ValueMap::find(std::string_view key) const {
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->first == key) return it;
    return items_.end();
}

void UDataBase::ValueMap::Set(std::string_view key, std::string value) { (*this)[key] = std::move(value); }

std::string& UDataBase::ValueMap::operator[](std::string_view key) {
    // Every stored key is interned, so one interned look-up makes the scan a pointer compare.
    std::string_view k = Intern(key);
    for (auto& item : items_)
        if (item.first.data() == k.data()) return item.second;
    if (items_.empty()) items_.reserve(32);
    items_.emplace_back(k, std::string());
    return items_.back().second;
}

void UDataBase::AddValue(std::string_view key, std::string value) { Values.Set(key, std::move(value)); }
void UDataBase::AddValue(std::string_view key, const char* value) { Values.Set(key, value ? value : ""); }
void UDataBase::AddValue(std::string_view key, int value) { Values.Set(key, UNumberText::FormatInt(value)); }
void UDataBase::AddValue(std::string_view key, float value) { Values.Set(key, UNumberText::FormatFloat(value)); }
void UDataBase::AddValue(std::string_view key, bool value) { Values.Set(key, value ? "True" : "False"); }

bool UDataBase::CheckProperty(std::string_view propertyName, std::string_view value) const {
    auto it = Values.find(propertyName);
    return it != Values.end() && it->second == value;
}

std::vector<int> UDataBase::ParseToIntArray(std::string_view data) {
    std::vector<int> out;
    for (;;) {
        size_t comma = data.find(',');
        int value = 0;
        if (!UNumberText::ParseInt32(data.substr(0, comma), value)) value = 0;
        out.push_back(value);
        if (comma == std::string_view::npos) break;
        data.remove_prefix(comma + 1);
    }
    return out;
}
