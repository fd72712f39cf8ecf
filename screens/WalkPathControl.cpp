/*
 * Turns a list of child points into the positions of a path. InitBeiSaiEr moves the object and
 * stores the result of ComputePath in pointPath, which both GetChangeDirectionPoint overloads then
 * search. Curves are sums of the points weighted with the coefficients from GetYangHui. The
 * editing methods change only pathPointList and the children, so pointPath stays as it was until
 * InitBeiSaiEr runs again.
 */
#include "screens/WalkPathControl.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/TavroLog.h"

namespace {
constexpr size_t kMinCurvePoints = 3;
}  // namespace

std::vector<int64_t> WalkPathControl::GetYangHui(int num) {
    if (num < 1) return {};
    std::vector<int64_t> row{1};
    bool saturated = false;
    for (int n = 1; n < num; ++n) {
        // The new row starts filled with 1, which is right for both ends, and the loop sets only
        // the inner values. For num = 4 the rows are 1; 1 1; 1 2 1; 1 3 3 1.
        std::vector<int64_t> next(row.size() + 1, 1);
        for (size_t k = 1; k < row.size(); ++k) {
            int64_t sum;
            // Signed overflow is undefined in C++, so the sum is checked and capped at the largest
            // value. The flag makes the error appear once and not for each capped sum.
            if (__builtin_add_overflow(row[k - 1], row[k], &sum)) {
                sum = std::numeric_limits<int64_t>::max();
                saturated = true;
            }
            next[k] = sum;
        }
        row = std::move(next);
    }
    if (saturated) TavroLog::Error("路径点过多，系数溢出:", num);
    return row;
}

std::vector<engine::Vector3> WalkPathControl::GetBeiSaiErPoint(const std::vector<engine::Vector3>& pointList,
                                                               int precision) {
    std::vector<engine::Vector3> out;
    if (pointList.empty() || precision < 1) return out;
    const int n = int(pointList.size());
    const std::vector<int64_t> c = GetYangHui(n);
    out.reserve(size_t(precision));
    for (int i = 0; i < precision; ++i) {
        // With a precision of 20 the last sample has t = 19 / 20 = 0.95, so the end point itself
        // is not among the samples.
        const double t = double(i) / double(precision);
        double x = 0, y = 0, z = 0;
        for (int j = 0; j < n; ++j) {
            // The weights of one sample add up to 1: three points at t = 0.5 get 0.25, 0.5 and
            // 0.25. At t = 0 the first point gets weight 1, since std::pow(0, 0) is 1, and the
            // others get 0.
            const double w = double(c[size_t(j)]) * std::pow(1 - t, n - 1 - j) * std::pow(t, j);
            x += w * pointList[size_t(j)].x;
            y += w * pointList[size_t(j)].y;
            z += w * pointList[size_t(j)].z;
        }
        out.push_back({float(x), float(y), float(z)});
    }
    return out;
}

// Empty references are left out, so the path can rest on fewer points than pathPointList has
// entries.
std::vector<engine::Vector3> WalkPathControl::ComputePath() const {
    std::vector<engine::Vector3> points;
    points.reserve(pathPointList.size());
    for (const auto& p : pathPointList)
        if (p) points.push_back(p->position());
    if (walkPathType == EnumManager::WalkPathType::曲线) return GetBeiSaiErPoint(points, pathPrecision);
    return points;
}

void WalkPathControl::InitBeiSaiEr(engine::Vector3 curPos) {
    // The move must come first: the points are children of this object, so their world positions,
    // read by ComputePath, move with it.
    transform()->SetLocalPosition(curPos);
    if (pathPointList.size() < kMinCurvePoints) return;
    pointPath = ComputePath();
}

// Distances are straight lines from point 0, not lengths along the path. Point 0 is at distance 0
// from itself, so a speed of 0 or less returns 0. An empty path returns 1, so compare the result
// with the path's size before using it as an index.
int WalkPathControl::GetChangeDirectionPoint(float speed) const {
    for (size_t i = 0; i < pointPath.size(); ++i)
        if (engine::Vector3::Distance(pointPath[0], pointPath[i]) >= speed) return int(i);
    return 1;
}

int WalkPathControl::GetChangeDirectionPoint(int curIndex, float speed) const {
    if (curIndex < 0 || size_t(curIndex) >= pointPath.size()) return curIndex;
    for (size_t i = size_t(curIndex); i < pointPath.size(); ++i)
        if (engine::Vector3::Distance(pointPath[size_t(curIndex)], pointPath[i]) >= speed) return int(i);
    return curIndex;
}

void WalkPathControl::AddPathPoint() {
    engine::Transform* last = pathPointList.empty() ? nullptr : pathPointList.back().get();
    const engine::Vector3 at = last ? last->localPosition() + engine::Vector3{4, 0, 0} : engine::Vector3{0, 0, 0};
    // Counted before the new child exists, hence the + 1: with two children the next one is
    // "Point3".
    const int count = transform()->childCount() + 1;
    engine::GameObject* point = engine::GameObject::Create("Point" + std::to_string(count), transform());
    point->transform()->SetLocalPosition(at);
    point->transform()->SetLocalScale({1, 1, 1});
    pathPointList.push_back(point->transform());
    TavroLog::Log("添加路径点:", count, last ? last->gameObject()->name() : std::string());
}

void WalkPathControl::RemovePatnPoint() {
    if (pathPointList.empty()) {
        TavroLog::Log("当前没有路径点无法移除");
        return;
    }
    pathPointList.pop_back();
    // Destruction waits for the end of the frame: skip children already on their way out.
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = transform()->GetChild(i)->gameObject();
        if (engine::IsAlive(child)) {
            engine::Object::Destroy(child);
            return;
        }
    }
}

ENGINE_REGISTER(WalkPathControl, engine::Component) {
    type.Field("walkPathType", &WalkPathControl::walkPathType);
    type.Field("pathPrecision", &WalkPathControl::pathPrecision);
    type.Field("pathPointList", &WalkPathControl::pathPointList);
    type.Field("isHideThisPath", &WalkPathControl::isHideThisPath);
}
