#pragma once
// Hostile variants of a valid JSON fixture, for running every loader of outside JSON against the
// same broken inputs as a table:
//
//   for (const auto& v : engine::testkit::HostileJsonVariants(R"({"name": "A", "count": 2})")) {
//       SCOPED_TRACE(v.name);
//       Load(v.text);                                  // must not crash or throw
//       if (v.refused()) EXPECT_TRUE(log has a line);  // the parse entry refuses these
//   }
//
// The variants:
//   TypeSwap    each value (every member and element, containers included) replaced by each of
//               the other JSON types: null, a boolean, an integer beyond 32 bits, a fraction
//               beyond every float, a text, an empty list, an empty object
//   Deep        the whole text, and its first value, nested 100,000 deep in lists and in objects
//   Truncated   the text cut at a quarter, the half, three quarters and one byte short
//   BadUtf8     the first text value (or the whole text's first member) holding invalid UTF-8
//   HugeText    the first text value (or first value) replaced by a 10 MB text
// Deep, Truncated and BadUtf8 never parse; TypeSwap and HugeText do, and the loader decides.
#include <string>
#include <string_view>
#include <vector>

namespace engine::testkit {

struct HostileVariant {
    enum class Kind { TypeSwap, Deep, Truncated, BadUtf8, HugeText };
    Kind kind;
    std::string name;  // what was done where, for SCOPED_TRACE: "TypeSwap /a/0 -> null"
    std::string text;
    // True when the text cannot pass the parse entry (malformed or too deep).
    bool refused() const { return kind == Kind::Deep || kind == Kind::Truncated || kind == Kind::BadUtf8; }
};

// The variants of fixture, which must be valid JSON (an object or a list with at least one value).
std::vector<HostileVariant> HostileJsonVariants(std::string_view fixture);

}  // namespace engine::testkit
