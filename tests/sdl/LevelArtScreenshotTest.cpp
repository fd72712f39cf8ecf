// Levels drawn offscreen on the shipped content, played by the automatic player from the level
// runner's arrival: level 1 at 20 s (its customers come one at a time), and a level of the second
// kitchen and an activity level at the first moment from 20 s on with two customers at the counter.
// Every image shown has a picture, little of the screen is plain white, each station stands out
// from the kitchen behind it, the seated customers and their bubbles are drawn, the target's
// digits are lettered on the top bar, a ready and a burnt item of one station differ, and nothing
// the run drew lacked its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "ScreenshotFixture.h"
#include "app/autoplay/LevelRunner.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/testing/Harness.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/NPCVO.h"
#include "level/seat/NPCFoodGroupVO.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemVO.h"

namespace {

using sdltest::Box;
using sdltest::Pixel;

constexpr double kSeconds = 20;
constexpr double kLatest = 60;  // waiting for customers to sit down together
constexpr const char* kPanel = "UIScene/Canvas/_NormalRoot/GameUI";

// A reference-space rect as a box of the half-size picture.
Box BoxOf(engine::Transform* t) {
    const engine::Rect r = engine::RectTransform::Of(t->gameObject())->WorldRect();
    return {int(r.xMin() / 2), int((1920 - r.yMax()) / 2), int(r.xMax() / 2), int((1920 - r.yMin()) / 2)};
}
int Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
int Difference(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool White(Pixel p) { return p.r == 255 && p.g == 255 && p.b == 255; }

class LevelArtScreenshot : public sdltest::ScreenshotFixture {
protected:
    void TearDown() override {
        if (background_) SDL_FreeSurface(background_);
        ScreenshotFixture::TearDown();
    }

    // Plays the level for kSeconds and on until `customers` sit at the counter, runs `last` just
    // before the last frame, draws that frame into the picture and runs `check` while the level is
    // still open.
    void Play(int level, int customers, const std::function<void(GameUI&)>& last,
              const std::function<void(GameUI&)>& check) {
        std::optional<autoplay::LevelRun> run;
        GameUI* ui = nullptr;
        Picture([&] {
            run.emplace(autoplay::RunOptions{.level = level, .seed = 1});
            ASSERT_TRUE(run->Open()) << h.log.Text();
            int frame = 0;
            while (frame < int(kSeconds * 64) && run->Step()) ++frame;
            while (run->Seated() < customers && frame < int(kLatest * 64) && run->Step()) ++frame;
            ui = GameUI::Live();
            ASSERT_NE(ui, nullptr) << "the level ended before " << kSeconds << " s";
            seated_ = run->Seated();
            customers_ = customers;
            if (last) last(*ui);
        }, 1);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(shot_, nullptr);
        background_ = sdltest::LoadRgba((std::filesystem::path(KR_DEFAULT_RESOURCES) / "LoadSprite" /
                                         (ui->levelMgr->UData()->levelBg + ".png")).string());
        ASSERT_NE(background_, nullptr);
        ASSERT_EQ(background_->w, shot_->w);  // stretched over the screen pixel for pixel
        ASSERT_EQ(background_->h, shot_->h);
        check(*ui);
    }

    // The checks every level's picture passes.
    void CheckLevelPicture(GameUI& ui) {
        std::ostringstream bare;
        engine::GameObject* panel = engine::testkit::FindByPath(kPanel);
        ASSERT_NE(panel, nullptr);
        for (engine::Image* image : panel->GetComponentsInChildren<engine::Image>()) {
            if (!image->enabled() || !image->gameObject()->activeInHierarchy() || image->color.a <= 0) continue;
            if (!image->sprite || image->sprite->placeholder()) bare << image->gameObject()->Path() << "\n";
        }
        EXPECT_EQ(bare.str(), "") << "shown images without a picture";

        const Box screen{0, 0, shot_->w, shot_->h};
        EXPECT_LE(sdltest::Count(shot_, screen, White), Area(screen) / 10) << "plain white";

        int stations = 0;
        for (auto& station : ui.stuffMgr->GetStuffBindVOList()) {
            ++stations;
            const Box b = BoxOf(station->trans());
            int differing = 0;
            for (int y = std::max(0, b.y0); y < std::min(shot_->h, b.y1); ++y)
                for (int x = std::max(0, b.x0); x < std::min(shot_->w, b.x1); ++x) {
                    Pixel p = sdltest::At(shot_, x, y);
                    differing += !White(p) && Difference(p, sdltest::At(background_, x, y)) > 30;
                }
            EXPECT_GT(differing, Area(b) / 4) << "station " << station->stuffId() << " stands out from the kitchen";
        }
        EXPECT_GT(stations, 2);

        EXPECT_GE(seated_, customers_) << "customers at the counter";
        int bubbles = 0;
        for (auto& seat : ui.npcMgr->GetAllNpcVO()) {
            if (seat->state != NPCState::WAIT && seat->state != NPCState::AngerWait) continue;
            const Box customer = BoxOf(seat->modelParentTrans.get());
            int drawn = 0;
            for (int y = std::max(0, customer.y0); y < std::min(shot_->h, customer.y1); ++y)
                for (int x = std::max(0, customer.x0); x < std::min(shot_->w, customer.x1); ++x)
                    drawn += Difference(sdltest::At(shot_, x, y), sdltest::At(background_, x, y)) > 30;
            EXPECT_GT(drawn, Area(customer) / 4) << "the customer of seat " << seat->ind;
            NPCFoodGroupVO* bubble = ui.stuffMgr->GetFoodGroup(seat->ind);
            ASSERT_NE(bubble, nullptr);
            if (!bubble->trans->gameObject()->activeInHierarchy()) continue;
            ++bubbles;
            const Box b = BoxOf(bubble->trans.get());
            const int paper = sdltest::Count(shot_, b, [](Pixel p) { return p.r > 240 && p.g > 235 && p.b > 215 && p.b < 250; });
            const int dish = sdltest::Count(shot_, b, [](Pixel p) { return p.b + 40 < p.r || p.r + 40 < p.b; });
            EXPECT_GT(paper, Area(b) / 3) << "the bubble of seat " << seat->ind;
            EXPECT_GT(dish, 40) << "a dish drawn in the bubble of seat " << seat->ind;
        }
        EXPECT_GE(bubbles, customers_);

        // The target's counter, "score/target": its glyphs in the brown lettering on the top bar's
        // cream, in as many separate columns of ink as it has characters.
        const std::string number = ui.targetNum->text;
        EXPECT_NE(number.find('/'), std::string::npos) << number;
        const Box digits = BoxOf(ui.targetNum->transform());
        auto ink = [](Pixel p) { return p.r < 170 && p.g < 120 && p.b < 80; };
        int glyphs = 0;
        bool inked = false;
        for (int x = digits.x0; x < digits.x1; ++x) {
            const bool column = sdltest::Count(shot_, {x, digits.y0, x + 1, digits.y1}, ink) > 0;
            glyphs += column && !inked;
            inked = column;
        }
        EXPECT_EQ(glyphs, int(number.size())) << number;
        EXPECT_GT(sdltest::Count(shot_, digits, [](Pixel p) { return p.r > 240 && p.g > 230 && p.b > 200; }), Area(digits) / 2);

        for (const char* missing : {"该路径下加载不到图片", "Sprite.Load: no image", "a placeholder is drawn"})
            EXPECT_FALSE(h.log.Contains(missing)) << missing << "\n" << h.log.Text();
    }

    SDL_Surface* background_ = nullptr;
    int seated_ = 0;
    int customers_ = 0;
};

TEST_F(LevelArtScreenshot, LevelOneAfterTwentySecondsWithAReadyAndABurntBun) {
    constexpr int kSteamer = 10003;
    StuffItemVO* ready = nullptr;
    StuffItemVO* burnt = nullptr;
    Play(1, 1, [&](GameUI& ui) {
        // Two places of the steamer, cooked through: one waits ready, the other has burnt.
        StuffBindVO* steamer = ui.stuffMgr->GetBindVO(kSteamer);
        ASSERT_NE(steamer, nullptr);
        ASSERT_GE(steamer->GetItemCount(), 2);
        ready = steamer->GetItemVO(0);
        burnt = steamer->GetItemVO(1);
        for (StuffItemVO* slot : {ready, burnt}) {
            slot->SetStuffActive(0, false, true);
            slot->TimeComplete(0);  // cooked: ready, and burning
        }
        burnt->TimeComplete(1);  // burnt
        ASSERT_EQ(burnt->GetItemState(), EnumManager::StuffItemState::DISUSE);
    }, [&](GameUI& ui) {
        CheckLevelPicture(ui);
        auto mean = [&](StuffItemVO* slot) {
            const Box b = BoxOf(slot->numTranList.front().get());
            long r = 0, g = 0, bl = 0, n = 0;
            for (int y = b.y0 + 4; y < b.y1 - 12; ++y)  // above the timer's gauge
                for (int x = b.x0 + 4; x < b.x1 - 4; ++x) {
                    Pixel p = sdltest::At(shot_, x, y);
                    r += p.r, g += p.g, bl += p.b, ++n;
                }
            return Pixel{int(r / n), int(g / n), int(bl / n), 255};
        };
        const Pixel a = mean(ready), b = mean(burnt);
        EXPECT_GT(Difference(a, b), 90) << "ready " << a.r << "," << a.g << "," << a.b << " burnt " << b.r << "," << b.g << ","
                                        << b.b;
        EXPECT_GT(a.r + a.g + a.b, b.r + b.g + b.b) << "the burnt bun is the darker";
    });
}

TEST_F(LevelArtScreenshot, ALevelOfTheSecondKitchenWithTwoCustomersWaiting) {
    Play(90, 2, nullptr, [&](GameUI& ui) { CheckLevelPicture(ui); });
}

TEST_F(LevelArtScreenshot, AnActivityLevelWithTwoCustomersWaiting) {
    Play(316, 2, nullptr, [&](GameUI& ui) { CheckLevelPicture(ui); });
}

}  // namespace
