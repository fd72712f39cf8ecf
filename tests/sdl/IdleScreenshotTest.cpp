// The idle screen and its windows drawn offscreen on the game's content: the street with two
// open shops, and each window once, with the glyphs of one labelled control found in each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/UPanelManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoLevelWindows.h"
#include "idle/AutoModeUI.h"
#include "idle/AutoOfflineWindows.h"
#include "idle/AutoRankDataManager.h"
#include "idle/IdleLinks.h"
#include "sdk/UUser.h"

namespace {

using sdltest::Pixel;

// The gold money on its dark plate; the brown lettering on the cream windows; white labels.
bool Gold(Pixel p) { return p.r > 230 && p.g > 170 && p.b < 140; }
bool Lettering(Pixel p) { return p.r > 60 && p.r < 180 && p.g < 130 && p.b < 90; }
bool White(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }

const std::string kScreen = "UIScene/Canvas/_NormalRoot/AutoModeUI/";
const std::string kPopups = "UIScene/Canvas/_PopupRoot/";

class IdleScreenshot : public sdltest::ScreenshotFixture {
protected:
    // The panel root and the catalogs, a player past level 20 with idle money, the idle screen,
    // then open; frames enough for a popup to open.
    SDL_Surface* Shoot(const std::string& name, const std::function<void()>& open) {
        path_ = sdltest::TempPath("idle-" + name + ".png");
        return PanelPicture([] {
            ChapterDataManager::SetChapterLevel(1, 20);
            AutoBuildDataManager::Instance().SetBenefit(12345);
            IdleLinks::SetGuideAuto(int(EnumManager::AutoGuideType::火车));  // no tutorial step over the street
            USDKUtils::UUser::SetNickName("小厨神");
        }, [&] {
            engine::Engine::StepFrames(1);
            UPanelManager::Instance()->OpenPanel(AutoModeUI::C_NAME);
            open();
        }, 40);
    }

    int Count(const std::string& path, int hw, int hh, const std::function<bool(Pixel)>& test) const {
        return sdltest::Count(shot_, sdltest::Around(path, hw, hh), test);
    }
};

TEST_F(IdleScreenshot, TheStreetShowsItsShopsAndCounters) {
    ASSERT_NE(Shoot("screen", [] {}), nullptr) << h.log.Text();
    EXPECT_GT(Count(kScreen + "Money/Text", 120, 20, Gold), 300) << "the money's glyphs";
}

struct WindowCase {
    const char* name;
    std::function<void()> open;
    std::string label;  // a labelled control of the window
    std::function<bool(Pixel)> ink;
};

const WindowCase kWindows[] = {
    {"level", [] {
         AutoModeUI* screen = AutoModeUI::Live();
         AutoLevelWindows::Show(*screen->baseAutoData[0], screen->buildUIList[0].get());
     }, kPopups + "AutoLevelWindows/PopAnim/BenefitPanel/UpBtn/Price", White},
    {"decor", [] { UPanelManager::Instance()->OpenPanel("AutoBuildLvWindows"); },
     kPopups + "AutoBuildLvWindows/PopAnim/Row0/Level", Lettering},
    {"hour", [] { UPanelManager::Instance()->OpenPanel("AutoAccelerateWindows"); },
     kPopups + "AutoAccelerateWindows/PopAnim/HintOne", Lettering},
    {"double", [] { UPanelManager::Instance()->OpenPanel("AutoBeneDoubleWindows"); },
     kPopups + "AutoBeneDoubleWindows/PopAnim/Desc", Lettering},
    {"offline", [] { AutoOfflineWindows::Show(3600); }, kPopups + "AutoOfflineWindows/PopAnim/Desc", Lettering},
    {"gained", [] { AutoGetShowWindows::Show("1.234K"); }, kPopups + "AutoGetShowWindows/PopAnim/Amount/Text", Lettering},
    {"buffs", [] { UPanelManager::Instance()->OpenPanel("AutoBuffBuyWindows"); },
     kPopups + "AutoBuffBuyWindows/PopAnim/Slot0/Btn/Cost", White},
    {"contest", [] {
         AutoRankDataManager::Instance().SetApplyRank(true);
         UPanelManager::Instance()->OpenPanel("AutoRankWindows");
     }, kPopups + "AutoRankWindows/PopAnim/List/Grid/0/Badge/Num", White},
};

class IdleWindowScreenshot : public IdleScreenshot, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(IdleWindowScreenshot, TheWindowIsDrawnWithItsLettering) {
    const WindowCase& c = GetParam();
    ASSERT_NE(Shoot(c.name, c.open), nullptr) << h.log.Text();
    EXPECT_GT(Count(c.label, 60, 14, c.ink), 60) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Windows, IdleWindowScreenshot, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
