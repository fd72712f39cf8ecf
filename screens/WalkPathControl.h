#pragma once
// WalkPathControl: a path made of child points ("Point1", "Point2", ...), sampled as a Bezier
// curve through their world positions or used as straight segments. The activity's result window
// moves the player's marker along pointPath.
//
// InitBeiSaiEr places the component and recomputes pointPath; with fewer than three points it
// keeps the path computed before (empty at first). A curve's samples start at the first point and
// stop one step short of the last (t = i / precision for i below precision).
//
// AddPathPoint and RemovePatnPoint build the path by hand (there is no layout editor: they are
// plain operations a tool or a test calls); isHideThisPath is kept as a layout value.
#include <cstdint>
#include <vector>

#include "data/EnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class WalkPathControl : public engine::Component {
public:
    EnumManager::WalkPathType walkPathType = EnumManager::WalkPathType::曲线;
    int pathPrecision = 20;                              // number of curve samples
    std::vector<engine::Ref<engine::Transform>> pathPointList;  // the path's points, children of this object
    bool isHideThisPath = false;
    std::vector<engine::Vector3> pointPath;              // the path last computed (world positions)

    // Moves this object to the local position curPos and recomputes pointPath.
    void InitBeiSaiEr(engine::Vector3 curPos);
    // precision samples of the Bezier curve of the points: sample i at t = i / precision. No
    // points or a precision below 1 give none.
    static std::vector<engine::Vector3> GetBeiSaiErPoint(const std::vector<engine::Vector3>& pointList, int precision);
    // The binomial coefficients C(num − 1, k), k = 0..num − 1 (1, 2, 1 for 3), by repeated
    // pairwise sums; none for num below 1. 64-bit: exact up to 67 points, saturating above.
    static std::vector<int64_t> GetYangHui(int num);
    // The first index of pointPath whose point lies at least speed away from point 0; 1 when none.
    int GetChangeDirectionPoint(float speed) const;
    // The first index from curIndex on whose point lies at least speed away from point curIndex;
    // curIndex when none (or curIndex is not an index of pointPath).
    int GetChangeDirectionPoint(int curIndex, float speed) const;

    // A new child "Point" + the new child count at the last point's local position + (4, 0, 0)
    // (the origin for the first), appended to pathPointList.
    void AddPathPoint();
    // Drops the last point from pathPointList and destroys the last child; logs when there is none.
    void RemovePatnPoint();

private:
    std::vector<engine::Vector3> ComputePath() const;
};
