// Shared rules: the screen's aspect class and the item-use code of the level logs.
#include <gtest/gtest.h>

#include "data/GameCommonLogicMgr.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"

namespace {

using Rate = EnumManager::SceneRate;

TEST(GameCommonLogicMgrTest, SceneRateByAspect) {
    engine::testkit::Harness h;
    struct Case {
        int width, height;
        Rate expect;
    };
    const Case cases[] = {
        // portrait, as the game runs: 9:16, 1:2, 3:4
        {1080, 1920, Rate::Normal}, {1080, 2160, Rate::Scene21}, {768, 1024, Rate::Scene43},
        {1080, 2170, Rate::Scene21},  // 2.0093: within 0.01
        {1080, 2180, Rate::Normal},   // 2.0185
        // the same shapes on their side
        {2160, 1080, Rate::Scene21}, {1024, 768, Rate::Scene43}, {1920, 1080, Rate::Normal},
        {1080, 0, Rate::Normal},
    };
    for (const Case& c : cases) {
        engine::Device::SetScreenSize(c.width, c.height);
        EXPECT_EQ(GameCommonLogicMgr::GetSceneRate(), c.expect) << c.width << "x" << c.height;
    }
}

TEST(GameCommonLogicMgrTest, ItemUseCode) {
    struct Case {
        std::vector<std::pair<int, int>> uses;
        int expect;
    };
    const Case cases[] = {
        {{}, 0},
        {{{107, 2}}, 10702},
        {{{107, 12}}, 10712},
        {{{107, 2}, {108, 12}}, 1070210812},  // ten digits, still below 2^31
        {{{108, 12}, {107, 2}}, 1081210702},  // insertion order, not key order
        {{{107, 2}, {108, 12}, {109, 3}}, 0},  // past 32 bits
        {{{300, 50}, {200, 0}}, 0},            // 3005020000 > 2^31 - 1
        {{{1, 2}, {3, 4}}, 102304},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCommonLogicMgr::CalculateGameItemUseCnt(c.uses), c.expect);
}

}  // namespace
