#include "framework/UDataBase.h"

#include <memory>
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
    auto it = names->find(key);
    if (it == names->end()) it = names->emplace(key).first;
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

std::string& UDataBase::ValueMap::operator[](std::string_view key) {
    if (auto it = find(key); it != items_.end()) return it->second;
    if (items_.empty()) items_.reserve(32);
    items_.emplace_back(Intern(key), std::string());
    return items_.back().second;
}

void UDataBase::AddValue(const std::string& key, std::string value) { Values[key] = std::move(value); }
void UDataBase::AddValue(const std::string& key, const char* value) { Values[key] = value ? value : ""; }
void UDataBase::AddValue(const std::string& key, int value) { Values[key] = UNumberText::FormatInt(value); }
void UDataBase::AddValue(const std::string& key, float value) { Values[key] = UNumberText::FormatFloat(value); }
void UDataBase::AddValue(const std::string& key, bool value) { Values[key] = value ? "True" : "False"; }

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
