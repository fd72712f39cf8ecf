#pragma once
// CountDownTime: a count-down of number sprites on its object's picture. SetCountDownTime(time,
// scale, OnTimeEnd) shows `time`; every second of scaled time the number drops by one and the
// next one shows; at 0 the picture's object is deactivated and OnTimeEnd runs. Showing n: local
// scale `scale` on all axes, the sprite named n ("3", "2", ... from LoadSprite/), the picture's
// object active, and a uniform scale tween to 0 over scaleTime.
#include <functional>

#include "engine/core/Component.h"

class CountDownTime : public engine::Component {
public:
    float scaleTime = 1;

    void SetCountDownTime(int time, float scale, std::function<void()> OnTimeEnd);
    int remaining() const { return time_; }

protected:
    void Update() override;

private:
    void Show(int n);

    int time_ = 0;
    float scale_ = 1;
    float secondTimer_ = 0;
    std::function<void()> onTimeEnd_;
};
