// A motion system's pass over its live components (StepLive), which lends its handles' storage
// from one frame to the next: what a step frees, disables or enables, and a step that runs a pass
// again, are seen as a pass with a list of its own would see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/StepLive.h"
#include "engine/core/Component.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

struct Stepped : Component {};

struct Pass {
    std::vector<Stepped*> live;
    std::vector<std::string> log;
    std::function<void(Stepped&)> during;  // runs inside a step

    void Run() {
        StepLive(live, [this](Stepped& s) {
            log.push_back(s.name());
            if (during) during(s);
        });
    }
};

Stepped* Make(Pass& pass, const std::string& name) {
    auto* s = GameObject::Create(name)->AddComponent<Stepped>();
    pass.live.push_back(s);
    return s;
}

using Log = std::vector<std::string>;

TEST(StepLive, AStepThatFreesDisablesOrEnablesOthersIsSeenFromTheNextOne) {
    testkit::Harness h;
    Pass pass;
    Make(pass, "a");
    Stepped* b = Make(pass, "b");
    Stepped* c = Make(pass, "c");
    pass.during = [&](Stepped& s) {
        if (s.name() != "a") return;
        Object::DestroyImmediate(b->gameObject());  // freed: its handle reads null
        std::erase(pass.live, b);
        c->SetEnabled(false);
        Make(pass, "d");  // enabled now: stepped from the next pass on
    };
    pass.Run();
    EXPECT_EQ(pass.log, (Log{"a"}));

    pass.during = nullptr;
    pass.log.clear();
    c->SetEnabled(true);
    pass.Run();  // the list kept from the last pass holds nothing of it
    EXPECT_EQ(pass.log, (Log{"a", "c", "d"}));
}

TEST(StepLive, AStepThatRunsThePassAgainLeavesTheOuterPassWhole) {
    testkit::Harness h;
    Pass pass;
    for (const char* name : {"a", "b", "c"}) Make(pass, name);
    // More than the outer pass holds, so that storage shared with it would have to move.
    Pass inner;
    for (int i = 0; i < 64; ++i) Make(inner, "inner");
    bool nested = false;
    pass.during = [&](Stepped& s) {
        if (s.name() != "a" || nested) return;
        nested = true;
        inner.Run();
        EXPECT_EQ(inner.log.size(), 64u);
    };
    pass.Run();
    EXPECT_EQ(pass.log, (Log{"a", "b", "c"}));
    pass.log.clear();
    pass.Run();
    EXPECT_EQ(pass.log, (Log{"a", "b", "c"}));
}

}  // namespace
