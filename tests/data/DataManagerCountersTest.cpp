// Item counters: the item-2 alias, spending, levels, and the change listeners' order rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CatalogTestSupport.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

using engine::LogType;

// Shipped tables: chapter 1 pays in item 20, chapter 2 in 21, the activity 21001 in 24.
class DataManagerCountersTest : public ::testing::Test {
protected:
    // Chapter 1 is chosen so that writes to item 2 have a currency to go to, item 20. The log is
    // cleared last, so the error counts in the tests start from zero whatever the set-up logged.
    void SetUp() override {
        DataManager::Init();
        ChapterDataManager::Instance().SetChapter(1);
        h.log.Clear();
    }
    engine::testkit::Harness h;
    std::vector<int> told;
    // The address of told serves as the listener's owner, which is the key that removeListener
    // needs to take it off again.
    void Listen() {
        DataManager::addListener(&told, [this](int id) { told.push_back(id); });
    }
};

TEST_F(DataManagerCountersTest, ItemTwoWritesTheCurrentChapterCurrencyAndTellsTwo) {
    UPlayerUtils::Save("DataManagerC2", 7);  // the plain record of 2, which no writer reaches
    DataManager::setCount(20, 10);
    Listen();
    int seenInListener = -1;
    DataManager::addListener(&seenInListener, [&](int) { seenInListener = DataManager::getCount(20); });

    DataManager::addCount(2, 50);
    EXPECT_EQ(DataManager::getCount(20), 60);
    EXPECT_EQ(seenInListener, 60);  // stored before the listeners run
    // Only writes follow the alias. Reading item 2 still returns its own plain record, so the
    // balance has to be read through the currency item.
    EXPECT_EQ(DataManager::getCount(2), 7);
    // Listeners hear the id that the caller used, 2, and not the item 20 that was really written.
    EXPECT_EQ(told, (std::vector<int>{2}));

    ChapterDataManager::Instance().SetChapter(2);
    DataManager::setCount(2, 5);
    // Spending goes through the alias too: 5 - 5 leaves 0 in item 21, while the 60 of chapter 1
    // stay untouched.
    EXPECT_TRUE(DataManager::useCount(2, 5));
    EXPECT_EQ(DataManager::getCount(21), 0);
    EXPECT_EQ(DataManager::getCount(20), 60);

    // During the activity the alias takes the activity's currency.
    ChapterDataManager::Instance().SetChapter(21001);
    DataManager::addCount(2, 3);
    EXPECT_EQ(DataManager::getCount(24), 3);
    EXPECT_EQ(DataManager::getCount(2), 7);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(DataManagerCountersTest, ItemTwoWithoutACurrencyLogsAndChangesNothing) {
    ChapterDataManager::Instance().SetChapter(99);
    Listen();
    DataManager::addCount(2, 5);
    DataManager::setCount(2, 5);
    // Spending 0 normally succeeds, as the table in the next test shows; here it fails because no
    // currency can be found for the chapter.
    EXPECT_FALSE(DataManager::useCount(2, 0));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(UPlayerUtils::HasKey("DataManagerC2"));
    // A currency of 0 means none, so it must not be taken for an item and saved under the key of
    // item 0.
    EXPECT_FALSE(UPlayerUtils::HasKey("DataManagerC0"));
    // One error for each of the three calls.
    EXPECT_EQ(h.log.Count(LogType::Error), 3);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "99")) << h.log.Text();
}

TEST_F(DataManagerCountersTest, UseCountSpendsOnlyWhatIsOwned) {
    struct Case {
        int owned;
        int spend;
        bool spent;
        int left;
        bool told;
    };
    const Case cases[] = {
        {10, 10, true, 0, true},  // exactly the owned amount
        {9, 10, false, 9, false},  // short: nothing written, nobody told
        {9, 0, true, 9, false},    // 0 succeeds and changes nothing
        {9, -5, false, 9, false},  // a negative amount would add items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned) + " spend " + std::to_string(c.spend));
        // Set before Listen, so that preparing the balance is not mistaken for an announcement of
        // the spending.
        DataManager::setCount(1, c.owned);
        told.clear();
        Listen();
        EXPECT_EQ(DataManager::useCount(1, c.spend), c.spent);
        EXPECT_EQ(DataManager::getCount(1), c.left);
        EXPECT_EQ(!told.empty(), c.told);
        DataManager::removeListener(&told);
    }
    // Being short of items is an ordinary refusal and logs nothing; only the negative amount
    // counts as an error.
    EXPECT_EQ(h.log.Count(LogType::Error), 1);  // the negative amount
}

TEST_F(DataManagerCountersTest, CountsAndLevelsKeepPlainIntegers) {
    EXPECT_EQ(DataManager::getCount(24), 0);
    DataManager::setCount(24, 5);
    DataManager::addCount(24, -7);
    EXPECT_EQ(DataManager::getCount(24), -2);  // nothing clamps at zero
    EXPECT_EQ(UPlayerUtils::GetInt("DataManagerC24", 0), -2);

    DataManager::setCount(25, INT32_MAX - 1);
    // The plain sum would pass INT32_MAX by 9, and signed overflow is undefined in C++, so the
    // addition has to be limited before it is stored.
    DataManager::addCount(25, 10);
    EXPECT_EQ(DataManager::getCount(25), INT32_MAX);  // saturates instead of wrapping

    const UDataBase* stuff = UDataManager::GetValueById(10002);
    ASSERT_NE(stuff, nullptr);
    EXPECT_EQ(DataManager::getLevel(stuff), 1);
    // The same unsaved level reads as 1 through the row and as 0 here, because this overload
    // returns the caller's own default.
    EXPECT_EQ(DataManager::getLevel(10002, 0), 0);
    DataManager::addLevel(stuff, 2);
    // The 2 were added to the starting level 1 and not to 0, so what is saved is 3.
    EXPECT_EQ(DataManager::getLevel(10002, 0), 3);
    EXPECT_EQ(UPlayerUtils::GetInt("DataManagerL10002", 0), 3);
    // Still false at level 3, so having an item is not derived from its level.
    EXPECT_FALSE(DataManager::isGet(stuff));
}

// A listener that keeps a journal; two methods of one object are two listeners.
struct Screen {
    // Borrowed: the journal must outlive each Screen that writes to it. Sharing one journal is
    // what makes the order between screens visible.
    std::vector<std::string>* journal;
    std::string name;
    void OnCount(int id) { journal->push_back(name + ":" + std::to_string(id)); }
    void OnOther(int) { journal->push_back(name + ":other"); }
};

TEST_F(DataManagerCountersTest, ListenersRunInSubscriptionOrderAndOncePerChange) {
    std::vector<std::string> journal;
    Screen a{&journal, "a"}, b{&journal, "b"}, c{&journal, "c"};
    DataManager::addListener(&a, &Screen::OnCount);
    DataManager::addListener(&b, &Screen::OnCount);
    DataManager::addListener(&c, &Screen::OnCount);
    DataManager::addListener(&a, &Screen::OnCount);  // again: moves to the end, still once
    DataManager::addListener(&b, &Screen::OnOther);  // another method: another listener
    DataManager::setCount(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:1", "c:1", "a:1", "b:other"}));

    journal.clear();
    DataManager::removeListener(&b, &Screen::OnOther);
    DataManager::removeListener(&c, &Screen::OnOther);  // never added: no effect
    // A level change goes to the same listeners as a count change, again with the id as the
    // argument.
    DataManager::setLevel(3, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:3", "c:3", "a:3"}));
}

TEST_F(DataManagerCountersTest, ChangesToTheListDuringAnAnnouncement) {
    std::vector<std::string> journal;
    // The values are never used; the variables only supply four different addresses to serve as
    // owners.
    int first = 0, second = 0, third = 0, late = 0;
    // This callback changes the list while it is being walked, and even replaces its own entry.
    // The announcement must cope with both: the running callback has to stay valid until it
    // returns, and entries added meanwhile must wait for the next change.
    DataManager::addListener(&first, [&](int) {
        journal.push_back("first");
        DataManager::removeListener(&second);  // not called again, even now
        DataManager::addListener(&late, [&](int) { journal.push_back("late"); });  // from the next change
        DataManager::addListener(&first, [&](int) { journal.push_back("first again"); });  // moved, not rerun
    });
    DataManager::addListener(&second, [&](int) { journal.push_back("second"); });
    DataManager::addListener(&third, [&](int) { journal.push_back("third"); });

    DataManager::addCount(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
    journal.clear();
    DataManager::addCount(1, 1);
    // Re-adding moved first behind late, and its new callback no longer edits the list, so the
    // order is now stable.
    EXPECT_EQ(journal, (std::vector<std::string>{"third", "late", "first again"}));
    // third, late and first remain; second was removed during the first change.
    EXPECT_EQ(DataManager::listenerCount(), 3);
}

TEST_F(DataManagerCountersTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    int bad = 0;
    DataManager::addListener(&bad, [](int) { throw std::runtime_error("redraw failed"); });
    // Subscribed after the throwing listener, so it is told only if the exception is caught around
    // each single call.
    Listen();
    DataManager::addCount(1, 1);
    EXPECT_EQ(told, (std::vector<int>{1}));
    EXPECT_TRUE(h.log.Contains(LogType::Exception, "redraw failed")) << h.log.Text();
}

// A listener that is an engine component, so that the engine can destroy it while it is still
// subscribed.
class CounterBadge : public engine::Component {
public:
    int calls = 0;
    void OnCount(int) { ++calls; }
};
ENGINE_REGISTER(CounterBadge, engine::Component) {}

TEST_F(DataManagerCountersTest, AListenerOfADestroyedObjectIsDropped) {
    engine::GameObject* go = engine::GameObject::Create("Badge");
    auto* badge = go->AddComponent<CounterBadge>();
    DataManager::addListener(badge, &CounterBadge::OnCount);
    DataManager::addCount(1, 1);
    EXPECT_EQ(badge->calls, 1);
    // The component is not unsubscribed first, and badge dangles from here on, so the test checks
    // only the list afterwards.
    engine::Object::DestroyImmediate(go);
    DataManager::addCount(1, 1);  // no call into the freed component
    // Read after another change, so the test accepts an entry that is dropped at the destruction
    // or only at the next announcement.
    EXPECT_EQ(DataManager::listenerCount(), 0);
}

}  // namespace
