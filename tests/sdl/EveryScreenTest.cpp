// Every screen of the gallery (the list scripts/screens draws), at each of its shapes, passes the
// screen checks: contrast, overlap and inside; a tutorial step on screen also the tutorial's check,
// and a tap at its finger's tip presses its button. The sanitizer build takes the screens marked
// for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "ScreenChecks.h"
#include "app/gallery/Gallery.h"
#include "data/EnumManager.h"
#include "engine/testing/Input.h"
#include "engine/ui/EventSystem.h"
#include "framework/UPanelManager.h"
#include "screens/NoticeGuide.h"

namespace {

// Each pairing of a gallery screen with one of its shapes becomes a test of its own. Cases builds
// the pairs, Name turns them into test names, and the test body visits the screen and runs the
// general checks on what was drawn. If a tutorial step is showing, its parts are gathered into a
// Step for one more check, and then its button is really tapped. A case holds only a pointer to
// its screen, so the gallery's list must stay alive for the whole run.
struct Case {
    const gallery::Screen* screen;
    gallery::Shape shape;
};

// GoogleTest finds this by its name and signature and uses it to show the parameter in failure
// messages, instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.screen->name << c.shape.suffix; }

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const gallery::Screen& s : gallery::Screens()) {
#if defined(__SANITIZE_ADDRESS__)
        // Unmarked screens are left out of the list here, so in that build they do not appear as
        // tests at all, not even as skipped ones.
        if (!s.sanitizer) continue;
#endif
        for (gallery::Shape shape : s.shapes) out.push_back({&s, shape});
    }
    return out;
}

std::string Name(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.screen->name + info.param.shape.suffix;
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique.
    // "a-b" and "a.b" would both become "a_b", so two screens must differ in more than
    // punctuation.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Gives null unless the guide is showing, its panel and component exist and it has a current step,
// so callers may read guideStep's owner without further checks.
NoticeGuide* Guide() {
    if (!NoticeGuide::IsShow()) return nullptr;
    engine::GameObject* go = UPanelManager::Instance()->GetPanel(NoticeGuide::C_Name);
    NoticeGuide* guide = go ? go->GetComponent<NoticeGuide>() : nullptr;
    return guide && guide->guideStep ? guide : nullptr;
}

// Null and hidden parts are dropped, so optional parts can be passed unchecked and the result may
// be empty.
std::vector<engine::GameObject*> Shown(std::initializer_list<engine::Component*> parts) {
    std::vector<engine::GameObject*> out;
    for (engine::Component* c : parts)
        if (c && c->gameObject()->activeInHierarchy()) out.push_back(c->gameObject());
    return out;
}

class EveryScreen : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { sdltest::UseHeadlessDrivers(); }
};

TEST_P(EveryScreen, IsReadableAndUnobstructed) {
    gallery::Visit visit(*GetParam().screen, GetParam().shape);
    ASSERT_TRUE(visit.reached()) << visit.harness().log.Text();
    screencheck::Scene scene(visit.list(), visit.painter());
    // These failures do not stop the test, so one run reports the findings of all the checks.
    for (const std::string& f : screencheck::Contrast(scene)) ADD_FAILURE() << f;
    for (const std::string& f : screencheck::Overlap(scene)) ADD_FAILURE() << f;
    for (const std::string& f : screencheck::Inside(scene)) ADD_FAILURE() << f;

    NoticeGuide* guide = Guide();
    if (!guide) return;
    screencheck::Step step;
    step.text = guide->guideType == static_cast<int>(EnumManager::GuideType::TextGuide);
    step.bubble = Shown({guide->txtBgTran.get(), guide->foodParentTran.get()});
    step.lifted = Shown({guide->path1Tran.get(), guide->path2Tran.get()});
    // Unlike the lifted list, this is set even when the object is hidden.
    step.highlighted = guide->path1Tran ? guide->path1Tran->gameObject() : nullptr;
    step.button = guide->clickBtn ? guide->clickBtn->gameObject() : nullptr;
    step.tip = guide->FingerTip();
    step.finger = step.tip && guide->fingerTran ? guide->fingerTran->gameObject() : nullptr;
    for (const std::string& f : screencheck::Tutorial(scene, step)) ADD_FAILURE() << f;
    // A text step, or one without a button or a fingertip, has nothing to press.
    if (step.text || !step.button || !step.tip) return;
    // The press itself, where a player's finger follows the picture's.
    bool pressed = false;
    engine::Ref<engine::GameObject> button = step.button;
    // A hit on a child of the button, such as its label, counts too, and a later click elsewhere
    // cannot clear the result.
    const int id = engine::EventSystem::current().AddClickObserver([&](engine::GameObject* hit, engine::GameObject*) {
        pressed = pressed || (hit && button && hit->transform()->IsChildOf(button->transform()));
    });
    engine::testkit::TouchAt(*step.tip);
    // The observer captures this test's locals by reference, so it must be removed before they go
    // out of scope.
    engine::EventSystem::current().RemoveClickObserver(id);
    EXPECT_TRUE(pressed) << "a tap at the finger's tip presses " << step.button->Path();
}

// One screen alone: sdl_tests --gtest_filter='*EveryScreen*/map_shop'
INSTANTIATE_TEST_SUITE_P(Gallery, EveryScreen, testing::ValuesIn(Cases()), Name);

}  // namespace
