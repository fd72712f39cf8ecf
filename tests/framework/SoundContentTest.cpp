// The game's sound content: every prop of the shipped tables resolves to a short clip, and every
// sound the game plays by name (directly, or through the station, customer and tutorial rows) is
// a registered prop.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/testing/Harness.h"
#include "framework/UDataManager.h"
#include "framework/UDataSoundGroup.h"
#include "framework/UDataSoundProp.h"
#include "framework/USoundManager.h"

using engine::LogType;

namespace {

class SoundContentTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;  // the game's own resources
};

TEST_F(SoundContentTest, EveryPropHasAShortMonoClipAndIdsStayInTheSoundRange) {
    USoundManager::LoadScene();
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
    for (const char* group : {"Music", "UI", "FX"}) EXPECT_NE(USoundManager::GetGroup(group), nullptr) << group;
    for (UDataSoundGroup* g : UDataManager::Find<UDataSoundGroup>("", "")) EXPECT_GT(g->id, 30000) << g->name;
    auto props = UDataManager::Find<UDataSoundProp>("", "");
    ASSERT_FALSE(props.empty());
    for (UDataSoundProp* p : props) {
        SCOPED_TRACE(p->name);
        EXPECT_GT(p->id, 30000);
        EXPECT_TRUE(p->scene == "Menu" || p->scene == "Game");
        auto clip = p->GetAudioClip();
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0);
        EXPECT_LT(clip->length(), 0.5f);
        EXPECT_EQ(clip->channels(), 1);
    }
}

TEST_F(SoundContentTest, EverySoundTheGamePlaysIsAProp) {
    USoundManager::LoadConfig();
    // Played by name by the screens, the level and the widgets.
    for (const char* name :
         {"菜单背景音乐", "餐厅背景音乐", "游戏结算", "按钮点击音效", "UI弹出音效", "点击有效", "点击无效",
          "点击关卡详情开始游戏按钮的音效", "关卡胜利", "每30秒计时", "倒计时结束", "出顾客",
          "叮_新顾客进入看菜单动作结束后播放", "单个订单完成", "订单完成", "煮食物_食物糊掉", "丢垃圾",
          "倒果汁声音", "收钱"})
        EXPECT_NE(USoundManager::GetPropVO(name), nullptr) << name;
    // Named by table rows (whichever of these tables the build has row classes for).
    struct Column {
        const char* table;
        const char* column;
    };
    for (Column c : {Column{"UDataStuff", "cookAudio"}, Column{"UDataStuff", "countDownAudio"}, Column{"UDataNPC", "waitAudio"},
                     Column{"UDataNPC", "enterAudio"}, Column{"UDataNPC", "eatAudio"}, Column{"UDataGuide", "guideAudio"}}) {
        const UDataManager::Rows* rows = UDataManager::Table(c.table);
        if (!rows) continue;
        for (auto& row : *rows) {
            auto it = row->Values.find(c.column);
            if (it == row->Values.end() || it->second.empty()) continue;
            EXPECT_NE(USoundManager::GetPropVO(it->second), nullptr) << c.table << " " << row->id << " " << c.column;
        }
    }
}

}  // namespace
