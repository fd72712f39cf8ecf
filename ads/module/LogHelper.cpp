/*
 * Writes the module's log lines and fills in their numbered placeholders. The log calls filter by
 * level and pass the text to Write, which picks the platform's log or the engine's. Both switches,
 * openLog and useSDKLog, return to off on an engine reset.
 */
#include "ads/module/LogHelper.h"

#include <exception>
#include <vector>

#include "ads/module/PlatManager.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace ads {

void LogHelper::logI(const std::string& message) {
    if (openLog) Write(Level::Info, message);
}

void LogHelper::logE(const std::string& message) {
    if (openLog) Write(Level::Error, message);
}

// Warnings ignore openLog, unlike information and errors.
void LogHelper::logW(const std::string& message) { Write(Level::Warning, message); }

// Format("{1}-{0}") with "a" and "b" gives "b-a". A placeholder that is empty, not a number or
// beyond the arguments is copied unchanged.
std::string LogHelper::Format(std::string_view format, std::initializer_list<std::string> args) {
    std::vector<const std::string*> list;
    // Pointers avoid copying the strings; they hold because the arguments live until the call
    // ends.
    for (const auto& a : args) list.push_back(&a);
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                int index = 0;
                // The digits test refuses signs and spaces, whatever the parser accepts.
                if (UNumberText::ParseInt32(digits, index) && digits.find_first_not_of("0123456789") == std::string_view::npos &&
                    index >= 0 && size_t(index) < list.size()) {
                    out += *list[size_t(index)];
                    // Continues after the closing brace. Inserted text is not scanned again, so
                    // braces inside an argument stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

void LogHelper::Write(Level level, const std::string& text) {
    if (useSDKLog) {
        // A failing platform log must not break the caller: the line goes to the engine log then.
        try {
            // The platform log receives the text without its level, and on success the engine log
            // is skipped.
            PlatManager::CurrentPlat().log(text);
            return;
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("advert log: platform log failed: ") + e.what());
        }
    }
    switch (level) {
        case Level::Info: engine::Debug::Log(text); break;
        case Level::Warning: engine::Debug::LogWarning(text); break;
        case Level::Error: engine::Debug::LogError(text); break;
    }
}

ENGINE_ON_RESET(AdsLogHelper) {
    LogHelper::openLog = false;
    LogHelper::useSDKLog = false;
}

}  // namespace ads
