// Loading content by name: extension resolution, refused names, folder listings, the cache.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Files.h"
#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"

using namespace engine;
using servicestest::TempDir;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The root is one setting for the whole process, so the old one is saved before it is replaced
    // and TearDown puts it back.
    void SetUp() override {
        oldRoot = Resources::Root();
        Resources::SetRoot(dir.path);
    }
    void TearDown() override { Resources::SetRoot(oldRoot); }

    // Writes relative to the temporary folder, not to the current Resources root, so a test can
    // place files outside the root. A failed assertion here ends only this helper; the test goes
    // on.
    void Put(const std::string& name, const std::string& content) {
        ASSERT_TRUE(Files::WriteAtomic(dir / name, content));
    }

    TempDir dir;
    std::filesystem::path oldRoot;
};

TEST_F(ResourcesTest, NamesResolveToTheFirstKnownExtension) {
    Put("CFG/UDataLevel.json", "[1]");
    Put("Language/en.txt", "\xEF\xBB\xBFhello");
    Put("Both/a.txt", "txt");
    Put("Both/a.json", "json");
    Put("LoadSprite/coin.png", "PNG");
    Put("Dots/a..b.txt", "dots");

    EXPECT_EQ(Resources::LoadText("CFG/UDataLevel"), "[1]");
    EXPECT_EQ(Resources::LoadText("Language/en"), "hello");  // byte order mark dropped
    // LoadBytes gives the file as it is, so the three mark bytes that LoadText drops are still
    // there.
    EXPECT_EQ(Resources::LoadBytes("Language/en"), "\xEF\xBB\xBFhello");
    EXPECT_EQ(Resources::LoadText("Both/a"), "json");  // .json comes before .txt
    EXPECT_EQ(Resources::LoadBytes("LoadSprite/coin.png"), "PNG");  // exact name with extension
    EXPECT_EQ(Resources::LoadText("Dots/a..b"), "dots");  // ".." inside a segment is fine
    EXPECT_EQ(Resources::ResolvePath("LoadSprite/coin"), dir / "LoadSprite/coin.png");
    EXPECT_TRUE(Resources::Exists("CFG/UDataLevel"));
}

TEST_F(ResourcesTest, MissingNamesGiveNothingAndLogNothing) {
    Put("CFG/Other.md", "not a known extension");
    // Captures only what is logged from here on, so the check at the end covers the lookups alone.
    testkit::LogCapture log;
    EXPECT_EQ(Resources::LoadText("CFG/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadBytes("CFG/Other"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("CFG"), std::nullopt);  // a folder is not a resource
    EXPECT_FALSE(Resources::Exists("CFG/Missing"));
    EXPECT_TRUE(log.entries.empty()) << log.Text();
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheRootAreRefusedAndLogged) {
    // A file outside the root that each escape would reach.
    Put("secret.txt", "outside");
    // The root moves one level down, so that "../secret" would reach the existing secret.txt if it
    // were let through. A refusal is then told apart from a file that is merely missing.
    Resources::SetRoot(dir / "root");
    Put("root/ok.txt", "inside");

    // The name with a zero byte needs its length given, 2 + 1 + 4 = 7; built from the literal
    // alone it would stop at the zero and be "ok", which is a loadable name.
    const std::string cases[] = {
        "../secret", "ok/../../secret", "..", "/etc/passwd", "\\secret", "sub\\..\\secret",
        std::string("ok\0.txt", 7), "",
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(testing::PrintToString(name));
        testkit::LogCapture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_EQ(Resources::LoadBytes(name), std::nullopt);
        EXPECT_FALSE(Resources::Exists(name));
        EXPECT_EQ(Resources::ResolvePath(name), std::nullopt);
        // One error from each of the four calls above. The capture is made anew for each name, so
        // the count does not add up over the cases.
        ASSERT_EQ(log.Count(LogType::Error), 4) << log.Text();
        EXPECT_TRUE(log.Contains(LogType::Error, "refused name"));
        EXPECT_TRUE(log.Contains(LogType::Error, "\"" + Debug::Escape(name) + "\""));  // as the log writes it
    }
    // An ordinary name still loads after the refusals, and a folder listing may not climb out of
    // the root either.
    EXPECT_EQ(Resources::LoadText("ok"), "inside");
    EXPECT_TRUE(Resources::LoadAll("..").empty());
}

TEST_F(ResourcesTest, LoadAllListsLoadableFilesOnceInByteOrder) {
    // "a" has two files but is listed once, while "b" and "B" are different names. Byte order puts
    // digits before capitals, then "_", then small letters, and compares "10" with "9" by first
    // character, so "10" comes first.
    for (const char* file : {"b.txt", "B.json", "a.txt", "a.json", "_x.png", "10.txt", "9.txt"}) Put(std::string("Language/") + file, "");
    // The next three must not show up: a hidden file, one with an unknown extension and one in a
    // subfolder.
    Put("Language/.hidden.txt", "");
    Put("Language/notes.md", "");
    Put("Language/sub/deep.txt", "");

    EXPECT_EQ(Resources::LoadAll("Language"), (std::vector<std::string>{"10", "9", "B", "_x", "a", "b"}));
    EXPECT_EQ(Resources::LoadAll("Language/"), Resources::LoadAll("Language"));
    EXPECT_TRUE(Resources::LoadAll("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, BytesAreCachedUntilClearedOrReset) {
    Put("CFG/T.json", "old");
    EXPECT_EQ(Resources::LoadText("CFG/T"), "old");
    Put("CFG/T.json", "new");
    // The file on disk already holds "new"; getting "old" shows that the cache answered.
    EXPECT_EQ(Resources::LoadText("CFG/T"), "old");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("CFG/T"), "new");

    Put("CFG/T.json", "newer");
    // A restart must drop the cached bytes as ClearCache does, or "new" would come back here.
    ResetRegistry::Restart();
    EXPECT_EQ(Resources::LoadText("CFG/T"), "newer");
}

// The shared bytes are the cache's own (no copy per load), keep room to read past their end,
// and stay whole for a holder after the cache is cleared; the text form drops a byte order mark.
TEST_F(ResourcesTest, SharedBytesAreTheCachedOnesAndOutliveTheCache) {
    Put("CFG/B.json", "\xEF\xBB\xBF[1]");
    auto first = Resources::LoadShared("CFG/B");
    ASSERT_NE(first, nullptr);
    // Compares the pointers, not the text: both loads must share one buffer.
    EXPECT_EQ(Resources::LoadShared("CFG/B"), first);
    EXPECT_EQ(*first, "\xEF\xBB\xBF[1]");
    EXPECT_GE(first->capacity(), first->size() + Resources::kReadAhead);
    EXPECT_EQ(Resources::WithoutByteOrderMark(*first), "[1]");
    EXPECT_EQ(Resources::LoadText("CFG/B"), "[1]");
    EXPECT_EQ(Resources::LoadBytes("CFG/B"), "\xEF\xBB\xBF[1]");
    Resources::ClearCache();
    EXPECT_EQ(*first, "\xEF\xBB\xBF[1]");
    // The old buffer is still held by first, so its address can't be reused; a different pointer
    // therefore means the bytes were loaded again.
    EXPECT_NE(Resources::LoadShared("CFG/B"), first);
    EXPECT_EQ(Resources::LoadShared("CFG/none"), nullptr);
}

}  // namespace
