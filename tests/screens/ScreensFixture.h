#pragma once
// The game booted from scene 0 as the executable boots it, in a harness: the boot panel, the
// kept controller and timer, then the title screen; a stored state can be set before the boot.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/DateTime.h"
#include "engine/services/WallClock.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "screens/LoginUI.h"

namespace screenskit {

constexpr const char* kNormal = "UIScene/Canvas/_NormalRoot/";
constexpr const char* kPopups = "UIScene/Canvas/_PopupRoot/";

inline bool Shown(const std::string& path) {
    engine::GameObject* go = engine::testkit::FindByPath(path);
    return go && go->activeInHierarchy();
}

class ScreensFixture : public ::testing::Test {
protected:
    engine::testkit::Harness h;

    static engine::DateTime At(int y, int mo, int d, int hh = 12, int mi = 0, int s = 0) {
        return engine::DateTime(y, mo, d, hh, mi, s);
    }
    static std::string Ticks(const engine::DateTime& t) { return std::to_string(t.Ticks()); }

    void Seconds(double s) { h.Frames(int(s * 64 + 0.5)); }

    // Loads the boot scene and steps until the title screen is up and the boot panel gone.
    void Boot(int maxFrames = 64 * 10) {
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "LoginUI") &&
                                        !engine::testkit::FindByPath(std::string(kNormal) + "LoadingGameUI"); },
                            maxFrames))
            << h.log.Text();
    }
};

}  // namespace screenskit
