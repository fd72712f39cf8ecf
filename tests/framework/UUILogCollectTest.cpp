// The log collector: which messages reach the device log file and the SDK's error log, the
// once-per-installation move of an old file, rotation at the size cap, and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/testing/Harness.h"
#include "framework/UPlayerUtils.h"
#include "framework/UUILogCollect.h"
#include "sdk/UChannelID.h"
#include "sdk/ULogPageManager.h"
#include "sdk/UPellary.h"
#include "sdk/USDKLinker.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

class UUILogCollectTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    UPellary* pellary = nullptr;
    UUILogCollect* collect = nullptr;

    void SetUp() override {
        // The app id becomes the last folder of the log path, as the first test checks.
        USDKLinker::Instance().appId = 4711;
        pellary = engine::GameObject::Create("SDK")->AddComponent<UPellary>();
        collect = engine::GameObject::Create("LogCollect")->AddComponent<UUILogCollect>();
        h.Frame();  // the collector subscribes before its first frame
    }
    // Logs one message and lets the collector write it.
    void Log(LogType type, const std::string& text, const std::string& stack = "") {
        // Write only hands the message over; the file is written by the frame that follows, so a
        // test that reads the file needs both steps.
        engine::Debug::Write(type, text, stack);
        h.Frame();
    }
    static std::string Read(const std::string& path) {
        std::string out;
        // A missing file reads as empty text, so a test can check that a message is absent without
        // first asking whether the file exists.
        if (fs::exists(path)) engine::Files::ReadAll(path, out);
        return out;
    }
    static void Put(const std::string& path, const std::string& content) {
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(engine::Files::WriteAtomic(path, content));
    }
    static std::string LogText() { return Read(UUILogCollect::LogFilePath()); }
};

TEST_F(UUILogCollectTest, EntryIsConditionStackAndLocalTimeInTheAppsDataFolder) {
    EXPECT_EQ(UUILogCollect::Instance(), collect);
    const std::string dir = UUILogCollect::LogDirectory();
    EXPECT_EQ(dir, engine::Files::PersistentDataPath().string() + "/u3dLog/4711/");
    // The path relative to the harness's data folder must begin with u3dLog, which shows that the
    // log stays inside that folder.
    EXPECT_EQ(fs::path(dir).lexically_relative(h.dataDir()).string().rfind("u3dLog", 0), 0u);

    Log(LogType::Error, "boom", "at Kitchen.Serve()");
    const std::string text = LogText();
    // rfind with position 0 is a prefix test. The comparison stops after the first digit of the
    // seconds, and whatever follows it before the closing line breaks is left open.
    EXPECT_EQ(text.rfind("boom--------------at Kitchen.Serve()--------------2026/1/5 9:00:0", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\n\n"));
}

TEST_F(UUILogCollectTest, ErrorsExceptionsAndFailureLikeStacksAreWritten) {
    struct Case {
        LogType type;
        const char* text;
        const char* stack;
        bool written;
    };
    // Errors and exceptions are written whatever their stack. A warning or plain log is written
    // only for a stack that names a failure such as NullReferenceException, and an assert without
    // a stack is not.
    const Case cases[] = {
        {LogType::Warning, "warn-null", "NullReferenceException: Object reference not set", true},
        {LogType::Log, "plain", "", false},
        {LogType::Log, "plain-stack", "at Menu.Open()", false},
        {LogType::Log, "missing", "MissingReferenceException", true},
        {LogType::Log, "lowercase-null", "value was null", false},  // the test is case-sensitive
        {LogType::Error, "error-no-stack", "", true},
        {LogType::Exception, "exception", "at Level.Step()", true},
        {LogType::Assert, "assert", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log(c.type, c.text, c.stack);
        // The file grows from case to case. The separator after the text ends the match, so
        // "plain" cannot be found as the beginning of "plain-stack".
        EXPECT_EQ(LogText().find(std::string(c.text) + "--------------") != std::string::npos, c.written);
    }
}

TEST_F(UUILogCollectTest, FileIsWrittenOnlyInTheEditorOrOnATestChannel) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* channel;
        bool written;
    };
    // Channel 1000000 writes in the editor but not on Android, so the platform alone decides
    // there; 9999999 and 8000010 write on devices too.
    const Case cases[] = {
        {engine::RuntimePlatform::Editor, "1000000", true},  {engine::RuntimePlatform::Android, "1000000", false},
        {engine::RuntimePlatform::Android, "9999999", true}, {engine::RuntimePlatform::IPhone, "8000010", true},
        {engine::RuntimePlatform::Android, "2000000", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs its own text, since entries of earlier cases stay in the same file.
        const std::string text = "case" + std::to_string(n++);
        SCOPED_TRACE(text);
        engine::Device::SetPlatform(c.platform);
        USDKUtils::UChannelID::SetCurrent(c.channel);
        Log(LogType::Error, text);
        EXPECT_EQ(LogText().find(text + "--------------") != std::string::npos, c.written);
    }
}

TEST_F(UUILogCollectTest, WithoutAnSdkFacadeNothingIsWritten) {
    engine::Object::Destroy(pellary->gameObject());
    // A frame passes after the destroy so that the facade is gone before anything is logged.
    h.Frame();
    Log(LogType::Error, "boom");
    Log(LogType::Exception, "bang", "NullReferenceException");
    // Not even the folder is created, so the missing facade stops the work before the path is
    // prepared.
    EXPECT_FALSE(fs::exists(fs::path(h.dataDir()) / "u3dLog"));
}

TEST_F(UUILogCollectTest, FirstWriteOfAnInstallationMovesTheOldFileToTheFirstFreeBackup) {
    const std::string dir = UUILogCollect::LogDirectory();
    Put(dir + "log.txt", "earlier installation");
    Put(UUILogCollect::BackupPath(0), "zero");
    Put(UUILogCollect::BackupPath(1), "one");
    // The move depends on this key being 0; with 1 already stored, the test would pass through the
    // ordinary append instead.
    ASSERT_EQ(UPlayerUtils::GetInt(UUILogCollect::kVersionKey, 0), 0);

    Log(LogType::Error, "first");
    // Numbers 0 and 1 are taken, so the old file gets 2 and no existing backup is overwritten.
    EXPECT_EQ(Read(UUILogCollect::BackupPath(2)), "earlier installation");
    EXPECT_EQ(UPlayerUtils::GetInt(UUILogCollect::kVersionKey, 0), 1);
    // The new entry stands at the very beginning, which shows that the old text was moved away and
    // not appended to.
    EXPECT_EQ(LogText().rfind("first--------------", 0), 0u);

    Log(LogType::Error, "second");  // nothing moves any more
    EXPECT_FALSE(fs::exists(UUILogCollect::BackupPath(3)));
    EXPECT_NE(LogText().find("second--------------"), std::string::npos);
    EXPECT_EQ(LogText().rfind("first--------------", 0), 0u);
    EXPECT_EQ(Read(UUILogCollect::BackupPath(0)), "zero");
}

TEST_F(UUILogCollectTest, FullFileMovesToTheNextBackupAndOnlyTheNewestFiveStay) {
    // Marks the once-per-installation move as done, so that only the size cap can move the file
    // here.
    UPlayerUtils::Save(UUILogCollect::kVersionKey, 1);
    for (int n = 0; n < 5; ++n) Put(UUILogCollect::BackupPath(n), "backup " + std::to_string(n));
    // Ten bytes are left below the cap, fewer than the text "overflow" and its separator need, so
    // this one entry forces the rotation.
    const std::string full(UUILogCollect::kMaxFileBytes - 10, 'x');
    Put(UUILogCollect::LogFilePath(), full);

    Log(LogType::Error, "overflow");
    // The full file takes the number after the highest one, 5. Backups 1 to 5 are then the newest
    // five, and 0 is deleted.
    EXPECT_EQ(Read(UUILogCollect::BackupPath(5)), full);
    EXPECT_FALSE(fs::exists(UUILogCollect::BackupPath(0)));  // the oldest
    for (int n = 1; n < 5; ++n) EXPECT_EQ(Read(UUILogCollect::BackupPath(n)), "backup " + std::to_string(n));
    EXPECT_EQ(LogText().rfind("overflow--------------", 0), 0u);
    EXPECT_LT(LogText().size(), 200u);
}

TEST_F(UUILogCollectTest, ForwardsTheFirstKeywordOnceWithTheNewSdkOnly) {
    // The condition and the stack each hold an exception name that could trigger forwarding; a
    // single record shows that the search ends at the first match.
    const std::string condition = "System.OutOfMemoryException: out of memory";
    const std::string stack = "StackOverflowException at Kitchen.Cook()";
    struct Case {
        int isNewSDK;
        bool needSend;
        size_t forwarded;
    };
    // Forwarding needs both switches: the new SDK with sending on gives one record, and turning
    // either off gives none.
    for (const Case& c : {Case{1, true, 1}, Case{0, true, 0}, Case{1, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.isNewSDK) + (c.needSend ? " send" : " keep"));
        pellary->recordedErrors.clear();
        ULogPageManager::isNewSDK = c.isNewSDK;
        collect->NeedSendToServer = c.needSend;
        // The message has the plain Log type, so the keyword decides and not the severity. No
        // frame runs before the check: forwarding happens within Write, unlike the file output.
        engine::Debug::Write(LogType::Log, condition, stack);
        engine::Debug::Write(LogType::Log, "nothing to see", "at Menu.Open()");
        // An ASSERT, because the next lines index the first record.
        ASSERT_EQ(pellary->recordedErrors.size(), c.forwarded);
        if (c.forwarded) {
            EXPECT_EQ(pellary->recordedErrors[0], condition + "=>" + stack);
        }
    }
}

TEST_F(UUILogCollectTest, UnwritableFolderTurnsTheFileOffWithOneLine) {
    // A regular file that already has the folder's name makes creating the folder fail.
    Put((fs::path(h.dataDir()) / "u3dLog").string(), "a file where the folder should be");
    h.log.Clear();
    Log(LogType::Error, "boom");
    Log(LogType::Error, "again");
    // Without the switch-off after the first failure, "again" would bring a second complaint and
    // the count would exceed 3.
    EXPECT_EQ(h.log.Count(LogType::Error), 3) << h.log.Text();  // the two messages and one line
    EXPECT_TRUE(h.log.Contains(LogType::Error, "日志目录无法创建"));
}

}  // namespace
