// The bridge's start at boot: USDKLinker lays out the bridge objects and starts the bridge inside
// its creation; the SDK core starts once per run; the channel layer picks its class by symbol.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/FakeAdvertWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"
#include "sdk/KVXSDKCallbackImpl.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"
#include "sdk/USDKManager.h"
#include "sdk/USDKUtils.h"

namespace {

using USDKUtils::UGameChannel;

// Adds to a counter it does not own. The factory hands the wrapper away in a unique_ptr, so the
// fixture keeps no pointer to it; the number of starts has to live outside the wrapper to be
// readable later.
struct CountingWrapper : FakeAdvertWrapper {
    explicit CountingWrapper(int* inits) : inits_(inits) {}
    void Init() override { ++*inits_; }
    int* inits_;
};

// Counts the advert wrappers the core makes and their starts, in place of the advert room's.
class SDKStartUpTest : public ::testing::Test {
protected:
    // Swaps the registered factory for a counting one. The old one is saved first because the
    // registration outlives the test, and the new lambda captures `this`: left registered, it
    // would point at a destroyed fixture. That is why TearDown puts the saved one back.
    void SetUp() override {
        saved_ = AdvertWrapper::RegisteredFactory();
        AdvertWrapper::RegisteredFactory() = [this] {
            // Making and starting are counted apart, so a wrapper that is made but not started
            // shows up as made 1, inits 0.
            ++made;
            return std::make_unique<CountingWrapper>(&inits);
        };
    }
    void TearDown() override { AdvertWrapper::RegisteredFactory() = saved_; }

    // A linker object; its fields set by `setup` before it becomes active (and so starts).
    USDKLinker* MakeLinker(const std::function<void(USDKLinker&)>& setup = nullptr) {
        // The start runs when the component becomes active, so the object is switched off before
        // the component is added. `setup` then writes its fields, and SetActive(true) runs the
        // start with those values, before MakeLinker returns.
        engine::GameObject* go = engine::GameObject::Create("SDKLinker");
        go->SetActive(false);
        USDKLinker* linker = go->AddComponent<USDKLinker>();
        // With the default argument the function is empty, and calling an empty std::function
        // throws.
        if (setup) setup(*linker);
        go->SetActive(true);
        return linker;
    }

    // Compares whole texts, not parts of them: LogCount("5") counts a line that reads just "5",
    // not a longer line with a 5 in it. The comparison yields 0 or 1, which is added to the count.
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const auto& e : h.log.entries) n += e.text == text;
        return n;
    }

    // gtest makes a new fixture object for each test, so the harness is set up again and both
    // counters begin at 0.
    engine::testkit::Harness h;
    int made = 0;
    int inits = 0;
    AdvertWrapper::Factory saved_;
};

// The listener is added while no linker exists, so it can only be called by the start itself. No
// frame is run between MakeLinker and the checks: whatever they expect must be finished when
// SetActive(true) returns.
TEST_F(SDKStartUpTest, CreationBuildsTheBridgeAndStartsItBeforeReturning) {
    bool heardInit = false;
    USDKUtils::UListeners::AddOnInit([&] { heardInit = true; });
    EXPECT_FALSE(heardInit);

    USDKLinker* linker = MakeLinker();

    ASSERT_NE(UPellary::Instance(), nullptr);
    EXPECT_EQ(UPellary::Instance()->gameObject()->name(), "SDKLinkUI");
    EXPECT_EQ(UPellary::Instance()->gameObject()->parent(), linker->gameObject());
    engine::GameObject* java = engine::GameObject::Find("SDKLinker/JavaInterface");
    ASSERT_NE(java, nullptr);
    EXPECT_TRUE(linker->hasInited);
    EXPECT_EQ(&USDKLinker::Instance(), linker);
    EXPECT_TRUE(heardInit);
    EXPECT_TRUE(UPellary::isAlreadyInited());
    ASSERT_NE(KVXSDK::mInf(), nullptr);
    // dynamic_cast gives null for an object of another class, so this also fails if the core fell
    // back to its default callback.
    EXPECT_NE(dynamic_cast<KVXSDKCallbackImpl*>(KVXSDK::mInf()), nullptr);  // the game's callback object
    EXPECT_EQ(made, 1);
    EXPECT_EQ(inits, 1);
    ASSERT_NE(USDKManager::Instance().sdkInstance, nullptr);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "UPellary.initSDK isGPGame:False"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "pelr initAPI enter"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "scriptDefineSymbol==="));

    // Added after the start: called at once.
    int late = 0;
    USDKUtils::UListeners::AddOnInit([&] { ++late; });
    EXPECT_EQ(late, 1);
}

// The child count and the bridge pointer are taken after the first start and compared after three
// more rounds, so the test does not depend on how many children the layout makes.
TEST_F(SDKStartUpTest, ALaterInstanceCallBuildsAndStartsNothing) {
    USDKLinker* linker = MakeLinker();
    const size_t children = linker->gameObject()->children().size();
    UPellary* pellary = UPellary::Instance();

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&USDKLinker::Instance(), linker);
        // Called directly, so the method itself must notice that the layout exists; the log line
        // with True, True comes from such a repeated call.
        linker->CreateLayout();
    }
    // One frame runs before the checks, so that anything the repeated calls had put off would show
    // in the counts.
    h.Frame();

    EXPECT_EQ(linker->gameObject()->children().size(), children);
    EXPECT_EQ(UPellary::Instance(), pellary);
    EXPECT_EQ(LogCount("Init KVXSDK"), 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Log, "CreateLayout: True, True"));
}

// The second linker goes through the same activation as the first. It logs a warning, keeps
// hasInited false and does not take over Instance().
TEST_F(SDKStartUpTest, ASecondLinkerStartsNothing) {
    USDKLinker* first = MakeLinker();
    USDKLinker* second = MakeLinker();
    EXPECT_FALSE(second->hasInited);
    EXPECT_EQ(&USDKLinker::Instance(), first);
    EXPECT_EQ(LogCount("Init KVXSDK"), 1);
    EXPECT_TRUE(h.log.Contains(engine::LogType::Warning, "USDKLinker: an instance exists already"));
}

TEST_F(SDKStartUpTest, WithoutALinkerObjectInstanceIsADefaultThatStartsNothing) {
    USDKLinker& linker = USDKLinker::Instance();
    EXPECT_EQ(linker.appId, 0);
    EXPECT_FALSE(linker.isGPGame);
    EXPECT_TRUE(linker.testInternetPC);
    EXPECT_EQ(linker.chanelId, "");
    // Writing through one reference and reading 12 through a new Instance() call shows that the
    // default is one shared object, not a fresh copy for each call.
    linker.appId = 12;
    EXPECT_EQ(USDKLinker::Instance().appId, 12);
    EXPECT_EQ(UPellary::Instance(), nullptr);
    EXPECT_EQ(KVXSDK::mInf(), nullptr);
    EXPECT_EQ(made, 0);
}

// The bridge component is placed in the scene before the linker starts. The layout then adopts it
// and makes no "SDKLinkUI" child, which leaves the linker with one child.
TEST_F(SDKStartUpTest, AnExistingPellaryIsTheBridgeComponent) {
    UPellary* existing = engine::GameObject::Create("Bridge")->AddComponent<UPellary>();
    USDKLinker* linker = MakeLinker();
    EXPECT_EQ(engine::GameObject::Find("SDKLinkUI"), nullptr);
    EXPECT_EQ(linker->gameObject()->children().size(), 1u);  // JavaInterface only
    EXPECT_EQ(UPellary::Instance(), existing);
    EXPECT_TRUE(UPellary::isAlreadyInited());
}

TEST_F(SDKStartUpTest, ADeviceEmptiesTheChannelIdTheEditorKeepsIt) {
    struct Case {
        engine::RuntimePlatform platform;
        std::string chanelId;
        bool editorLine;
    };
    for (const Case& c : {Case{engine::RuntimePlatform::Editor, "2000000", true},
                          // emptied at start; the pay configuration's file choice then asks the
                          // user service, which answers "9999999" without the Java class
                          Case{engine::RuntimePlatform::Android, "9999999", false}}) {
        // Each row is a whole start of its own. The log is cleared because the Android row expects
        // no "pelr initAPI enter", and a line left by the Editor row would spoil that check.
        h.Restart();
        h.log.Clear();
        // Must come before MakeLinker: the start happens inside it and looks at the platform
        // there.
        engine::Device::SetPlatform(c.platform);
        USDKLinker* linker = MakeLinker([](USDKLinker& l) {
            l.chanelId = "2000000";
            l.isGPGame = true;
        });
        EXPECT_EQ(linker->chanelId, c.chanelId);
        EXPECT_EQ(h.log.Contains("pelr initAPI enter"), c.editorLine);
        EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "UPellary.initSDK isGPGame:True"));
    }
}

// All three calls log "Init KVXSDK", so that line is written even when the core has already
// started. The numbered step lines, the wrapper and its Init come once, and neither a second
// callback nor null replaces the first.
TEST_F(SDKStartUpTest, TheCoreStartsOncePerRunAndKeepsTheFirstCallback) {
    auto first = std::make_shared<DefaultSDKCallback>();
    KVXSDK::Init(first);
    KVXSDK::Init(std::make_shared<DefaultSDKCallback>());
    KVXSDK::Init(nullptr);
    EXPECT_EQ(KVXSDK::mInf(), first.get());
    EXPECT_EQ(LogCount("Init KVXSDK"), 3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(inits, 1);
    for (const char* step : {"1", "2", "3", "4", "5", "6"}) EXPECT_EQ(LogCount(step), 1) << step;
}

TEST_F(SDKStartUpTest, WithoutACallbackTheCoreKeepsADefaultOne) {
    KVXSDK::Init(nullptr);
    EXPECT_NE(dynamic_cast<DefaultSDKCallback*>(KVXSDK::mInf()), nullptr);
}

// In test mode the core still gets a callback object, but step "5" is not logged and the factory
// is not asked for a wrapper.
TEST_F(SDKStartUpTest, TestModeSkipsTheWrappers) {
    KVXSDK::test = true;
    KVXSDK::Init(nullptr);
    EXPECT_NE(KVXSDK::mInf(), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(LogCount("5"), 0);
}

// Month and day are written without leading zeros: 7 March 2026 gives "2026_3_7". Restart begins a
// new run, so the core starts again, but the stored setting survives it; otherwise the second
// start would write "2026_11_12".
TEST_F(SDKStartUpTest, FirstOpenDayIsWrittenOnceAndKeptOnLaterDays) {
    engine::WallClock::Set(engine::DateTime(2026, 3, 7, 23, 59, 0));
    KVXSDK::Init(nullptr);
    EXPECT_EQ(engine::Settings::GetString("first_open_day_"), "2026_3_7");

    h.Restart();
    engine::WallClock::Set(engine::DateTime(2026, 11, 12, 8, 0, 0));
    KVXSDK::Init(nullptr);
    EXPECT_EQ(engine::Settings::GetString("first_open_day_"), "2026_3_7");
}

// An empty text counts as not written. The test sets no clock, so the date is the day the harness
// starts with.
TEST_F(SDKStartUpTest, AnEmptyFirstOpenDayIsWrittenAgain) {
    engine::Settings::SetString("first_open_day_", "");
    KVXSDK::Init(nullptr);
    EXPECT_EQ(engine::Settings::GetString("first_open_day_"), "2026_1_5");
}

TEST_F(SDKStartUpTest, ChannelSymbolsMatchWithoutRegardToCase) {
    struct Case {
        const char* symbol;
        USDKType type;
        UGameChannel channel;
    };
    const Case cases[] = {
        {"Baidu", USDKType::Baidu, UGameChannel::百度},   {"bAiDU", USDKType::Baidu, UGameChannel::百度},
        {"BAIDU", USDKType::Baidu, UGameChannel::百度},   {"Qihoo", USDKType::Qihoo, UGameChannel::奇虎360},
        {"LeTV", USDKType::LeTV, UGameChannel::乐视},     {"pps", USDKType::PPS, UGameChannel::PPS},
        {"AnZhi", USDKType::AnZhi, UGameChannel::安智包}, {"MOMO", USDKType::Momo, UGameChannel::陌陌包},
        {"ios", USDKType::None, UGameChannel::默认},      {"", USDKType::None, UGameChannel::默认},
        {"baidu ", USDKType::None, UGameChannel::默认},   {"huawei", USDKType::None, UGameChannel::默认},
    };
    USDKManager& manager = USDKManager::Instance();
    for (const Case& c : cases) {
        // Set to a named channel before each row, so a row that expects the default channel proves
        // that Initialize wrote it. In the LeTV row the value is the expected one already, and
        // there the Type() check carries the proof.
        USDKUtils::curChannel = UGameChannel::乐视;
        // Initialize keeps an object that exists, so without this the rows after the first would
        // see the first row's object. The row "baidu " with a trailing space ends at None: symbols
        // are not trimmed.
        manager.sdkInstance.reset();
        manager.scriptDefineSymbol = c.symbol;
        manager.Initialize();
        ASSERT_NE(manager.sdkInstance, nullptr) << c.symbol;
        EXPECT_EQ(manager.sdkInstance->Type(), c.type) << c.symbol;
        EXPECT_EQ(USDKUtils::curChannel, c.channel) << c.symbol;
    }
}

// Changing the symbol after the object is made has no effect: the second Initialize leaves both
// the object and the channel of "momo" in place.
TEST_F(SDKStartUpTest, TheChannelObjectIsMadeOnce) {
    USDKManager& manager = USDKManager::Instance();
    manager.scriptDefineSymbol = "momo";
    manager.Initialize();
    USDKInstance* first = manager.sdkInstance.get();
    manager.scriptDefineSymbol = "baidu";
    manager.Initialize();
    EXPECT_EQ(manager.sdkInstance.get(), first);
    EXPECT_EQ(USDKUtils::curChannel, UGameChannel::陌陌包);
}

// The way back from channel to symbol. The default channel and the cast values 2 and 99 give an
// empty symbol, which the table of symbols above maps to None.
TEST_F(SDKStartUpTest, ChannelSymbolsOfChannels) {
    struct Case {
        UGameChannel channel;
        const char* symbol;
    };
    for (Case c : {Case{UGameChannel::奇虎360, "Qihoo"}, Case{UGameChannel::百度, "Baidu"}, Case{UGameChannel::PPS, "PPS"},
                   Case{UGameChannel::安智包, "AnZhi"}, Case{UGameChannel::陌陌包, "Momo"}, Case{UGameChannel::乐视, "LeTV"},
                   Case{UGameChannel::默认, ""}, Case{static_cast<UGameChannel>(2), ""},
                   Case{static_cast<UGameChannel>(99), ""}}) {
        EXPECT_EQ(USDKManager::GetChannelSymbol(c.channel), c.symbol) << static_cast<int>(c.channel);
    }
}

// A type without a class of its own, such as the cast 42, yields a usable object of type None, so
// callers do not get null for it.
TEST_F(SDKStartUpTest, FactoryMakesThePlainObjectForUnknownTypes) {
    EXPECT_EQ(USDKFactory::CreateSDKInstance(USDKType::LeTV)->Type(), USDKType::LeTV);
    EXPECT_EQ(USDKFactory::CreateSDKInstance(USDKType::None)->Type(), USDKType::None);
    EXPECT_EQ(USDKFactory::CreateSDKInstance(static_cast<USDKType>(42))->Type(), USDKType::None);
}

TEST_F(SDKStartUpTest, ManagerIsMadeWhenNoneExistsAndASecondOneRemovesItself) {
    // This local reference hides the fixture's counter `made` within the test.
    USDKManager& made = USDKManager::Instance();
    EXPECT_EQ(made.gameObject()->name(), "SDKManager");
    EXPECT_EQ(&USDKManager::Instance(), &made);

    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<USDKManager>();
    // The second manager's removal is checked after a frame. Only the component goes: its game
    // object is still there to be asked for it.
    h.Frame();
    EXPECT_EQ(other->GetComponent<USDKManager>(), nullptr);
    EXPECT_EQ(&USDKManager::Instance(), &made);
}

// No payment object is set up here, so the plain channel object must get through ExitGame and log
// both lines without one.
TEST_F(SDKStartUpTest, ExitGameLogsThePaymentObjects) {
    USDKFactory::CreateSDKInstance(USDKType::None)->ExitGame();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "UPayment.Instance="));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "UPayment.Instance.paySDK="));
}

}  // namespace
