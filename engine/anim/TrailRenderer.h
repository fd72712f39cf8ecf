#pragma once
// TrailRenderer: the recent path of its object as a list of points, for a renderer to draw.
//
// In the Motion phase, while emitting, the object's world position is added when it lies at
// least minVertexDistance from the newest point; points older than `time` seconds (game time)
// drop off the tail. Clear() empties the history (after a teleport). Width goes from startWidth
// at the head to endWidth at the tail, times widthMultiplier; colour from startColor to endColor.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Renderer.h"

namespace engine {

struct TrailPoint {
    Vector3 position;  // world space
    double time = 0;   // Time::GameTime() when added
};

class TrailRenderer : public Renderer {
public:
    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    float widthMultiplier = 1;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void Clear() { points_.clear(); }
    // Oldest first.
    const std::vector<TrailPoint>& points() const { return points_; }
    int positionCount() const { return int(points_.size()); }
    Vector3 GetPosition(int index) const;  // zero and a log line out of range
    // Width at a point of the trail: t 0 is the head (newest), 1 the tail.
    float WidthAt(float t) const { return (startWidth + (endWidth - startWidth) * Mathf::Clamp01(t)) * widthMultiplier; }

    // Drops old points and adds the current position; what the Motion phase calls.
    void Step();
    // A quad per segment between neighbouring points.
    void Draw(DrawList& list) override;
    ~TrailRenderer() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace engine
