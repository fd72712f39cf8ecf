#pragma once
// TavroLog: the developer log. One call writes one line made of its arguments, each as an item
// " [" + content + "] ", then (when hasTime) the stamp "[时间: mm:ss.ffff]" of the device's local
// clock; the line is mirrored to the tool view's log page when one is open and written to the
// engine log (Error at the error level, Log and Print at the ordinary level). A closed log, or a
// call without arguments, writes nothing.
//
// Item contents: "Null" for a null or destroyed value; "Array:" + the elements as items joined
// by ',' for C arrays, std::array and std::vector; "List:" + the same for other sized ranges;
// otherwise the value's text: numbers without locale (1, 2.5), bools "True"/"False", objects
// as "name (Type)". So TavroLog::Log(1, "a", std::vector{1, 2}) writes
// " [1]  [a]  [Array: [1] , [2] ] " before the stamp. Main thread only.
#include <array>
#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/UNumberText.h"

class TavroLog {
public:
    template <class... Args> static void Log(const Args&... args) { Write(engine::LogType::Log, args...); }
    template <class... Args> static void Print(const Args&... args) { Write(engine::LogType::Log, args...); }
    template <class... Args> static void Error(const Args&... args) { Write(engine::LogType::Error, args...); }

    static void Open() { isOpen = true; }
    static void Close() { isOpen = false; }
    static bool IsOpen() { return isOpen; }

    // Whether lines end with the time stamp (true at start).
    static inline bool hasTime = true;

    // The item text of one value (" [" + content + "] ").
    template <class V> static void AppendItem(std::string& out, const V& value) {
        out += " [";
        AppendContent(out, value);
        out += "] ";
    }

private:
    template <class... Args> static void Write(engine::LogType type, const Args&... args) {
        if (!isOpen || sizeof...(args) == 0) return;
        strBuild.clear();
        (AppendItem(strBuild, args), ...);
        Finish(type);
    }
    // Stamp, mirror and engine log.
    static void Finish(engine::LogType type);
    static std::string ObjectText(const engine::Object* object);

    template <class T> struct IsArrayLike : std::false_type {};
    template <class T, size_t N> struct IsArrayLike<std::array<T, N>> : std::true_type {};
    template <class T, class A> struct IsArrayLike<std::vector<T, A>> : std::true_type {};
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> struct IsRef : std::false_type {};
    template <class T> struct IsRef<engine::Ref<T>> : std::true_type {};
    template <class T> struct IsSmartPointer : std::false_type {};
    template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
    template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
    template <class T> struct IsPair : std::false_type {};
    template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};

    template <class R> static void AppendElements(std::string& out, const R& range) {
        bool first = true;
        for (const auto& element : range) {
            if (!first) out += ',';
            first = false;
            AppendItem(out, element);
        }
    }

    template <class V> static void AppendContent(std::string& out, const V& v) {
        using D = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            out += "Null";
        } else if constexpr (std::is_same_v<D, bool>) {
            out += v ? "True" : "False";
        } else if constexpr (std::is_same_v<D, char>) {
            out += v;
        } else if constexpr (std::is_integral_v<D>) {
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, v);
            out.append(buf, r.ptr);
        } else if constexpr (std::is_same_v<D, float>) {
            out += UNumberText::FormatFloat(v);
        } else if constexpr (std::is_floating_point_v<D>) {
            out += UNumberText::FormatDouble(double(v));
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            if (v) out += v;
            else out += "Null";
        } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
            out += std::string_view(v);
        } else if constexpr (std::is_pointer_v<D>) {
            if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
                out += ObjectText(v);
            } else if (!v) {
                out += "Null";
            } else {
                AppendContent(out, *v);
            }
        } else if constexpr (IsRef<D>::value || IsSmartPointer<D>::value) {
            AppendContent(out, v.get());
        } else if constexpr (IsOptional<D>::value) {
            if (v) AppendContent(out, *v);
            else out += "Null";
        } else if constexpr (std::is_array_v<D> || IsArrayLike<D>::value) {
            out += "Array:";
            AppendElements(out, v);
        } else if constexpr (std::ranges::sized_range<const D>) {
            out += "List:";
            AppendElements(out, v);
        } else if constexpr (IsPair<D>::value) {
            out += '[';
            AppendContent(out, v.first);
            out += ", ";
            AppendContent(out, v.second);
            out += ']';
        } else if constexpr (requires { { v.ToString() } -> std::convertible_to<std::string>; }) {
            out += v.ToString();
        } else if constexpr (requires(std::ostream& os) { os << v; }) {
            std::ostringstream os;
            os.imbue(std::locale::classic());
            os << v;
            out += os.str();
        } else {
            out += engine::SimpleTypeName(typeid(D));
        }
    }

    static inline std::string strBuild;
    static inline bool isOpen = true;
    friend struct TavroLogReset;
};
