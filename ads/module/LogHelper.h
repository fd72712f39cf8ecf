#pragma once
// LogHelper: the advert module's switchable log. Both switches are off and nothing in the game
// turns them on, so logI and the one-argument logE write nothing unless a developer (or a test)
// opens the log; the formatted logE is an error that is always written.
//
// Formats use numbered places, "位置{0} 今日已播放{1} / {2}次"; a place without an argument is
// kept as it stands. Arguments read as in the module's texts: bools "True"/"False", floats in
// their shortest form, an AdType as its member name.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "ads/module/AdType.h"
#include "framework/UNumberText.h"

namespace ads {

class LogHelper {
public:
    static inline bool openLog = false;
    // Send lines to the platform's log call instead of the engine log.
    static inline bool useSDKLog = false;

    static void logI(const std::string& message);
    template <class A0, class... A>
    static void logI(std::string_view format, const A0& first, const A&... rest) {
        if (!openLog) return;
        Write(Level::Info, Format(format, {Text(first), Text(rest)...}));
    }
    static void logE(const std::string& message);
    // Written whatever openLog says.
    template <class A0, class... A>
    static void logE(std::string_view format, const A0& first, const A&... rest) {
        Write(Level::Error, Format(format, {Text(first), Text(rest)...}));
    }

    // Input the module refuses (a malformed configuration or unit text): always written, as a
    // warning, so bad data from the device never goes unnoticed.
    static void logW(const std::string& message);

    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    template <class V> static std::string Text(const V& v) {
        using D = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<D, bool>) return v ? "True" : "False";
        else if constexpr (std::is_same_v<D, AdType>) return AdTypeName(v);
        else if constexpr (std::is_same_v<D, float>) return UNumberText::FormatFloat(v);
        else if constexpr (std::is_floating_point_v<D>) return UNumberText::FormatDouble(double(v));
        else if constexpr (std::is_integral_v<D>) return std::to_string(v);
        else if constexpr (std::is_same_v<D, std::optional<std::string>>) return v ? *v : std::string();
        else return std::string(v);
    }

private:
    enum class Level { Info, Warning, Error };
    static void Write(Level level, const std::string& text);
};

}  // namespace ads
