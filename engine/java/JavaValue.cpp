/*
 * Implements the values, argument lists and guarded handler calls of the bridge. A value is a
 * variant whose index is its JavaType, and typed reads go through JavaValue::Get, which accepts
 * the exact kind, or null for a reference kind. As and the JavaArgs readers build on Get and
 * differ in how they report a failure: As can also hand the reason to its caller, while the
 * readers just log it with the argument's position. Both then give the default of the asked type,
 * so a handler carries on after a bad read.
 */
#include "engine/java/JavaValue.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"

namespace engine {
namespace {

// The kind each readable C++ type stands for.
template <class R> constexpr JavaType KindOf();
// These are the types a value can be read as. The primary template has no body, so a read as
// another type does not compile. A new kind needs a line here, in DefaultText, JavaTypeName and
// Describe, and in the As list below.
template <> constexpr JavaType KindOf<std::string>() { return JavaType::Text; }
template <> constexpr JavaType KindOf<int32_t>() { return JavaType::Int; }
template <> constexpr JavaType KindOf<int64_t>() { return JavaType::Long; }
template <> constexpr JavaType KindOf<float>() { return JavaType::Float; }
template <> constexpr JavaType KindOf<double>() { return JavaType::Double; }
template <> constexpr JavaType KindOf<bool>() { return JavaType::Bool; }
template <> constexpr JavaType KindOf<std::vector<std::string>>() { return JavaType::TextArray; }
template <> constexpr JavaType KindOf<uint8_t>() { return JavaType::Byte; }
template <> constexpr JavaType KindOf<std::vector<uint8_t>>() { return JavaType::ByteArray; }
template <> constexpr JavaType KindOf<JavaObject>() { return JavaType::Object; }
template <> constexpr JavaType KindOf<std::shared_ptr<JavaProxy>>() { return JavaType::Proxy; }

// The kinds for which Java's null is an ordinary value. Get lets Void pass for these and rejects
// it for numbers and bool.
constexpr bool IsReference(JavaType type) {
    return type == JavaType::Text || type == JavaType::TextArray || type == JavaType::Object ||
           type == JavaType::Proxy || type == JavaType::ByteArray;
}

// Written the way Describe would print the default value, so a log line shows both in one
// notation; a null object or proxy is "null".
const char* DefaultText(JavaType type) {
    switch (type) {
        case JavaType::Text: return "\"\"";
        case JavaType::Int: return "0";
        case JavaType::Long: return "0L";
        case JavaType::Float: return "0f";
        case JavaType::Double: return "0d";
        case JavaType::Bool: return "false";
        case JavaType::TextArray: return "[]";
        case JavaType::Byte: return "(byte)0";
        case JavaType::ByteArray: return "bytes[]";
        default: return "null";
    }
}

// Adds the quotes and escapes nothing, so the result is for reading, not for parsing back.
std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// "text \"12\"", "int 3", "null".
std::string Described(const JavaValue& value) {
    // Void has no content to show, and its kind name would only give "void null".
    if (value.IsVoid()) return "null";
    return std::string(JavaTypeName(value.type())) + " " + value.Describe();
}

}  // namespace

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Text: return "text";
        case JavaType::Int: return "int";
        case JavaType::Long: return "long";
        case JavaType::Float: return "float";
        case JavaType::Bool: return "bool";
        case JavaType::TextArray: return "text array";
        case JavaType::Object: return "object";
        case JavaType::Proxy: return "proxy";
        case JavaType::Double: return "double";
        case JavaType::Byte: return "byte";
        case JavaType::ByteArray: return "byte array";
    }
    // Reached just for a number outside the enum. The switch has no default, so compilers can warn
    // when a new kind is not handled.
    return "?";
}

// --- JavaValue ---------------------------------------------------------------------------------

JavaValue::JavaValue(std::string text) : data_(std::move(text)) {}
JavaValue::JavaValue(const char* text) {
    // Building a std::string from a null pointer is undefined, so null leaves the variant at its
    // first alternative, Void.
    if (text) data_ = std::string(text);
}
JavaValue::JavaValue(std::string_view text) : data_(std::string(text)) {}
JavaValue::JavaValue(int value) : data_(int32_t(value)) {}
// long is 32 bits on some platforms and 64 on others; the cast makes it a Java long on both.
JavaValue::JavaValue(long value) : data_(int64_t(value)) {}
JavaValue::JavaValue(long long value) : data_(int64_t(value)) {}
JavaValue::JavaValue(float value) : data_(value) {}
JavaValue::JavaValue(double value) : data_(value) {}
JavaValue::JavaValue(bool value) : data_(value) {}
JavaValue::JavaValue(std::vector<std::string> texts) : data_(std::move(texts)) {}
JavaValue::JavaValue(uint8_t value) : data_(value) {}
JavaValue::JavaValue(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
JavaValue::JavaValue(const JavaObject& object) {
    // A null object stays Void instead of becoming an Object with a null pointer. That lets null
    // read the same way for all reference kinds, and Describe follows the pointer without a check.
    // The proxy constructor below keeps the same rule.
    if (object.state_) data_ = object.state_;
}
JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
    if (proxy) data_ = std::move(proxy);
}

template <class R> bool JavaValue::Get(R& out) const {
    constexpr JavaType want = KindOf<R>();
    // Set first, so the caller holds the default of R on each path that returns early.
    out = R{};
    if (type() == JavaType::Void) return IsReference(want);
    // No widening or narrowing: JavaValue(3) holds an int, so reading it as int64_t fails and As
    // reports "got int 3 where long was asked; using 0L".
    if (type() != want) return false;
    if constexpr (std::is_same_v<R, JavaObject>) {
        // The enum value serves as the variant index, so JavaType and the Data alternatives must
        // stay in the same order; Object, for example, is number 7 in both. The variant stores the
        // object's shared state, which is wrapped in a handle again here.
        out = JavaObject(std::get<size_t(JavaType::Object)>(data_));
    } else {
        out = std::get<size_t(want)>(data_);
    }
    return true;
}

namespace {

// On a failed read, out is already the default that Get left, so it is returned either way. The
// reason goes to the log and, when error is given, to the caller without the log prefix.
template <class R> R Convert(const JavaValue& value, bool ok, R out, std::string_view where, std::string* error) {
    if (ok) return out;
    std::string line = std::string(where) + ": got " + Described(value) + " where " + JavaTypeName(KindOf<R>()) +
                       " was asked; using " + DefaultText(KindOf<R>());
    Debug::LogError("Java bridge: " + line);
    if (error) *error = line;
    return out;
}

}  // namespace

// Get runs in a statement of its own because the order in which call arguments are evaluated is
// not fixed: inside the call, out could be moved away before Get filled it. The list below must
// cover each As specialization that the header declares, or its users fail to link.
#define ENGINE_JAVA_AS(R)                                                               \
    template <> R JavaValue::As<R>(std::string_view where, std::string* error) const { \
        R out;                                                                          \
        bool ok = Get(out);                                                             \
        return Convert<R>(*this, ok, std::move(out), where, error);                     \
    }
ENGINE_JAVA_AS(std::string)
ENGINE_JAVA_AS(int32_t)
ENGINE_JAVA_AS(int64_t)
ENGINE_JAVA_AS(float)
ENGINE_JAVA_AS(double)
ENGINE_JAVA_AS(bool)
ENGINE_JAVA_AS(std::vector<std::string>)
ENGINE_JAVA_AS(uint8_t)
ENGINE_JAVA_AS(std::vector<uint8_t>)
ENGINE_JAVA_AS(JavaObject)
ENGINE_JAVA_AS(std::shared_ptr<JavaProxy>)
#undef ENGINE_JAVA_AS

std::string JavaValue::Describe() const {
    switch (type()) {
        case JavaType::Void: return "null";
        case JavaType::Text: return Quote(std::get<std::string>(data_));
        case JavaType::Int: return std::to_string(std::get<int32_t>(data_));
        case JavaType::Long: return std::to_string(std::get<int64_t>(data_)) + "L";
        case JavaType::Float: {
            char text[32];
            // %g keeps six significant digits, so 1234567.0f prints as "1.23457e+06f", and two
            // close but different floats can look alike.
            std::snprintf(text, sizeof text, "%gf", double(std::get<float>(data_)));
            return text;
        }
        case JavaType::Double: {
            char text[40];
            // The shortest text that reads back as the same double, such as "0.1d" for 0.1.
            // to_chars writes no terminator, so the end pointer marks the length.
            auto end = std::to_chars(text, text + sizeof text, std::get<double>(data_)).ptr;  // shortest form
            return std::string(text, end) + "d";
        }
        case JavaType::Bool: return std::get<bool>(data_) ? "true" : "false";
        case JavaType::TextArray: {
            std::string out = "[";
            const auto& texts = std::get<std::vector<std::string>>(data_);
            for (size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + Quote(texts[i]);
            return out + "]";
        }
        // Shown unsigned, as stored: 255 prints as "(byte)255", although Java reads those bits as
        // -1.
        case JavaType::Byte: return "(byte)" + std::to_string(int(std::get<uint8_t>(data_)));
        case JavaType::ByteArray: {
            std::string out = "bytes[";
            const auto& bytes = std::get<std::vector<uint8_t>>(data_);
            for (size_t i = 0; i < bytes.size(); ++i) out += (i ? ", " : "") + std::to_string(int(bytes[i]));
            return out + "]";
        }
        case JavaType::Object: return "object " + std::get<std::shared_ptr<const JavaObjectState>>(data_)->className;
        case JavaType::Proxy: return "proxy " + std::get<std::shared_ptr<JavaProxy>>(data_)->interfaceName();
    }
    return "?";
}

// The variant compares the kind first, so int 3 and long 3 differ. Two Void values are equal, and
// a NaN does not equal itself.
bool JavaValue::operator==(const JavaValue& other) const { return data_ == other.data_; }

std::ostream& operator<<(std::ostream& out, const JavaValue& value) { return out << value.Describe(); }

// --- JavaArgs ----------------------------------------------------------------------------------

JavaArgs::JavaArgs(std::vector<JavaValue> values, std::string where)
    : values_(std::move(values)), where_(std::move(where)) {}

const JavaValue& JavaArgs::operator[](size_t index) const {
    // Static, so the reference returned for an index past the end stays valid after the call.
    static const JavaValue kVoid;
    return index < values_.size() ? values_[index] : kVoid;
}

// The type R decides what Get accepts; want only names the kind in the log lines, so the two must
// agree in the readers below.
template <class R> R JavaArgs::Read(size_t index, JavaType want) const {
    R out{};
    // A missing argument is an error even for reference kinds, unlike a null that was passed. The
    // log counts from 1: Text(2) on two arguments reports "argument 3 (text) is missing, 2 given".
    if (index >= values_.size()) {
        Debug::LogError("Java bridge: " + where_ + ": argument " + std::to_string(index + 1) + " (" +
                        JavaTypeName(want) + ") is missing, " + std::to_string(values_.size()) +
                        " given; using " + DefaultText(want));
        return out;
    }
    const JavaValue& value = values_[index];
    if (!value.Get(out)) {
        Debug::LogError("Java bridge: " + where_ + ": argument " + std::to_string(index + 1) + " is " +
                        Described(value) + ", " + JavaTypeName(want) + " expected; using " + DefaultText(want));
    }
    return out;
}

std::string JavaArgs::Text(size_t index) const { return Read<std::string>(index, JavaType::Text); }
int32_t JavaArgs::Int(size_t index) const { return Read<int32_t>(index, JavaType::Int); }
int64_t JavaArgs::Long(size_t index) const { return Read<int64_t>(index, JavaType::Long); }
float JavaArgs::Float(size_t index) const { return Read<float>(index, JavaType::Float); }
double JavaArgs::Double(size_t index) const { return Read<double>(index, JavaType::Double); }
bool JavaArgs::Bool(size_t index) const { return Read<bool>(index, JavaType::Bool); }
std::vector<std::string> JavaArgs::TextArray(size_t index) const {
    return Read<std::vector<std::string>>(index, JavaType::TextArray);
}
uint8_t JavaArgs::Byte(size_t index) const { return Read<uint8_t>(index, JavaType::Byte); }
std::vector<uint8_t> JavaArgs::Bytes(size_t index) const {
    return Read<std::vector<uint8_t>>(index, JavaType::ByteArray);
}
JavaObject JavaArgs::Object(size_t index) const { return Read<JavaObject>(index, JavaType::Object); }
std::shared_ptr<JavaProxy> JavaArgs::Proxy(size_t index) const {
    return Read<std::shared_ptr<JavaProxy>>(index, JavaType::Proxy);
}

std::string JavaArgs::Describe() const {
    std::string out = "(";
    for (size_t i = 0; i < values_.size(); ++i) out += (i ? ", " : "") + values_[i].Describe();
    return out + ")";
}

// --- JavaMethod --------------------------------------------------------------------------------

JavaMethod JavaMethod::Returning(JavaValue value) {
    // Each call returns a copy of the captured value, so a caller cannot change later answers,
    // though copies of an object or proxy share the same instance.
    return JavaMethod([value = std::move(value)](const JavaArgs&) { return value; });
}

// --- running handlers --------------------------------------------------------------------------

JavaValue javadetail::RunGuarded(const JavaMethod& method, const JavaArgs& args, std::string& error) {
    std::string what;
    try {
        return method(args);
    } catch (const std::exception& e) {
        // Copied because the exception object may be gone once the catch block ends, and the
        // message is built after it.
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    error = args.where() + " threw: " + what;
    Debug::LogError("Java bridge: " + error + "; using the default");
    return {};
}

}  // namespace engine
