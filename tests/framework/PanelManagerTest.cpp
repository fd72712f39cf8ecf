// The panel manager: making panels from layouts, the back stack and the back key, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelProbes.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "framework/URootsLayer.h"
#include "framework/USetParticleSysIgnoreTimeScale.h"
#include "KrPaths.h"

using engine::GameObject;
using engine::LogType;
using Stack = std::vector<std::string>;

namespace {

// Drives the manager through its public calls and through simulated back presses, then checks
// which panels are shown, how often they were enabled and what mShownPanelStack holds. The last
// entry of the stack is its top, the one the back key acts on.
class PanelManagerTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/panels"};
    UPanelManager* mgr = nullptr;

    void SetUp() override {
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        // These counters are static and outlive the fixture, so without the reset a test would
        // start from the presses and closes of an earlier one.
        BackHookPanel::presses = 0;
        CloseProbePanel::closes = 0;
        GameObject* root = engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        ASSERT_NE(root, nullptr);
        mgr = root->GetComponent<UPanelManager>();
        ASSERT_NE(mgr, nullptr);
        h.Frame();  // the manager starts: roots, counters and the back-key poll
    }
    void Open(const std::string& name) { mgr->OpenPanel(name, "", true); }
    // A panel that was never made, or was destroyed, counts as not shown. activeSelf reads the
    // panel's own flag and ignores its parents.
    bool Shown(const std::string& name) {
        GameObject* go = mgr->GetPanel(name);
        return go && go->activeSelf();
    }
    // Counts for the current instance alone, so 1 after a reopen means a new object and 2 means
    // the old one was reused. The panel must exist and be a ProbePanel.
    int Enables(const std::string& name) { return mgr->GetPanel(name)->GetComponent<ProbePanel>()->enables; }
    // Returns a reference to the manager's live list, so each call sees the state at that moment.
    const Stack& StackNow() { return mgr->mShownPanelStack; }
};

TEST_F(PanelManagerTest, PanelIsMadeOnceUnderTheRootOfItsTypeStretchedAndNamed) {
    Open("PanelA");
    Open("Popup");
    GameObject* a = mgr->GetPanel("PanelA");
    GameObject* p = mgr->GetPanel("Popup");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(a->Path(), "UIScene/Canvas/_NormalRoot/PanelA");
    EXPECT_EQ(p->Path(), "UIScene/Canvas/_PopupRoot/Popup");
    auto* rt = engine::RectTransform::Of(a);
    EXPECT_EQ(rt->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rt->sizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(a->GetComponent<ProbePanel>()->panelName, "PanelA");
    // The creation hook has run exactly once by the first open.
    EXPECT_EQ(a->GetComponent<ProbePanel>()->awakes, 1);

    mgr->HidePanel("PanelA", false);
    Open("PanelA");
    // Comparing pointers shows that the reopen took the same object instead of loading the layout
    // again.
    EXPECT_EQ(mgr->GetPanel("PanelA"), a);  // kept hidden for reuse
    EXPECT_EQ(mgr->GetCurrentOpenPanel(UPanelType::弹窗界面), "Popup");
    EXPECT_EQ(mgr->GetCurrentOpenPanel(UPanelType::普通界面), "PanelA");
    EXPECT_EQ(mgr->LoadPanel("Popup")->type, UPanelType::弹窗界面);
}

TEST_F(PanelManagerTest, OpenWithoutShowMakesAHiddenInstanceOffTheStack) {
    // With the last argument false the panel is made but not activated, and since it was never
    // shown the back key must not find it.
    mgr->OpenPanel("PanelA", "", false);
    ASSERT_NE(mgr->GetPanel("PanelA"), nullptr);
    EXPECT_FALSE(Shown("PanelA"));
    EXPECT_TRUE(StackNow().empty());
}

TEST_F(PanelManagerTest, StackFollowsOpensAndHides) {
    Open("PanelA");
    Open("PanelB");
    Open("PanelA");  // already on the stack: moves to the top, not duplicated
    // The stack was PanelA, PanelB. The second open takes PanelA out of its old place and puts it
    // on top; a plain append would leave it there twice and cost an extra back press.
    EXPECT_EQ(StackNow(), (Stack{"PanelB", "PanelA"}));

    mgr->HidePanel("PanelA", false);  // returnable normal panel: stays
    EXPECT_EQ(StackNow(), (Stack{"PanelB", "PanelA"}));
    Open("PanelC");
    // Whether a hidden panel keeps its entry depends on its kind. PanelC was pushed above PanelA
    // by the open and is removed again here, which leaves the two entries below it in order.
    mgr->HidePanel("PanelC", false);  // canReturn false: goes
    Open("Popup");
    mgr->HidePanel("Popup", false);  // popup: goes
    EXPECT_EQ(StackNow(), (Stack{"PanelB", "PanelA"}));

    mgr->HidePanel("PanelB", true);  // destroyed: forgotten and off the stack
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
    EXPECT_EQ(mgr->GetPanel("PanelB"), nullptr);
    Open("PanelB");
    EXPECT_EQ(Enables("PanelB"), 1);  // a new instance
}

TEST_F(PanelManagerTest, BackOverAPopupHidesOnlyThePopup) {
    Open("PanelA");
    Open("Popup");
    engine::testkit::Back();
    EXPECT_FALSE(Shown("Popup"));
    EXPECT_TRUE(Shown("PanelA"));
    // One enable since it was made shows that closing the popup left the panel underneath alone.
    EXPECT_EQ(Enables("PanelA"), 1);  // neither hidden nor reopened
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
}

TEST_F(PanelManagerTest, BackFromANormalPanelReopensTheOneBelow) {
    Open("PanelA");
    // PanelA is hidden but returnable, so its entry stays and gives the back key something to
    // reopen.
    mgr->HidePanel("PanelA", false);
    Open("PanelB");
    EXPECT_EQ(StackNow(), (Stack{"PanelA", "PanelB"}));
    engine::testkit::Back();
    EXPECT_FALSE(Shown("PanelB"));
    EXPECT_TRUE(Shown("PanelA"));
    EXPECT_EQ(Enables("PanelA"), 2);
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
    // The orders are those of a single lift over an empty root.
    EXPECT_EQ(mgr->GetPanelRootsLayer(UPanelType::普通界面), 6);
}

TEST_F(PanelManagerTest, BackWalksDownToAnEmptyStackAndThenDoesNothing) {
    Open("PanelA");
    Open("PanelC");
    mgr->HidePanel("PanelC", false);
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
    engine::testkit::Back();
    // PanelA is the last entry. Back hides it and empties the stack although there is nothing
    // below to reopen.
    EXPECT_FALSE(Shown("PanelA"));
    EXPECT_TRUE(StackNow().empty());
    engine::testkit::Back();
    EXPECT_TRUE(StackNow().empty());
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(PanelManagerTest, SpecialBackFunctionTakesTheBackKeyEveryTime) {
    Open("PanelA");
    // BackHookPanel installs its function in its creation hook, so it is in force from the first
    // press.
    Open("Hooked");
    for (int press = 1; press <= 2; ++press) {
        engine::testkit::Back();
        // The function replaces the normal handling: the press is counted, and neither the panel
        // nor the stack changes. The second round shows that it is not used up by one press.
        EXPECT_EQ(BackHookPanel::presses, press);
        EXPECT_TRUE(Shown("Hooked"));
        EXPECT_EQ(StackNow(), (Stack{"PanelA", "Hooked"}));
    }
    mgr->SetPanelSpecialFunction("Hooked", nullptr);  // cleared: back closes it again
    engine::testkit::Back();
    EXPECT_FALSE(Shown("Hooked"));
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
}

TEST_F(PanelManagerTest, CloseEventModeOnlySendsOnCloseToTheTopPanel) {
    mgr->useOnCloseEvent = true;
    Open("CloseProbePanel");
    engine::testkit::Back();
    // The message finds its method by the name registered in PanelProbes.cpp. In this mode closing
    // is left to the panel, so it stays shown and on the stack.
    EXPECT_EQ(CloseProbePanel::closes, 1);
    EXPECT_TRUE(Shown("CloseProbePanel"));
    EXPECT_EQ(StackNow(), (Stack{"CloseProbePanel"}));

    Open("PanelA");  // handles no "OnClose": nothing happens, nothing is logged
    engine::testkit::Back();
    // Still 1: a message the top panel does not handle is not passed on to the panel below.
    EXPECT_EQ(CloseProbePanel::closes, 1);
    EXPECT_TRUE(Shown("PanelA"));
    EXPECT_EQ(StackNow(), (Stack{"CloseProbePanel", "PanelA"}));
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(PanelManagerTest, BackKeyPollCanBeSwitchedOff) {
    Open("PanelA");
    mgr->UseDefaultBackKey = false;
    engine::testkit::Back();
    EXPECT_TRUE(Shown("PanelA"));
    // Switching the poll back on shows that the press made in between was ignored, not stored:
    // PanelA closes on the next press.
    mgr->UseDefaultBackKey = true;
    engine::testkit::Back();
    EXPECT_FALSE(Shown("PanelA"));
}

TEST_F(PanelManagerTest, UnknownNameIsLoggedOnEveryTryAndOpensNothing) {
    EXPECT_EQ(mgr->LoadPanel("Nope"), nullptr);
    Open("Nope");
    EXPECT_EQ(mgr->GetPanel("Nope"), nullptr);
    EXPECT_TRUE(StackNow().empty());
    int lines = 0;
    // Adds 1 for each error with exactly this text. LoadPanel and the open account for one each,
    // so a failed load is not remembered and the next try looks for the layout again.
    for (auto& e : h.log.entries) lines += e.type == LogType::Error && e.text == "找不到预制体UIPrefabs/Nope,请检查路径或名称";
    EXPECT_EQ(lines, 2) << h.log.Text();
}

TEST_F(PanelManagerTest, LayoutWithoutPanelScriptIsLoggedOnceAndStaysUnusable) {
    Open("NoScript");
    Open("NoScript");
    EXPECT_EQ(mgr->LoadPanel("NoScript"), nullptr);
    EXPECT_EQ(mgr->GetPanel("NoScript"), nullptr);
    EXPECT_TRUE(StackNow().empty());
    // Three tries, two opens and one LoadPanel, give one line: unlike an unknown name, this
    // failure is remembered.
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "NoScript上没有面板脚本！"));
}

TEST_F(PanelManagerTest, PanelBaseOpensByClassNameAndFindsItsInstance) {
    // Asking for an instance that has not been made gives null and logs an error, but does not
    // make one.
    EXPECT_EQ(CloseProbePanel::Instance(), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "缺少实例CloseProbePanel"));
    Open("PanelA");
    auto* a = ProbePanel::Instance();
    ASSERT_NE(a, nullptr);
    // The panel name comes from the class name, so a layout called CloseProbePanel must exist. The
    // caller is hidden but not destroyed, which is why PanelA keeps its entry.
    a->ShowPanel<CloseProbePanel>(true, false);
    EXPECT_FALSE(Shown("PanelA"));
    EXPECT_TRUE(Shown("CloseProbePanel"));
    EXPECT_EQ(CloseProbePanel::Instance()->gameObject(), mgr->GetPanel("CloseProbePanel"));
    EXPECT_EQ(StackNow(), (Stack{"PanelA", "CloseProbePanel"}));
    CloseProbePanel::Instance()->HidePanelSelf(true);
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
}

TEST_F(PanelManagerTest, CleanUiPanelHidesDownToTheNamedEntry) {
    Open("PanelA");
    Open("PanelB");
    Open("Popup");
    // Works from the top: Popup and PanelB are hidden and dropped, and it stops at PanelA, which
    // stays shown.
    mgr->CleanUIPanel("PanelA");
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
    EXPECT_FALSE(Shown("PanelB"));
    EXPECT_FALSE(Shown("Popup"));
    EXPECT_TRUE(Shown("PanelA"));

    Open("PanelB");
    // No entry matches, so everything above the bottom one is dropped: PanelB goes and PanelA
    // stays.
    mgr->CleanUIPanel("Nope");  // the bottom entry always stays
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));
}

TEST_F(PanelManagerTest, TipsReachTheOneSubscribedHandler) {
    std::vector<std::string> tips;
    // No handler is set yet, so this tip is dropped and not kept for a later subscriber.
    mgr->ShowTips("lost");
    mgr->SubscribeShowTipEvent([&](const std::string& t) { tips.push_back("first " + t); });
    // Replaces the first handler, so "a" arrives once, as "second a".
    mgr->SubscribeShowTipEvent([&](const std::string& t) { tips.push_back("second " + t); });
    mgr->ShowTips("a");
    // Clears the handler although the argument is not the one subscribed, so "b" reaches nobody.
    mgr->UnsubscribeShowTipEvent(nullptr);
    mgr->ShowTips("b");
    EXPECT_EQ(tips, (std::vector<std::string>{"second a"}));
}

TEST_F(PanelManagerTest, ShownAgainAfterALanguageChangeTheTextsAreReadAgain) {
    ULanguageManager::SetLanguage(std::string("zh_Hans"));
    Open("Texted");
    h.Frame();  // the active item texts its label when it starts
    GameObject* panel = mgr->GetPanel("Texted");
    auto* title = panel->transform()->Find("Title/Label")->gameObject()->GetComponent<engine::Text>();
    auto* hidden = panel->transform()->Find("Hidden")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "你好");
    EXPECT_EQ(hidden->text, "");  // inactive: never started, and the first show re-reads nothing

    // A value no language file would supply here: if it survives a show, the texts were not read
    // again.
    title->text = "changed";
    mgr->HidePanel("Texted", false);
    Open("Texted");  // same language: nothing is read again
    EXPECT_EQ(title->text, "changed");

    mgr->HidePanel("Texted", false);
    ULanguageManager::SetLanguage(std::string("en"));
    EXPECT_EQ(title->text, "changed");  // an open or hidden panel keeps its texts until shown
    Open("Texted");
    EXPECT_EQ(title->text, "Hello");
    EXPECT_EQ(hidden->text, "Hello");  // inactive items too
    EXPECT_EQ(panel->GetComponent<ProbePanel>()->curLanguageCode, "en");
}

TEST_F(PanelManagerTest, BulkDestroyTakesOnlyTheDestroyOnLoadPanels) {
    Open("PanelA");
    Open("Transient");
    mgr->DestroyAllPanel();
    EXPECT_FALSE(Shown("PanelA"));
    EXPECT_NE(mgr->GetPanel("PanelA"), nullptr);
    EXPECT_EQ(mgr->GetPanel("Transient"), nullptr);
    // PanelA is hidden but returnable and keeps its entry, while the destroyed panel loses its
    // own.
    EXPECT_EQ(StackNow(), (Stack{"PanelA"}));

    Open("Transient");
    mgr->DestroyAndRecycleAllPanel();
    EXPECT_EQ(mgr->GetPanel("Transient"), nullptr);
    // Recycling goes further than DestroyAllPanel: the loaded layout entry is dropped as well as
    // the instance.
    EXPECT_FALSE(mgr->panelInfoMap.contains("Transient"));  // loaded again on next use
    EXPECT_TRUE(mgr->panelInfoMap.contains("PanelA"));
    h.Frame();
    Open("Transient");
    EXPECT_TRUE(Shown("Transient"));
}

TEST_F(PanelManagerTest, PanelParticlesCanRunOnUnscaledTime) {
    Open("Sparkle");
    GameObject* panel = mgr->GetPanel("Sparkle");
    ASSERT_NE(panel->GetComponent<USetParticleSysIgnoreTimeScale>(), nullptr);
    auto* fx = panel->transform()->Find("Fx")->gameObject()->GetComponent<engine::ParticleSystem>();
    h.Frame();  // the component starts and collects the systems
    engine::Time::SetTimeScale(0);
    // Read after scaled time has stopped, so any growth over the next frames can come from
    // unscaled time alone.
    float before = fx->time();
    h.Frames(8);
    EXPECT_GT(fx->time(), before);
    EXPECT_GT(fx->particleCount(), 0);
}

// Uses the harness without a fixture path, so it checks the layout the game ships and not a test
// copy. A renamed root or a lost component in that layout fails here.
class ShippedRootLayoutTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;  // the game's resources
};

TEST_F(ShippedRootLayoutTest, RootLayoutCarriesTheManagerAndTheRootMarkers) {
    GameObject* root = engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    ASSERT_NE(root, nullptr);
    auto* mgr = root->GetComponent<UPanelManager>();
    ASSERT_NE(mgr, nullptr);
    // Called directly because no frame is run to start the manager. It must succeed before
    // normalParent and popupParent are used.
    ASSERT_TRUE(mgr->Init());
    EXPECT_EQ(mgr->normalParent->gameObject()->Path(), "UIScene/Canvas/_NormalRoot");
    EXPECT_EQ(mgr->popupParent->gameObject()->Path(), "UIScene/Canvas/_PopupRoot");
    EXPECT_NE(GameObject::Find("UIScene/Canvas/_TipRoot"), nullptr);
    EXPECT_EQ(mgr->GetPanelRootsLayer(UPanelType::普通界面), 0);
    // The gap of 10000 keeps popups above normal panels for as long as the normal counter stays
    // below it.
    EXPECT_EQ(mgr->GetPanelRootsLayer(UPanelType::弹窗界面), 10000);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

}  // namespace
