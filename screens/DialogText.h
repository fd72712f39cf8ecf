#pragma once
// DialogText: the help, about and rating texts, whose '@' stands for a line break.
#include <string>

#include "framework/ULanguageManager.h"

struct DialogText {
    static std::string WithLineBreaks(const std::string& key) {
        std::string text = ULanguageManager::GetString(key);
        for (char& c : text)
            if (c == '@') c = '\n';
        return text;
    }
};
