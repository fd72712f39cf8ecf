#pragma once
// Values that cross the Java bridge, in both directions: call arguments, return values, the
// arguments Java passes to a proxy.
//
//   JavaType      the kinds a value can have
//   JavaValue     one value of one kind; Void also stands for Java's null
//   JavaArgs      an argument list with typed, checked readers
//   JavaMethod    a handler: arguments in, value out (static methods, instance methods, proxy answers)
//   JavaResult<R> a typed answer plus the reason when the call failed
//
// Conversions never throw: asking a value for another kind than it holds writes one error line
// naming the call and gives the kind's default ("", 0, false, an empty array, a null object).
// A Void value read as a reference kind (text, text array, object, proxy) is Java's null and reads
// as that kind's default without a log line; read as a primitive kind it is a mismatch.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
class JavaProxy;
struct JavaObjectState;

enum class JavaType { Void, Text, Int, Long, Float, Bool, TextArray, Object, Proxy, Double, Byte, ByteArray };

// "void", "text", "int", "long", "float", "bool", "text array", "object", "proxy", "double", "byte",
// "byte array".
const char* JavaTypeName(JavaType type);

class JavaValue {
public:
    JavaValue() = default;  // Void: no value, or Java's null
    JavaValue(std::string text);
    JavaValue(const char* text);  // a null pointer is Java's null
    explicit JavaValue(std::string_view text);
    JavaValue(int value);
    JavaValue(long value);       // Java long
    JavaValue(long long value);  // Java long
    JavaValue(float value);
    JavaValue(double value);  // Java double; a float stays a float (1.5f), the kinds never mix
    JavaValue(bool value);
    JavaValue(std::vector<std::string> texts);
    // Java byte and byte[]: eight bits each, as the game holds them (Java reads them signed).
    JavaValue(uint8_t value);
    JavaValue(std::vector<uint8_t> bytes);
    JavaValue(const JavaObject& object);  // a null object is Java's null
    JavaValue(std::shared_ptr<JavaProxy> proxy);
    template <class P>
        requires(std::derived_from<P, JavaProxy> && !std::same_as<P, JavaProxy>)
    JavaValue(std::shared_ptr<P> proxy) : JavaValue(std::shared_ptr<JavaProxy>(std::move(proxy))) {}

    JavaType type() const { return JavaType(data_.index()); }
    bool IsVoid() const { return type() == JavaType::Void; }

    // The value as R, one of std::string, int32_t, int64_t, float, double, bool,
    // std::vector<std::string>, uint8_t, std::vector<uint8_t>, JavaObject, std::shared_ptr<JavaProxy>. On a mismatch: one error line naming `where`, the
    // default of R, and the reason in *error when given.
    template <class R> R As(std::string_view where, std::string* error = nullptr) const;

    // For log lines and test messages: "\"abc\"", "3", "3L", "1.5f", "1.5d", "true", "[\"a\", \"b\"]",
    // "(byte)7", "bytes[1, 255]",
    // "object com.example.Foo", "proxy com.example.Listener", "null".
    std::string Describe() const;

    // Same kind and same value; objects and proxies compare by identity.
    bool operator==(const JavaValue& other) const;

private:
    friend class JavaArgs;
    // Reads the value as R: true for the same kind, and for Void read as a reference kind.
    template <class R> bool Get(R& out) const;

    using Data = std::variant<std::monostate, std::string, int32_t, int64_t, float, bool, std::vector<std::string>,
                              std::shared_ptr<const JavaObjectState>, std::shared_ptr<JavaProxy>, double, uint8_t,
                              std::vector<uint8_t>>;
    Data data_;
};

template <> std::string JavaValue::As<std::string>(std::string_view, std::string*) const;
template <> int32_t JavaValue::As<int32_t>(std::string_view, std::string*) const;
template <> int64_t JavaValue::As<int64_t>(std::string_view, std::string*) const;
template <> float JavaValue::As<float>(std::string_view, std::string*) const;
template <> double JavaValue::As<double>(std::string_view, std::string*) const;
template <> bool JavaValue::As<bool>(std::string_view, std::string*) const;
template <> std::vector<std::string> JavaValue::As<std::vector<std::string>>(std::string_view, std::string*) const;
template <> uint8_t JavaValue::As<uint8_t>(std::string_view, std::string*) const;
template <> std::vector<uint8_t> JavaValue::As<std::vector<uint8_t>>(std::string_view, std::string*) const;
template <> JavaObject JavaValue::As<JavaObject>(std::string_view, std::string*) const;
template <> std::shared_ptr<JavaProxy> JavaValue::As<std::shared_ptr<JavaProxy>>(std::string_view, std::string*) const;

std::ostream& operator<<(std::ostream& out, const JavaValue& value);

// The arguments of one call. `where` names the method ("com.example.Foo.bar") for log lines.
// Each reader checks the kind: a missing argument or one of another kind writes one error line
// and gives the default, so a handler can read what it expects without checking first.
class JavaArgs {
public:
    JavaArgs() = default;
    JavaArgs(std::vector<JavaValue> values, std::string where = {});

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // Void past the end.
    const JavaValue& operator[](size_t index) const;
    const std::vector<JavaValue>& values() const { return values_; }
    const std::string& where() const { return where_; }

    std::string Text(size_t index) const;
    int32_t Int(size_t index) const;
    int64_t Long(size_t index) const;
    float Float(size_t index) const;
    double Double(size_t index) const;
    bool Bool(size_t index) const;
    std::vector<std::string> TextArray(size_t index) const;
    uint8_t Byte(size_t index) const;
    std::vector<uint8_t> Bytes(size_t index) const;
    JavaObject Object(size_t index) const;
    std::shared_ptr<JavaProxy> Proxy(size_t index) const;

    // "(\"abc\", 3, true)".
    std::string Describe() const;

private:
    template <class R> R Read(size_t index, JavaType want) const;
    std::vector<JavaValue> values_;
    std::string where_;
};

// A handler on the Java side (a static or instance method) or on the game's side (a proxy's
// answer). Made from any callable taking const JavaArgs& and returning void or anything a
// JavaValue is made from; a callable returning void answers Void.
class JavaMethod {
public:
    JavaMethod() = default;
    template <class F>
        requires(std::invocable<F&, const JavaArgs&> && !std::same_as<std::remove_cvref_t<F>, JavaMethod>)
    JavaMethod(F fn) {
        using Result = std::invoke_result_t<F&, const JavaArgs&>;
        if constexpr (std::is_void_v<Result>) {
            fn_ = [fn = std::move(fn)](const JavaArgs& args) mutable {
                fn(args);
                return JavaValue();
            };
        } else {
            fn_ = [fn = std::move(fn)](const JavaArgs& args) mutable { return JavaValue(fn(args)); };
        }
    }
    // A method that always answers the same value.
    static JavaMethod Returning(JavaValue value);

    explicit operator bool() const { return bool(fn_); }
    JavaValue operator()(const JavaArgs& args) const { return fn_ ? fn_(args) : JavaValue(); }

private:
    std::function<JavaValue(const JavaArgs&)> fn_;
};

// A Java exception, thrown by a stand-in handler. The bridge catches it (and any other exception a
// handler throws), logs it and answers the default; TryCall* reports it in `error`.
class JavaException : public std::exception {
public:
    explicit JavaException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A typed answer. `error` is empty when the call reached its method, the method returned normally
// and its value had the asked kind; otherwise it says what went wrong and `value` is the default.
template <class R> struct JavaResult {
    R value{};
    std::string error;
    bool ok() const { return error.empty(); }
};
template <> struct JavaResult<void> {
    std::string error;
    bool ok() const { return error.empty(); }
};

namespace javadetail {

template <class... A> std::vector<JavaValue> Pack(A&&... args) {
    std::vector<JavaValue> values;
    values.reserve(sizeof...(A));
    (values.push_back(JavaValue(std::forward<A>(args))), ...);
    return values;
}

// Runs a handler; an exception it throws becomes one error line, `error` and a Void answer.
JavaValue RunGuarded(const JavaMethod& method, const JavaArgs& args, std::string& error);

// Turns a call's raw answer into the asked R. A void call ignores whatever the method answered.
template <class R> JavaResult<R> Take(JavaValue value, std::string error, std::string_view where) {
    JavaResult<R> result;
    result.error = std::move(error);
    if constexpr (std::is_same_v<R, JavaValue>) {
        result.value = std::move(value);
    } else if constexpr (!std::is_void_v<R>) {
        if (result.error.empty()) result.value = value.template As<R>(where, &result.error);
    }
    return result;
}

}  // namespace javadetail

}  // namespace engine
