#pragma once
// Reading enum fields of UI components from descriptions by name or by number:
// "type": "Filled" or "type": 3. Specialise for an enum with ENGINE_ENUM_FIELD(E, "A", "B", ...),
// names in the order of the enum's values from 0.
#include <iterator>
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {

template <class E, size_t N>
struct NamedEnumTraits {
    static bool Read(const Json& j, E& out, ReadContext&, const char* const (&names)[N]) {
        if (j.is_number_integer()) {
            int v = 0;
            if (!JsonAs(j, v) || v < 0 || v >= int(N)) return false;
            out = static_cast<E>(v);
            return true;
        }
        if (!j.is_string()) return false;
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) { out = static_cast<E>(i); return true; }
        return false;
    }
};

#define ENGINE_ENUM_FIELD(E, ...)                                                                   \
    template <>                                                                                     \
    struct FieldTraits<E> {                                                                         \
        static constexpr const char* const kNames[] = {__VA_ARGS__};                                \
        static bool Read(const Json& j, E& out, ReadContext& ctx) {                                 \
            return NamedEnumTraits<E, std::size(kNames)>::Read(j, out, ctx, kNames);                \
        }                                                                                           \
        static void Copy(const E& s, E& d, const CopyMap&) { d = s; }                              \
    }

}  // namespace engine
