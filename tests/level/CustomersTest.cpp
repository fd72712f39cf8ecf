// Customers on a level panel: arrivals, lost turns and reused seats, patience and anger, leaving,
// the models' pool, faces and animations; the patience rules of endless levels and broken rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "level/LevelNPCMgr.h"
#include "level/npc/FaceEmojiNames.h"
#include "level/npc/NpcModelMgr.h"
#include "LevelFixture.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 64;

struct Change {
    int seat = 0;
    NPCState state = NPCState::NONE;
    double at = 0;  // seconds of play
    std::string face, animation;
    float scaleX = 1;
    GameObject* model = nullptr;
    bool shown = false;  // the model drawn then
};

class CustomersTest : public levelkit::LevelFixture {
protected:
    std::vector<Change> changes;
    std::vector<NPCState> last;

    // Records every state change of every seat, with the model's face and animation then.
    void Watch() {
        auto& seats = ui->npcMgr->GetAllNpcVO();
        last.resize(seats.size(), NPCState::NONE);
        for (size_t i = 0; i < seats.size(); ++i) {
            NPCVO& seat = *seats[i];
            if (seat.state == last[i]) continue;
            last[i] = seat.state;
            Change c;
            c.seat = int(i);
            c.state = seat.state;
            c.at = Play();
            if (seat.modelVO && seat.modelVO->modelObj()) {
                c.model = seat.modelVO->modelObj();
                c.scaleX = c.model->transform()->localScale().x;
                c.shown = c.model->activeInHierarchy();
                if (auto* anim = c.model->GetComponentInChildren<engine::SkeletonAnimation>()) {
                    c.face = anim->skeleton().GetAttachment(FaceEmojiNames::kSlot);
                    c.animation = anim->animationName();
                }
            }
            changes.push_back(c);
        }
    }
    std::vector<Change> Of(NPCState state) const {
        std::vector<Change> out;
        for (const Change& c : changes)
            if (c.state == state) out.push_back(c);
        return out;
    }
};

TEST_F(CustomersTest, UnservedCustomersComeWaitTurnAngryAndLeave) {
    Kinds({8001, 8002, 8003, 8004, 8005}, 20, 8);
    row->levelType = "1_6;1_6;1_6";
    row->waveTime = 2;
    row->interValTime = 0;
    Start();
    ui->isInLevelUp = true;  // holds the result test: the last customer walks out all the way
    LevelNPCMgr& npc = *ui->npcMgr;
    ASSERT_EQ(npc.GetAllNpcVO().size(), 4u);
    EXPECT_EQ(ui->npcNumTxt->text, "6");

    std::vector<std::string> shownAtArrival;
    size_t arrivals = 0;
    auto watch = [&] {
        Watch();
        if (Of(NPCState::WAIT).size() > arrivals) {
            arrivals = Of(NPCState::WAIT).size();
            shownAtArrival.push_back(ui->npcNumTxt->text);
        }
    };
    PlayUntil(29.9, watch);
    EXPECT_EQ(npc.TotleNpcNum(), 4);  // every turn from 10 to 28 s found the seats full
    PlayUntil(32 + 3 + 21.78 + 3 + 0.5, watch);

    auto enters = Of(NPCState::ENTER);
    ASSERT_EQ(enters.size(), 6u);
    const double comes[] = {2, 4, 6, 8, 30, 32};
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(enters[k].at, comes[k], kFrame + 1e-6) << "customer " << k + 1;
    // The fifth and sixth take the seats the first and second freed.
    EXPECT_EQ(enters[4].seat, enters[0].seat);
    EXPECT_EQ(enters[5].seat, enters[1].seat);

    // Per customer: arrival 3 s after coming, angry 13.2 s and gone angry 21.78 s after arriving.
    auto waits = Of(NPCState::WAIT), angry = Of(NPCState::AngerWait), leaves = Of(NPCState::AngerLeave);
    ASSERT_EQ(waits.size(), 6u);
    ASSERT_EQ(angry.size(), 6u);
    ASSERT_EQ(leaves.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("customer " + std::to_string(k + 1));
        const double arrived = enters[k].at + 3;
        EXPECT_NEAR(waits[k].at, arrived, kFrame + 1e-6);
        EXPECT_NEAR(angry[k].at - arrived, 13.2, kFrame + 1e-4);
        EXPECT_NEAR(leaves[k].at - arrived, 21.78, kFrame + 1e-4);
    }
    EXPECT_EQ(npc.npcAngerNum, 6);
    EXPECT_EQ(npc.npcLeaveNum, 6);
    EXPECT_EQ(npc.leaveNpcCnt, 6);
    EXPECT_EQ(shownAtArrival, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));

    // Faces and animations follow the states; a model walks out mirrored and comes back unmirrored.
    for (const Change& c : changes) {
        SCOPED_TRACE("seat " + std::to_string(c.seat) + " state " + std::to_string(int(c.state)));
        switch (c.state) {
            case NPCState::ENTER:
                EXPECT_EQ(c.face, FaceEmojiNames::Normal);
                EXPECT_EQ(c.animation, "walk");
                EXPECT_EQ(c.scaleX, 1);
                EXPECT_TRUE(c.shown);
                break;
            case NPCState::WAIT:
                EXPECT_EQ(c.face, FaceEmojiNames::Normal);
                EXPECT_EQ(c.animation, "stand");
                break;
            case NPCState::AngerWait: EXPECT_EQ(c.face, FaceEmojiNames::UnHappy); break;
            case NPCState::AngerLeave:
                EXPECT_EQ(c.face, FaceEmojiNames::Anger);
                EXPECT_EQ(c.animation, "walk");
                break;
            default: break;
        }
    }
    // One model per kind, made once: a later customer of a kind gets the same object back; between
    // customers it waits in the pool, out of sight.
    std::map<std::string, GameObject*> made;
    int reused = 0;
    for (const Change& c : enters) {
        ASSERT_NE(c.model, nullptr);
        auto [it, fresh] = made.emplace(c.model->name(), c.model);
        EXPECT_EQ(it->second, c.model) << c.model->name();
        reused += fresh ? 0 : 1;
    }
    EXPECT_GT(reused, 0);
    engine::Transform* pool = NpcModelMgr::Instance().NpcParent();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->childCount(), int(made.size()));
    for (const auto& child : pool->gameObject()->children()) {
        EXPECT_EQ(child->transform()->localScale().x, 1);
        EXPECT_FALSE(child->activeInHierarchy()) << child->name() << " stands in the room with no customer";
    }
}

}  // namespace
