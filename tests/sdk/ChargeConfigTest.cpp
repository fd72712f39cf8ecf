// The charge-point lookups of every store: the central rows, the single-group store components
// and the Oppo country groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "sdk/KVXSDK.h"
#include "sdk/pay/GP_ChargeConfig.h"
#include "sdk/pay/U3DPayConfig.h"

namespace {

// Checks how charge points are looked up and listed for each store, and which errors the Oppo
// groups report. The static lookups of U3DPayConfig depend on its mChargeType and on the store
// components present in the scene, so a test creates the components, sets the store and then asks.
// Google Play and Xiaomi use the central rows, with a Xiaomi group coming first, while the other
// stores read only their own component. The Oppo checks report through the error log, which is
// cleared where only the next call's lines should count.
GP_ChargeItem Item(int index, float amount, const std::string& name, bool month = false) {
    GP_ChargeItem item;
    item.chargeIndex = index;
    item.chargeAmount = amount;
    item.chargeName = name;
    item.chargeDesc = "desc " + name;
    item.isMonth = month;
    return item;
}

class ChargeConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = engine::GameObject::Create("PayConfig")->AddComponent<U3DPayConfig>();
        // Row 3 has only a Xiaomi name; row 2 appears twice, the later one wins.
        config->GPPayItems = {
            {1, false, "pack", "gp.1", 0.99f, "mi.1", 6, "ios.1", 1.99f},
            {2, false, "old", "gp.2.old", 1, "mi.2.old", 1, "", 0},
            {2, true, "month", "gp.2", 4.99f, "mi.2", 30, "ios.2", 5.99f},
            {3, false, "mi only", "", 0, "mi.3", 12, "", 0},
        };
        // Called once the rows are in place, so whatever it derives from them covers all four.
        config->doInit();
    }

    // Puts a new store component on an object of its own. The caller gets a plain pointer that
    // must not be used once that object is destroyed.
    template <class T> T* Store(std::vector<GP_ChargeItem> items) {
        T* store = engine::GameObject::Create("Store")->AddComponent<T>();
        store->mGoup.items = std::move(items);
        return store;
    }

    // Charge 1 is in both groups under different names, so the name found tells which group was
    // read. Charge 2 is only in the TW group, which shows whether another group falls back to it.
    GP_OppoChargeConfig* Oppo() {
        auto* oppo = engine::GameObject::Create("Oppo")->AddComponent<GP_OppoChargeConfig>();
        oppo->mGoupIN.items = {Item(1, 100, "in.1")};
        oppo->mGoupTW.items = {Item(1, 300, "tw.1"), Item(2, 600, "tw.2")};
        return oppo;
    }

    // As a member, the harness is built before SetUp creates game objects and goes away after the
    // test body is done with them.
    engine::testkit::Harness h;
    U3DPayConfig* config = nullptr;
};

TEST_F(ChargeConfigTest, ItemOfAChargeIndexByStore) {
    struct Case {
        const char* what;
        EnumChargeType store;
        int index;
        const char* name;  // nullptr: no item
        float amount;
        bool month;
    };
    // For Xiaomi, charge 1 is in the group and gives migroup.1 at 8, although row 1 says mi.1 at
    // 6. Charge 2 is not in the group, so the later row 2 answers with mi.2 at 30. Charge 3 has a
    // Xiaomi name, yet its row is not found because both other names are empty.
    const Case cases[] = {
        {"Google Play row", EnumChargeType::GooglePlay, 1, "gp.1", 0.99f, false},
        {"later duplicate row wins", EnumChargeType::GooglePlay, 2, "gp.2", 4.99f, true},
        {"row with only a Xiaomi name", EnumChargeType::GooglePlay, 3, nullptr, 0, false},
        {"unknown index", EnumChargeType::GooglePlay, 9, nullptr, 0, false},
        {"Xiaomi group first", EnumChargeType::MI, 1, "migroup.1", 8, false},
        {"Xiaomi rows when the group lacks it", EnumChargeType::MI, 2, "mi.2", 30, true},
        {"Xiaomi rows need a Google Play or iOS name", EnumChargeType::MI, 3, nullptr, 0, false},
        {"Huawei group", EnumChargeType::HUAWEI, 2, "hw.2", 200, false},
        {"Huawei ignores the rows", EnumChargeType::HUAWEI, 1, nullptr, 0, false},
        {"Samsung group", EnumChargeType::SAMSUNG, 1, "ss.1", 1.5f, false},
        {"Vivo group", EnumChargeType::VIVO, 1, "vv.1", 100, true},
        {"Oppo: the editor's CN reads the TW group", EnumChargeType::OPPO, 2, "tw.2", 600, false},
        {"Oppo: unknown index", EnumChargeType::OPPO, 7, nullptr, 0, false},
    };
    // All store components exist side by side, and several of them hold charge 1, so a lookup that
    // read the wrong component would show in the name.
    Store<GP_MIChargeConfig>({Item(1, 8, "migroup.1")});
    Store<GP_HUAWEIChargeConfig>({Item(2, 200, "hw.2")});
    Store<GP_SAMSUNGChargeConfig>({Item(1, 1.5f, "ss.1")});
    Store<GP_VIVOChargeConfig>({Item(1, 100, "vv.1", true)});
    Oppo();
    for (const Case& c : cases) {
        config->mChargeType = c.store;
        auto item = U3DPayConfig::GetPayItem(c.index);
        if (!c.name) {
            EXPECT_EQ(item, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->chargeIndex, c.index) << c.what;
        EXPECT_EQ(item->chargeName, c.name) << c.what;
        EXPECT_FLOAT_EQ(item->chargeAmount, c.amount) << c.what;
        EXPECT_EQ(item->isMonth, c.month) << c.what;
        EXPECT_EQ(item->mType, c.store) << c.what;  // stamped with the build's store
    }
    // Nothing clears the log during the loop, so one check here covers the lookups made for the
    // Huawei cases.
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "GP_HUAWEIChargeConfig"));
}

TEST_F(ChargeConfigTest, AnIPhoneLooksUpTheIosNameButRegistersTheGooglePlayNames) {
    engine::Device::SetPlatform(engine::RuntimePlatform::IPhone);
    auto item = U3DPayConfig::GetPayItem(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->chargeName, "ios.1");
    EXPECT_FLOAT_EQ(item->chargeAmount, 1.99f);
    // The list, unlike the lookup, keeps to the Google Play names. It leaves out the monthly row,
    // keeps the earlier row of charge 2 and carries the empty name of row 3.
    EXPECT_EQ(U3DPayConfig::getAllCharges(false), (std::vector<std::string>{"gp.1", "gp.2.old", ""}));
}

TEST_F(ChargeConfigTest, ProductNamesAndChargeIndexesByStore) {
    struct Case {
        EnumChargeType store;
        std::vector<std::string> normal, month;
        std::vector<int> ids;
    };
    Store<GP_HUAWEIChargeConfig>({Item(5, 100, "hw.5"), Item(6, 100, "hw.6", true)});
    Store<GP_SAMSUNGChargeConfig>({Item(7, 1, "ss.7")});
    // The Vivo and Oppo components are filled although their cases expect empty lists: these two
    // stores answer lookups by index but list nothing.
    Store<GP_VIVOChargeConfig>({Item(8, 100, "vv.8")});
    Oppo();
    // Lists go row by row and do not merge duplicates, so the rows 1, 2, 2, 3 give exactly those
    // ids. The two rows of charge 2 differ in their month flag, which is why one lands in the
    // normal names and the other in the monthly ones.
    const Case cases[] = {
        {EnumChargeType::GooglePlay, {"gp.1", "gp.2.old", ""}, {"gp.2"}, {1, 2, 2, 3}},
        {EnumChargeType::MI, {"mi.1", "mi.2.old", "mi.3"}, {"mi.2"}, {1, 2, 2, 3}},  // no Xiaomi group
        {EnumChargeType::HUAWEI, {"hw.5"}, {"hw.6"}, {5, 6}},
        {EnumChargeType::SAMSUNG, {"ss.7"}, {}, {7}},
        {EnumChargeType::OPPO, {}, {}, {}},
        {EnumChargeType::VIVO, {}, {}, {}},
    };
    for (const Case& c : cases) {
        config->mChargeType = c.store;
        EXPECT_EQ(U3DPayConfig::getAllCharges(false), c.normal) << static_cast<int>(c.store);
        EXPECT_EQ(U3DPayConfig::getAllCharges(true), c.month) << static_cast<int>(c.store);
        EXPECT_EQ(U3DPayConfig::getAllChargeIds(), c.ids) << static_cast<int>(c.store);
    }
    // Added only after the loop, since a Xiaomi group replaces the rows in the lists altogether:
    // charge 4 alone is reported. A lookup by index, in contrast, still falls back to the rows.
    Store<GP_MIChargeConfig>({Item(4, 8, "migroup.4", true)});
    config->mChargeType = EnumChargeType::MI;
    EXPECT_EQ(U3DPayConfig::getAllCharges(true), std::vector<std::string>{"migroup.4"});
    EXPECT_EQ(U3DPayConfig::getAllChargeIds(), std::vector<int>{4});
}

TEST_F(ChargeConfigTest, OppoCountryGroups) {
    GP_OppoChargeConfig* oppo = Oppo();
    struct Case {
        const char* code;
        bool valid;
        const char* name;  // of charge 1
    };
    const Case cases[] = {
        {"IN", true, "in.1"}, {"in", true, "tw.1"},  // a lower-case code is accepted but reads TW
        {"TW", true, "tw.1"}, {"BR", false, "tw.1"}, {"", false, "tw.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(oppo->isValidCountry(c.code), c.valid) << c.code;
        // A static call that is given no component: it has to find the one in the scene, and for a
        // code without a group it answers from TW.
        const GP_ChargeItem* item = GP_OppoChargeConfig::findByChargeIndex(c.code, 1);
        ASSERT_NE(item, nullptr) << c.code;
        EXPECT_EQ(item->chargeName, c.name) << c.code;
    }
    EXPECT_EQ(GP_OppoChargeConfig::findByChargeIndex("IN", 2), nullptr);  // a group does not borrow from TW

    // The editor's country "CN" has no group: an Oppo build refuses to charge there.
    config->mChargeType = EnumChargeType::OPPO;
    EXPECT_FALSE(KVXSDK::canDoCharge());
    // The map holds pointers, so this entry shares the TW group instead of copying it. The next
    // call sees it without any further setup.
    oppo->maps["CN"] = &oppo->mGoupTW;
    EXPECT_TRUE(KVXSDK::canDoCharge());
}

TEST_F(ChargeConfigTest, AMissingStoreComponentAnswersNothing) {
    for (EnumChargeType store : {EnumChargeType::OPPO, EnumChargeType::HUAWEI, EnumChargeType::SAMSUNG,
                                 EnumChargeType::VIVO}) {
        config->mChargeType = store;
        EXPECT_EQ(U3DPayConfig::GetPayItem(1), nullptr) << static_cast<int>(store);
    }
    config->mChargeType = EnumChargeType::OPPO;
    EXPECT_FALSE(KVXSDK::canDoCharge());

    auto* huawei = Store<GP_HUAWEIChargeConfig>({Item(1, 100, "hw.1")});
    config->mChargeType = EnumChargeType::HUAWEI;
    // Shows that the component is found while it exists; without this the null after its
    // destruction would prove nothing.
    ASSERT_NE(U3DPayConfig::GetPayItem(1), nullptr);
    // No frame runs before the next lookup, so the component's absence has to show immediately.
    // The huawei pointer must not be used from here on.
    engine::Object::DestroyImmediate(huawei->gameObject());
    EXPECT_EQ(U3DPayConfig::GetPayItem(1), nullptr);
    EXPECT_EQ(U3DPayConfig::getAllChargeIds(), std::vector<int>{});
}

}  // namespace

namespace {

TEST(OppoChargeChecksTest, EachFaultOfAGroupIsOneErrorLine) {
    engine::testkit::Harness h;
    auto* oppo = engine::GameObject::Create("Oppo")->AddComponent<GP_OppoChargeConfig>();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "印度 还没有配置计费点信息"));  // checked on creation
    // A changed description shows that resetNames writes the group's own name back.
    oppo->mGoupIN.desc = "x";
    oppo->resetNames();
    EXPECT_EQ(oppo->mGoupIN.desc, "印度");

    GPChargeConfigGroup group("G", "IN");
    // Item 2 has index 0, price 0 and no name, and each of these gives its own line. Item 3
    // repeats index 1, and its price 150 is no multiple of 100.
    group.items = {Item(1, 100, "a"), Item(0, 0, ""), Item(1, 150, "c")};
    // Cleared by hand, because Item puts "desc " in front even of an empty name.
    group.items[1].chargeDesc = "";
    h.log.Clear();
    // The result lists the index of each item in order, including the 0 and the repeated 1; the
    // errors go only to the log.
    EXPECT_EQ(GP_OppoChargeConfig::checkIsEmpty(group), (std::vector<int>{1, 0, 1}));
    for (const char* line : {"G 第 2 个计费配置的计费点ID不正确", "G 第 2 个计费配置的计费价格不正确",
                             "G 第 2 个计费配置的计费点名称为空字符串, 该字符串支付界面会进行展示",
                             "G 第 2 个计费配置的计费点描述不正确, 该字符串支付界面会进行展示",
                             "G 第 3 个计费配置的计费点ID和之前的存在重复",
                             "G 第 3 个计费配置的计费价格不正确, 必须是100的正数倍"})
        EXPECT_TRUE(h.log.Contains(engine::LogType::Error, line)) << line;
    EXPECT_FALSE(h.log.Contains("G 第 1 "));
}

TEST(OppoChargeChecksTest, GroupsAreComparedWithTheGroupBeforeAndWithTheRows) {
    engine::testkit::Harness h;
    auto* oppo = engine::GameObject::Create("Oppo")->AddComponent<GP_OppoChargeConfig>();
    // All groups start out alike, so the differences reported later come only from the two groups
    // changed below.
    for (GPChargeConfigGroup* g : {&oppo->mGoupIN, &oppo->mGoupID, &oppo->mGoupTW, &oppo->mGoupVN,
                                   &oppo->mGoupTH, &oppo->mGoupPH, &oppo->mGoupMY})
        g->items = {Item(1, 100, "a"), Item(2, 200, "b")};
    // This group has charges 1 and 3 where the group before it has 1 and 2, so it lacks 2 and has
    // 3 in excess. The TW group is then compared with this one and reports the reverse, although
    // it matches the first group.
    oppo->mGoupID.items = {Item(1, 100, "a"), Item(3, 300, "c")};
    oppo->mGoupVN.items.clear();
    // Creating the component already logged errors about empty groups; an old line could otherwise
    // satisfy the check for the group emptied above.
    h.log.Clear();
    oppo->validCharges();
    for (const char* line : {"印度尼西亚 缺少计费点ID> 2 的配置", "印度尼西亚 多出计费点ID> 3 的配置",
                             "台湾 缺少计费点ID> 3 的配置", "台湾 多出计费点ID> 2 的配置", "越南 还没有配置计费点信息"})
        EXPECT_TRUE(h.log.Contains(engine::LogType::Error, line)) << line;
    EXPECT_FALSE(h.log.Contains("泰国"));  // after the empty group: not compared

    h.log.Clear();
    oppo->validToGP();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "请保持和U3DPayConfig在同一个场景中"));
    auto* config = engine::GameObject::Create("PayConfig")->AddComponent<U3DPayConfig>();
    oppo->validToGP();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "U3DPayConfig上没有检测到计费配置"));
    // The rows hold charges 1 and 2, which become the common measure for the groups.
    config->GPPayItems = {{1, false, "a", "gp.1", 1, "", 0, "", 0}, {2, false, "b", "gp.2", 2, "", 0, "", 0}};
    h.log.Clear();
    oppo->validToGP();
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "印度尼西亚 缺少计费点ID： 2"));
    EXPECT_TRUE(h.log.Contains(engine::LogType::Error, "印度尼西亚 多出计费点ID> 3 的配置"));
    // With 1 and 2 the TW group matches the rows, so here it goes unmentioned, while validCharges
    // measured it against its neighbour.
    EXPECT_FALSE(h.log.Contains("台湾"));
}

}  // namespace
