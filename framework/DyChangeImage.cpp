/*
 * Steps an Image through a list of sprites on a countdown. Awake decides whether there is anything
 * to show and fixes the start index; Update runs the countdown and moves the index; both draw
 * through Show, which relies on the index being in range.
 */
#include "framework/DyChangeImage.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(DyChangeImage, engine::Component) {
    type.Field("changeTime", &DyChangeImage::changeTime);
    type.Field("imageList", &DyChangeImage::imageList);
    type.Field("curChangeIndex", &DyChangeImage::curChangeIndex);
}

void DyChangeImage::Awake() {
    curImg = GetComponent<engine::Image>();
    CanChange = !imageList.empty();
    recordChangeTime = changeTime;
    if (!CanChange) return;
    // With 3 sprites an index of 7 becomes 2. The list must not be empty here, or the upper bound
    // would be -1.
    curChangeIndex = std::clamp(curChangeIndex, 0, int(imageList.size()) - 1);
    Show();
}

void DyChangeImage::Update() {
    if (!CanChange || imageList.empty()) return;
    recordChangeTime -= engine::Time::DeltaTime();
    if (recordChangeTime > 0) return;
    recordChangeTime = changeTime;
    ++curChangeIndex;
    if (curChangeIndex < 0 || curChangeIndex >= int(imageList.size())) curChangeIndex = 0;
    Show();
}

void DyChangeImage::Show() {
    if (curImg) curImg->sprite = imageList[size_t(curChangeIndex)];
}
