// The path component the activity's result window moves the marker along: its coefficients, its
// curve samples, its points built by hand and the turning points of a computed path.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "screens/WalkPathControl.h"

namespace {

using engine::Vector3;

// Checks the path component in two layers. The static helpers, binomial coefficients and curve
// sampling, are called directly with no scene. The rest works on a component under a parent
// object: points added as children are turned by InitBeiSaiEr into the world positions of
// pointPath, and GetChangeDirectionPoint then picks an index from that list.
TEST(WalkPathControlTest, YangHuiGivesTheBinomialRowOfOneLessThanTheCount) {
    struct Case {
        int num;
        std::vector<int64_t> row;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {1}}, Case{2, {1, 1}}, Case{3, {1, 2, 1}}, Case{4, {1, 3, 3, 1}},
                          Case{5, {1, 4, 6, 4, 1}}})
        EXPECT_EQ(WalkPathControl::GetYangHui(c.num), c.row) << c.num;
    // 40 points: the middle coefficients no longer fit 32 bits.
    const std::vector<int64_t> forty = WalkPathControl::GetYangHui(40);
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(forty[19], 68923264410);
    EXPECT_EQ(forty[20], 68923264410);
    // The row for 40 points is that of exponent 39, so its terms must add up to 2^39; this covers
    // the coefficients not compared one by one.
    int64_t sum = 0;
    for (int64_t v : forty) sum += v;
    EXPECT_EQ(sum, int64_t(1) << 39);
    // Past 67 points the middle no longer fits 64 bits either: it stays at the top, never wraps.
    const std::vector<int64_t> seventy = WalkPathControl::GetYangHui(70);
    EXPECT_EQ(seventy[35], INT64_MAX);
    for (int64_t v : seventy) EXPECT_GT(v, 0);
}

TEST(WalkPathControlTest, ACurveStartsAtTheFirstPointAndStopsShortOfTheLast) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 4, 0}, {4, 0, 2}};
    // Sample i is taken at t = i/4, so t = 1 is never reached. At t = 1/4 the weights are 9/16,
    // 6/16 and 1/16: x = 2*6/16 + 4/16 = 1, y = 4*6/16 = 1.5, z = 2/16 = 0.125.
    const std::vector<Vector3> samples = WalkPathControl::GetBeiSaiErPoint(points, 4);
    ASSERT_EQ(samples.size(), 4u);
    const Vector3 want[] = {{0, 0, 0}, {1, 1.5f, 0.125f}, {2, 2, 0.5f}, {3, 1.5f, 1.125f}};  // t = 0, 1/4, 1/2, 3/4
    for (size_t i = 0; i < 4; ++i) EXPECT_LT(Vector3::Distance(samples[i], want[i]), 1e-5f) << i;
    for (const Vector3& s : samples) EXPECT_GT(Vector3::Distance(s, points.back()), 0.5f);
    EXPECT_TRUE(WalkPathControl::GetBeiSaiErPoint(points, 0).empty());
    EXPECT_TRUE(WalkPathControl::GetBeiSaiErPoint({}, 4).empty());
}

class WalkPathObjectTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    WalkPathControl* path = nullptr;
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Root");
        // The offset makes local and world positions differ, so a path computed in the wrong space
        // fails the checks on pointPath.
        root->transform()->SetLocalPosition({100, 0, 0});
        path = engine::GameObject::Create("Path", root->transform())->AddComponent<WalkPathControl>();
    }
};

TEST_F(WalkPathObjectTest, PointsAddedByHandLineUpAndGoFromTheEnd) {
    for (int i = 0; i < 3; ++i) path->AddPathPoint();
    ASSERT_EQ(path->pathPointList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path->pathPointList[size_t(i)]->gameObject()->name(), "Point" + std::to_string(i + 1));
        EXPECT_EQ(path->pathPointList[size_t(i)]->localPosition().x, 4.f * float(i));
    }
    path->RemovePatnPoint();
    path->RemovePatnPoint();  // in the same frame: the next child, not the one already going
    h.Frame();
    ASSERT_EQ(path->transform()->childCount(), 1);
    EXPECT_EQ(path->transform()->GetChild(0)->gameObject()->name(), "Point1");
    // This takes Point1, the last one. The call after it, still in the same frame, finds no point
    // left and logs the message.
    path->RemovePatnPoint();
    path->RemovePatnPoint();
    EXPECT_TRUE(h.log.Contains("当前没有路径点无法移除"));
}

TEST_F(WalkPathObjectTest, APathNeedsThreePointsAndFollowsThePlacement) {
    path->AddPathPoint();
    path->AddPathPoint();
    // A marker value no computation here would give, to show whether the list was replaced.
    path->pointPath = {{9, 9, 9}};
    path->InitBeiSaiEr({0, 5, 0});
    EXPECT_EQ(path->transform()->localPosition().y, 5.f) << "placed even so";
    ASSERT_EQ(path->pointPath.size(), 1u) << "two points keep the path computed before";
    EXPECT_EQ(path->pointPath[0].x, 9.f);

    path->AddPathPoint();
    path->walkPathType = EnumManager::WalkPathType::直线;
    path->InitBeiSaiEr({10, 0, 0});
    // Parent 100 + placement 10 + local 0, 4 and 8.
    const std::vector<Vector3> straight{{110, 0, 0}, {114, 0, 0}, {118, 0, 0}};  // world positions
    EXPECT_EQ(path->pointPath.size(), straight.size());
    for (size_t i = 0; i < straight.size() && i < path->pointPath.size(); ++i)
        EXPECT_LT(Vector3::Distance(path->pointPath[i], straight[i]), 1e-4f) << i;

    path->walkPathType = EnumManager::WalkPathType::曲线;
    path->pathPrecision = 8;
    path->InitBeiSaiEr({10, 0, 0});
    ASSERT_EQ(path->pointPath.size(), 8u);
    EXPECT_LT(Vector3::Distance(path->pointPath[0], straight[0]), 1e-4f);
}

TEST_F(WalkPathObjectTest, TurningPointsAreTheFirstAtLeastTheStepAway) {
    path->pointPath = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {6, 0, 0}};
    struct Case {
        int from;
        float speed;
        int want;
    };
    // Distances from point 0 are 0, 1, 3 and 6, so a step of 2 gives index 2. From point 1 a step
    // of 4 skips index 2 (2 away) for index 3 (5 away). When no point is far enough, the short
    // form gives 1 and the other returns its start index, as it does for the out-of-range 7.
    for (const Case& c : {Case{-1, 2.f, 2}, Case{-1, 0.f, 0}, Case{-1, 10.f, 1}, Case{1, 2.f, 2}, Case{1, 4.f, 3},
                          Case{1, 10.f, 1}, Case{7, 1.f, 7}}) {
        // A negative start in the table selects the overload without a start index.
        const int got = c.from < 0 ? path->GetChangeDirectionPoint(c.speed) : path->GetChangeDirectionPoint(c.from, c.speed);
        EXPECT_EQ(got, c.want) << c.from << " " << c.speed;
    }
    path->pointPath.clear();
    EXPECT_EQ(path->GetChangeDirectionPoint(1.f), 1);
}

}  // namespace
