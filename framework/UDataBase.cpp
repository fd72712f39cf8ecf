#include "framework/UDataBase.h"

#include "framework/UNumberText.h"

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
