// The Java bridge: static calls and their answers, wrong kinds and missing classes or methods,
// Java objects, proxies that Java calls from its own thread, messages from Java to named objects,
// and the process reset.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/java/GamePlayer.h"
#include "engine/java/JavaClass.h"
#include "engine/core/Messages.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Plays both ends of the bridge in one process. A test scripts a Java class by giving JavaSide
// lambdas or fixed answers, then looks it up with JavaClass and calls it the way game code would.
// What happened is read back from the returned value, from the calls JavaSide recorded, and from
// the error and warning lines in the harness log. The Java side is shared by the whole process, so
// a handle found before a reset is dead after it, and scripted classes must be defined again
// unless an installer does it. The proxy tests turn the direction round and call C++ answers from
// a second thread.
constexpr const char* kClass = "com.example.Bridge";
using Texts = std::vector<std::string>;

// --- static calls --------------------------------------------------------------------------------

TEST(JavaBridgeCalls, ArgumentsOfEveryKindReachTheMethodInOrderAndTheCallLog) {
    testkit::Harness h;
    std::vector<JavaValue> seen;
    // The handler keeps a reference to the local, so it may run only while this test's scope is
    // alive. Copying the whole argument list lets the test compare kinds and order in one step,
    // without going through the typed readers.
    JavaSide::DefineClass(kClass).Static("take", [&](const JavaArgs& args) { seen = args.values(); });
    auto proxy = std::make_shared<JavaProxy>("com.example.Listener");
    JavaObject thing = JavaObject::Make("com.example.Thing");

    JavaClass bridge = JavaClass::Find(kClass);
    ASSERT_TRUE(bridge);
    // The shift is done on a 64-bit value because 1 << 40 would overflow an int; the result,
    // 1099511627776, also shows that the upper half survives. 2.5f and 0.1 go in as float and
    // double, which the bridge keeps apart.
    bridge.CallStatic("take", "text", 7, int64_t(1) << 40, 2.5f, true, Texts{"a", "b"}, thing, proxy, 0.1);

    const std::vector<JavaValue> expected{"text", 7, int64_t(1) << 40, 2.5f, true, Texts{"a", "b"}, thing, proxy, 0.1};
    EXPECT_EQ(seen, expected);
    auto calls = JavaSide::CallsTo(kClass, "take");
    // Asserted, not just expected, because the lines after it index calls[0].
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, JavaCallKind::Static);
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[0].args, expected);
    // The description spells out the kind as well as the value: quotes for text, L for long, f for
    // float, d for double. A 7 that had turned into a long on the way would read 7L and fail here.
    EXPECT_EQ(calls[0].Describe(), std::string(kClass) +
                                       ".take(\"text\", 7, 1099511627776L, 2.5f, true, [\"a\", \"b\"], "
                                       "object com.example.Thing, proxy com.example.Listener, 0.1d)");
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

// Each asked return type reads the answer of its own kind unchanged.
TEST(JavaBridgeCalls, EachReturnTypeReadsItsKind) {
    testkit::Harness h;
    auto proxy = std::make_shared<JavaProxy>("com.example.Listener");
    JavaObject thing = JavaObject::Make("com.example.Thing");
    struct Case {
        JavaValue answer;
        // Wraps the typed answer back into a JavaValue, so that rows with different C++ return
        // types fit one function type and are compared by kind as well as by value.
        std::function<JavaValue(const JavaClass&)> ask;
    };
    // The values are picked to show losses: 9000000000 does not fit in 32 bits, and the text array
    // holds an empty entry and a non-ASCII letter.
    const Case cases[] = {
        {"hello", [](const JavaClass& c) { return JavaValue(c.CallStatic<std::string>("answer")); }},
        {-3, [](const JavaClass& c) { return JavaValue(c.CallStatic<int32_t>("answer")); }},
        {int64_t(9000000000), [](const JavaClass& c) { return JavaValue(c.CallStatic<int64_t>("answer")); }},
        {0.25f, [](const JavaClass& c) { return JavaValue(c.CallStatic<float>("answer")); }},
        {0.1, [](const JavaClass& c) { return JavaValue(c.CallStatic<double>("answer")); }},
        {true, [](const JavaClass& c) { return JavaValue(c.CallStatic<bool>("answer")); }},
        {Texts{"x", "", "ü"}, [](const JavaClass& c) { return JavaValue(c.CallStatic<Texts>("answer")); }},
        {thing, [](const JavaClass& c) { return JavaValue(c.CallStatic<JavaObject>("answer")); }},
        {proxy, [](const JavaClass& c) { return JavaValue(c.CallStatic<std::shared_ptr<JavaProxy>>("answer")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.Describe());
        // Each round scripts the same method name in the same harness, so the newer answer has to
        // replace the older one; otherwise the second row would still read "hello".
        JavaSide::DefineClass(kClass).Returns("answer", c.answer);
        EXPECT_EQ(c.ask(JavaClass::Find(kClass)), c.answer);
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

// An answer of another kind gives the asked type's default and one clear line; Java's null read
// as a reference kind is no mismatch.
TEST(JavaBridgeCalls, AnAnswerOfAnotherKindGivesTheDefaultAndOneLine) {
    struct Case {
        JavaValue answer;
        std::function<JavaResult<JavaValue>(const JavaClass&)> ask;  // the typed answer, back as a value
        JavaValue expected;
        const char* line;  // nullptr: no error line
    };
    // This helper and the ones after it differ only in the type they ask for. Each makes the typed
    // call and carries both the value and the error text over into a JavaResult<JavaValue>, so the
    // table can hold them all.
    auto asText = [](const JavaClass& c) {
        auto r = c.TryCallStatic<std::string>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asInt = [](const JavaClass& c) {
        auto r = c.TryCallStatic<int32_t>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asLong = [](const JavaClass& c) {
        auto r = c.TryCallStatic<int64_t>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asBool = [](const JavaClass& c) {
        auto r = c.TryCallStatic<bool>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asFloat = [](const JavaClass& c) {
        auto r = c.TryCallStatic<float>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asDouble = [](const JavaClass& c) {
        auto r = c.TryCallStatic<double>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asTexts = [](const JavaClass& c) {
        auto r = c.TryCallStatic<Texts>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    auto asObject = [](const JavaClass& c) {
        auto r = c.TryCallStatic<JavaObject>("answer");
        return JavaResult<JavaValue>{r.value, r.error};
    };
    // The line column is a fragment searched for in the log, which is why some rows stop before
    // the "using" part. In the first row the text "12" is not parsed as a number: the caller gets
    // 0, not 12.
    const Case cases[] = {
        {"12", asInt, 0, "got text \"12\" where int was asked; using 0"},
        {12, asText, "", "got int 12 where text was asked"},
        {12, asLong, int64_t(0), "got int 12 where long was asked"},  // no silent widening
        {1.0f, asBool, false, "got float 1f where bool was asked"},
        {1.5f, asDouble, 0.0, "got float 1.5f where double was asked; using 0d"},  // no silent widening
        {2.5, asFloat, 0.0f, "got double 2.5d where float was asked"},            // nor narrowing
        {Texts{"a"}, asText, "", "got text array [\"a\"] where text was asked"},
        {"a", asTexts, Texts{}, "got text \"a\" where text array was asked; using []"},
        {JavaValue(), asInt, 0, "got null where int was asked"},  // a primitive cannot be null
        {JavaValue(), asText, "", nullptr},                              // Java's null string
        {JavaValue(), asTexts, Texts{}, nullptr},
        {JavaValue(), asObject, JavaObject(), nullptr},
    };
    for (const auto& c : cases) {
        // The expected value has the asked kind even when it is a default, so its type serves as
        // the name of what was asked.
        SCOPED_TRACE(c.answer.Describe() + " asked as " + JavaTypeName(c.expected.type()));
        // A new harness for each row, so the count of exactly one error line below belongs to that
        // row alone.
        testkit::Harness h;
        JavaSide::DefineClass(kClass).Returns("answer", c.answer);
        auto result = c.ask(JavaClass::Find(kClass));
        EXPECT_EQ(result.value, c.expected);
        if (c.line) {
            EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
            EXPECT_TRUE(h.log.Contains(LogType::Error, std::string(kClass) + ".answer: " + c.line)) << h.log.Text();
            // The mismatch is told twice, once in the log and once in the result, so a caller can
            // tell a real 0 from a defaulted one.
            EXPECT_FALSE(result.ok());
        } else {
            EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
            EXPECT_TRUE(result.ok()) << result.error;
        }
    }
}

// CallStatic without a type argument asks for nothing back. The int from the handler is therefore
// dropped with no mismatch line, and the counter proves that the handler still ran exactly once.
TEST(JavaBridgeCalls, AVoidCallIgnoresTheAnswer) {
    testkit::Harness h;
    int calls = 0;
    JavaSide::DefineClass(kClass).Static("count", [&](const JavaArgs&) { return ++calls; });
    auto result = JavaClass::Find(kClass).TryCallStatic("count");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

// A missing class, a missing method or a Java exception never reaches game code as anything but the
// default and a log line; TryCallStatic says what happened.
TEST(JavaBridgeCalls, MissingClassMissingMethodAndJavaExceptionsGiveTheDefault) {
    testkit::Harness h;
    // A failed lookup gives a handle that tests false but keeps the asked name, and it costs a
    // warning, not an error. Calls through it, or through a default-made JavaClass, return the
    // asked type's default and are not recorded.
    JavaClass missing = JavaClass::Find("com.example.Missing");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.name(), "com.example.Missing");
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "no Java class com.example.Missing")) << h.log.Text();
    EXPECT_EQ(missing.CallStatic<int32_t>("getBannerHeight"), 0);
    EXPECT_FALSE(missing.TryCallStatic<std::string>("getName").ok());
    EXPECT_FALSE(missing.New());
    EXPECT_FALSE(JavaClass());
    EXPECT_EQ(JavaClass().CallStatic<bool>("x"), false);
    EXPECT_TRUE(JavaSide::Calls().empty());  // nothing reached the Java side

    // The return type is written out because a body that does nothing but throw would be deduced
    // as void.
    JavaSide::DefineClass(kClass)
        .Static("throwsJava", [](const JavaArgs&) -> JavaValue { throw JavaException("java.lang.IllegalStateException: no activity"); })
        .Static("throwsOther", [](const JavaArgs&) -> JavaValue { throw std::runtime_error("stand-in fault"); });
    JavaClass bridge = JavaClass::Find(kClass);
    // Drops the lines left by the missing class above, so the count of three errors below covers
    // just the missing method and the two throwing handlers.
    h.log.Clear();
    auto noMethod = bridge.TryCallStatic<int32_t>("showAd", 3);
    EXPECT_EQ(noMethod.value, 0);
    EXPECT_NE(noMethod.error.find("has no static method showAd"), std::string::npos) << noMethod.error;
    auto javaThrew = bridge.TryCallStatic<bool>("throwsJava");
    EXPECT_FALSE(javaThrew.value);
    EXPECT_NE(javaThrew.error.find("no activity"), std::string::npos) << javaThrew.error;
    // An ordinary C++ exception from a handler is stopped at the bridge just like a JavaException.
    // It is logged as an Error, not as an Exception, which the zero count below pins down.
    EXPECT_EQ(bridge.CallStatic<std::string>("throwsOther"), "");
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "stand-in fault")) << h.log.Text();
    EXPECT_EQ(h.log.Count(LogType::Exception), 0);

    auto calls = JavaSide::CallsTo(kClass);
    ASSERT_EQ(calls.size(), 3u);  // the missing method reached the class, so it is in the log
    // The found flag says whether the method exists, not whether the call went well: throwsJava
    // threw and is still marked found.
    EXPECT_FALSE(calls[0].found);
    EXPECT_TRUE(calls[1].found);
}

// A handle is tied to the class object that existed when Find ran, not to the name. That is why
// early stays false after the class is defined, and why code must call Find again after a class is
// removed and defined anew.
TEST(JavaBridgeCalls, AHandleSeesLaterMethodsAndReadsEmptyOnceTheClassIsRemoved) {
    testkit::Harness h;
    JavaClass early = JavaClass::Find(kClass);  // not there yet
    JavaSide::DefineClass(kClass);
    JavaClass bridge = JavaClass::Find(kClass);
    // Defining a name that is already there adds to the existing class, so the handle found one
    // line earlier sees the new method.
    JavaSide::DefineClass(kClass).Returns("version", 78);
    EXPECT_FALSE(early);
    EXPECT_EQ(bridge.CallStatic<int32_t>("version"), 78);

    JavaSide::RemoveClass(kClass);
    EXPECT_FALSE(bridge);
    EXPECT_FALSE(JavaSide::HasClass(kClass));
    JavaSide::DefineClass(kClass).Returns("version", 79);
    EXPECT_FALSE(bridge);  // a new class, not the one the handle was found for
    EXPECT_EQ(JavaClass::Find(kClass).CallStatic<int32_t>("version"), 79);
}

// A reader that meets the wrong kind or a missing argument logs an error and returns its default
// without ending the handler, so the later readers still run. The start values -1 and "unset"
// differ from the defaults, which shows that the variables were really assigned.
TEST(JavaBridgeCalls, ArgumentReadersCheckKindAndCount) {
    testkit::Harness h;
    int32_t position = -1;
    std::string json = "unset";
    Texts names{"unset"};
    JavaSide::DefineClass(kClass).Static("ShowAd", [&](const JavaArgs& args) {
        position = args.Int(0);
        json = args.Text(1);
        names = args.TextArray(2);
    });
    JavaClass::Find(kClass).CallStatic("ShowAd", "3", std::string("{}"));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(json, "{}");
    EXPECT_EQ(names, Texts{});
    // Messages count arguments from 1 while the readers count from 0: Int(0) is reported as
    // argument 1, and TextArray(2) as argument 3 with only 2 given.
    EXPECT_TRUE(h.log.Contains(LogType::Error, std::string(kClass) + ".ShowAd: argument 1 is text \"3\", int expected"))
        << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "argument 3 (text array) is missing, 2 given")) << h.log.Text();
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
}

TEST(JavaBridgeCalls, TextArraysKeepOrderEmptyEntriesAndEmptyArrays) {
    testkit::Harness h;
    JavaSide::DefineClass("com.example.pay.Payment").Static("setProducts", [](const JavaArgs& args) {
        Texts all = args.TextArray(0);
        for (auto& name : args.TextArray(1)) all.push_back(name);
        return all;
    });
    JavaClass payment = JavaClass::Find("com.example.pay.Payment");
    // Three entries plus one give four: the empty text in the middle is kept as an entry of its
    // own, not skipped or joined.
    EXPECT_EQ(payment.CallStatic<Texts>("setProducts", Texts{"coins_1", "", "gems_2"}, Texts{"month_1"}),
              (Texts{"coins_1", "", "gems_2", "month_1"}));
    EXPECT_EQ(payment.CallStatic<Texts>("setProducts", Texts{}, Texts{}), Texts{});
    // Calls are listed oldest first, so index 1 is the call with two empty arrays. They are
    // recorded as two separate arguments.
    auto call = JavaSide::CallsTo("com.example.pay.Payment", "setProducts").at(1);
    EXPECT_EQ(call.args, (std::vector<JavaValue>{Texts{}, Texts{}}));
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

// Bytes cross as their own kinds, never as ints or texts: a one-byte message stays a byte, an
// array keeps every value (0 and 255 included), and a byte array read as text is a mismatch.
TEST(JavaBridgeCalls, BytesAndByteArraysKeepTheirKinds) {
    testkit::Harness h;
    using Bytes = std::vector<uint8_t>;
    uint8_t one = 0;
    Bytes many{9};
    JavaSide::DefineClass(kClass).Static("send", [&](const JavaArgs& args) {
        one = args.Byte(0);
        many = args.Bytes(1);
        return args.Bytes(1);
    });
    JavaClass bridge = JavaClass::Find(kClass);
    // 200 lies above 127, so it would turn into -56 if the byte were treated as signed anywhere on
    // the way.
    EXPECT_EQ(bridge.CallStatic<Bytes>("send", uint8_t(200), Bytes{0, 1, 255}), (Bytes{0, 1, 255}));
    EXPECT_EQ(one, 200);
    EXPECT_EQ(many, (Bytes{0, 1, 255}));
    auto call = JavaSide::CallsTo(kClass, "send").at(0);
    EXPECT_EQ(call.args.at(0).type(), JavaType::Byte);
    EXPECT_EQ(call.args.at(1).type(), JavaType::ByteArray);
    EXPECT_EQ(call.Describe(), std::string(kClass) + ".send((byte)200, bytes[0, 1, 255])");
    // Equality includes the kind, so a byte 1 and an int 1 differ. The argument comparisons in the
    // other tests lean on this.
    EXPECT_NE(JavaValue(uint8_t(1)), JavaValue(1));
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    bridge.CallStatic("send", 1, Bytes{});  // an int where a byte is read: the default and one line
    EXPECT_EQ(one, 0);
    EXPECT_EQ(many, Bytes{});
    EXPECT_TRUE(h.log.Contains(LogType::Error, "argument 1 is int 1, byte expected")) << h.log.Text();
    // The call itself succeeds and the handler returns its bytes; the error comes from asking for
    // that answer as text.
    EXPECT_EQ(bridge.TryCallStatic<std::string>("send", uint8_t(1), Bytes{2}).error.empty(), false);
    EXPECT_EQ(JavaValue().As<Bytes>("null"), Bytes{});  // Java's null reads as an empty array
}

// --- objects -------------------------------------------------------------------------------------

TEST(JavaBridgeObjects, ObjectsFromCallsAndConstructorsAnswerInstanceCalls) {
    testkit::Harness h;
    // Builds an object whose state lives in its method: the lambda holds the shared count by
    // value, so the number outlives this function and each object made here has its own.
    auto makeCounter = [](int start) {
        auto count = std::make_shared<int>(start);
        return JavaObject::Make("com.example.Counter",
                                {{"add", [count](const JavaArgs& args) { return *count += args.Int(0); }},
                                 {"label", [](const JavaArgs&) { return "counter"; }}});
    };
    JavaSide::DefineClass("com.example.Counter")
        .Constructor([&](const JavaArgs& args) { return makeCounter(args.Int(0)); })
        .Static("shared", [&](const JavaArgs&) { return makeCounter(100); });
    JavaClass counters = JavaClass::Find("com.example.Counter");

    JavaObject fresh = counters.New(5);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh.className(), "com.example.Counter");
    // The state carries over between calls on one object: 5 + 2 is 7, then 7 + 3 is 10. The shared
    // counter starts from its own 100 and reaches 101.
    EXPECT_EQ(fresh.Call<int32_t>("add", 2), 7);
    EXPECT_EQ(fresh.Call<int32_t>("add", 3), 10);
    JavaObject shared = counters.CallStatic<JavaObject>("shared");
    EXPECT_EQ(shared.Call<int32_t>("add", 1), 101);
    EXPECT_EQ(shared.Call<std::string>("label"), "counter");
    EXPECT_FALSE(shared == fresh);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    EXPECT_EQ(fresh.Call<int32_t>("missing"), 0);
    EXPECT_EQ(JavaObject().Call<std::string>("label"), "");
    EXPECT_FALSE(JavaClass::Find(kClass).New());  // kClass is not defined: warning, null
    JavaSide::DefineClass(kClass);
    auto noConstructor = JavaClass::Find(kClass).TryNew();
    EXPECT_FALSE(noConstructor.value);
    EXPECT_NE(noConstructor.error.find("has no constructor"), std::string::npos) << noConstructor.error;
    // Four failing calls, four errors: an unknown method, a call on a null object, New on a class
    // that was not found, and a class without a constructor. The warning from the failed Find is
    // not counted.
    EXPECT_EQ(h.log.Count(LogType::Error), 4) << h.log.Text();

    auto calls = JavaSide::CallsTo("com.example.Counter");
    // One constructor, one static and five instance calls. Instance calls are filed under the
    // class name given to Make, and the unknown method counts as well; the call on the null object
    // has no class to be filed under.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, JavaCallKind::Constructor);
    EXPECT_EQ(calls[0].Describe(), "com.example.Counter.<init>(5)");
    EXPECT_EQ(calls[1].kind, JavaCallKind::Instance);
    EXPECT_EQ(calls[6].method, "missing");
    EXPECT_FALSE(calls[6].found);
}

TEST(JavaBridgeObjects, FieldsReadByKindAndMissingOnesGiveTheDefault) {
    testkit::Harness h;
    JavaObject inner = JavaObject::Make("com.example.Inner");
    JavaObject thing = JavaObject::Make("com.example.Thing", {}, {{"name", "x"}, {"inner", inner}, {"rate", 0.5}});
    EXPECT_EQ(thing.Get<std::string>("name"), "x");
    EXPECT_EQ(thing.Get<JavaObject>("inner"), inner);
    EXPECT_EQ(thing.Get<double>("rate"), 0.5);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // Fields follow the same rule as method answers: the text "x" read as an int gives 0 and an
    // error line, with no conversion tried.
    EXPECT_EQ(thing.Get<int32_t>("name"), 0);  // another kind
    auto missing = thing.TryGet<std::string>("absent");
    EXPECT_EQ(missing.value, "");
    EXPECT_NE(missing.error.find("has no field absent"), std::string::npos) << missing.error;
    EXPECT_FALSE(JavaObject().TryGet<JavaObject>("locale").ok());
    // One line each for the wrong kind, the absent field and the null object. The last two used
    // TryGet, so the Try form returns the error and logs it too.
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();
}

// The engine's player class is there in every run, also after a reset.
TEST(JavaBridgePlayer, TheActivityGivesTheLocaleAndPrivateFolders) {
    testkit::Harness h;
    Device::SetCountryCode("BR");
    Device::SetSystemLanguage(SystemLanguage::Portuguese);
    // Both lambdas walk the chain from the class again on every use, so a language set on Device
    // in between shows up in the next answer. If a step gave null, the following calls would yield
    // defaults and the comparison would fail without a crash.
    auto activity = [] { return JavaClass::Find(GamePlayer::kClass).CallStatic<JavaObject>("currentActivity"); };
    auto locale = [&] {
        return activity().Call<JavaObject>("getResources").Call<JavaObject>("getConfiguration").Get<JavaObject>("locale");
    };
    EXPECT_EQ(locale().Call<std::string>("getCountry"), "BR");
    EXPECT_EQ(locale().Call<std::string>("getLanguage"), "pt");
    Device::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(locale().Call<std::string>("getLanguage"), "zh");

    JavaObject dir = activity().Call<JavaObject>("getDir", std::string("configs"), 0);
    std::filesystem::path path = dir.Call<std::string>("getAbsolutePath");
    EXPECT_EQ(path, std::filesystem::path(h.dataDir()) / "configs");
    // The folder must already exist on disk by now, not merely be named: the test never creates it
    // itself.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // A name with a separator, or a file where the folder should be, is a Java exception.
    EXPECT_FALSE(activity().TryCall<JavaObject>("getDir", std::string("../x"), 0).ok());
    // Asserted because the next check means nothing unless a plain file really occupies that name.
    ASSERT_TRUE(Files::WriteAtomic(std::filesystem::path(h.dataDir()) / "plain", "x"));
    EXPECT_FALSE(activity().TryCall<JavaObject>("getDir", std::string("plain"), 0).ok());

    h.Restart();
    EXPECT_TRUE(JavaSide::HasClass(GamePlayer::kClass));
}

// --- proxies -------------------------------------------------------------------------------------

TEST(JavaBridgeProxy, JavaCallsTheProxyFromItsOwnThreadAndTheAnswerRunsThere) {
    testkit::Harness h;
    std::shared_ptr<JavaProxy> held;
    // Keeps the proxy beyond the call, as a Java class does with a listener it is given, so that
    // it can be invoked later from another thread.
    JavaSide::DefineClass("com.example.Account").Static("setGetter", [&](const JavaArgs& args) { held = args.Proxy(0); });
    auto getter = std::make_shared<JavaProxy>("com.example.GetterInf");
    std::atomic<int> passedLevel{12};  // what the main thread publishes for Java's thread
    std::thread::id answeredOn;
    // The answer runs on whichever thread invokes it, so what it shares with the main thread has
    // to be atomic or be read only after a join. Here it yields 12 + 3 = 15.
    getter->Answer("getLevel", [&](const JavaArgs& args) {
        answeredOn = std::this_thread::get_id();
        return passedLevel.load() + args.Int(0);
    });
    getter->Answer("getUserData", [](const JavaArgs&) { return std::string("{}"); });
    JavaClass::Find("com.example.Account").CallStatic("setGetter", getter);
    ASSERT_EQ(held, getter);

    int level = 0;
    std::string userData, unknown = "unset";
    std::thread::id javaThread;
    std::thread java([&] {
        javaThread = std::this_thread::get_id();
        level = held->Invoke<int32_t>("getLevel", 3);
        userData = held->Invoke<std::string>("getUserData");
        unknown = held->Invoke<std::string>("getNickname");
    });
    // The results are plain variables written by the other thread; joining first is what makes it
    // valid to read them below.
    java.join();
    EXPECT_EQ(level, 15);
    EXPECT_EQ(userData, "{}");
    EXPECT_EQ(unknown, "");
    EXPECT_EQ(answeredOn, javaThread);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    h.Frame();  // lines written on other threads reach the log at the next frame
    EXPECT_TRUE(h.log.Contains(LogType::Error, "proxy com.example.GetterInf.getNickname has no answer")) << h.log.Text();
}

// Java's thread keeps calling the proxy and posting answers while the main thread runs frames.
TEST(JavaBridgeProxy, CallsAndPostsFromJavasThreadRaceSafelyWithFrames) {
    testkit::Harness h;
    auto getter = std::make_shared<JavaProxy>("com.example.GetterInf");
    std::atomic<int> snapshot{0};
    getter->Answer("getLevel", [&](const JavaArgs&) { return snapshot.load(); });
    constexpr int kRounds = 500;
    std::atomic<bool> done{false};
    int lastSeen = 0;
    bool monotonic = true;
    std::thread java([&] {
        // Each round makes one call into the proxy and one post to an object that does not exist,
        // so calls and messages both overlap with running frames. lastSeen and monotonic belong to
        // this thread until the join.
        for (int i = 0; i < kRounds; ++i) {
            int seen = getter->Invoke<int32_t>("getLevel");
            monotonic = monotonic && seen >= lastSeen;
            lastSeen = seen;
            Messages::Post("Nobody", "tick", std::to_string(i));
        }
        done = true;
    });
    int frames = 0;
    while (!done.load()) {
        // The main thread only ever raises the number, so the other thread may see it repeat or
        // skip, as in 0, 3, 3, 7, but never fall.
        snapshot = ++frames;
        h.Frame();
    }
    java.join();
    // Posts made after the loop's last frame are still waiting, so one more frame is needed before
    // the warnings can add up to kRounds.
    h.Frame();
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(h.log.Count(LogType::Warning), kRounds);  // every tick arrived and was dropped once
}

// --- reset and installers ------------------------------------------------------------------------

TEST(JavaBridgeReset, AResetEmptiesClassesAndCalls) {
    testkit::Harness h;
    JavaSide::DefineClass(kClass).Returns("ping", 1);
    JavaClass bridge = JavaClass::Find(kClass);
    bridge.CallStatic<int32_t>("ping");
    ASSERT_EQ(JavaSide::Calls().size(), 1u);

    h.Restart();  // a second run of the game: the Java side starts empty too
    EXPECT_FALSE(JavaSide::HasClass(kClass));
    // The handle from before the restart has to read as empty, not keep the old class alive or
    // point at something gone.
    EXPECT_FALSE(bridge);
    EXPECT_TRUE(JavaSide::Calls().empty());
}

TEST(JavaBridgeReset, InstalledStandInsComeBackAfterEachReset) {
    testkit::Harness h;
    // The first installer holds a reference to the local counter below. If it stayed registered, a
    // later test's first use of the Java side would write to a variable that no longer exists.
    struct Uninstall {  // installers outlive resets, so the test takes its own away
        ~Uninstall() {
            JavaSide::RemoveInstaller("test.AdApi");
            JavaSide::RemoveInstaller("test.Late");
        }
    } uninstall;
    int installs = 0;
    JavaSide::AddInstaller("test.AdApi", [&] {
        ++installs;
        JavaSide::DefineClass("com.example.AdApi").Returns("getBannerHeight", 50);
    });
    EXPECT_EQ(installs, 0);  // lazily, on the first use of the Java side
    EXPECT_EQ(JavaClass::Find("com.example.AdApi").CallStatic<int32_t>("getBannerHeight"), 50);
    EXPECT_EQ(installs, 1);
    JavaSide::AddInstaller("test.Late", [] { JavaSide::DefineClass("com.example.Late"); });
    EXPECT_TRUE(JavaSide::HasClass("com.example.Late"));  // in use already: it ran at once

    // The reset drops the classes but not the installers. DefineClass is then the first use of the
    // Java side, so both installers run before it takes effect: AdApi is set up with 50, and the
    // test's 90 replaces it.
    ResetRegistry::ResetAll();
    JavaSide::DefineClass("com.example.AdApi").Returns("getBannerHeight", 90);  // a test's script wins
    EXPECT_EQ(installs, 2);
    EXPECT_EQ(JavaClass::Find("com.example.AdApi").CallStatic<int32_t>("getBannerHeight"), 90);

    JavaSide::RemoveInstaller("test.AdApi");
    ResetRegistry::ResetAll();
    EXPECT_FALSE(JavaSide::HasClass("com.example.AdApi"));
    EXPECT_TRUE(JavaSide::HasClass("com.example.Late"));
    // Still 2: the HasClass checks after the second reset brought back only the Late class, since
    // the AdApi installer was gone by then.
    EXPECT_EQ(installs, 2);
}

TEST(JavaBridgeReset, TheCallLogKeepsTheNewestCalls) {
    testkit::Harness h;
    JavaSide::DefineClass(kClass).Returns("log");
    JavaClass bridge = JavaClass::Find(kClass);
    // Makes ten calls more than the log can hold, numbered from 0. Calls 0 to 9 are pushed out, so
    // the oldest one left carries 10 and the newest kMaxCalls + 9.
    for (int i = 0; i < int(JavaSide::kMaxCalls) + 10; ++i) bridge.CallStatic("log", i);
    auto calls = JavaSide::Calls();
    ASSERT_EQ(calls.size(), JavaSide::kMaxCalls);
    // The braces make a list with the single value 10, not a vector of ten empty values.
    EXPECT_EQ(calls.front().args, std::vector<JavaValue>{10});
    // The cast keeps the number an int, the kind that was passed in the loop; another integer type
    // would not compare as the same kind.
    EXPECT_EQ(calls.back().args, std::vector<JavaValue>{int(JavaSide::kMaxCalls) + 9});
    JavaSide::ClearCalls();
    EXPECT_TRUE(JavaSide::Calls().empty());
}

}  // namespace
