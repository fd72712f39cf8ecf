// Fills level play's advert link (level/LevelLinks.h) from a static initialiser, so every program
// linking the advert room asks for level adverts through SDKManager.
#include "ads/SDKManager.h"
#include "level/LevelLinks.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Get().playADV = [](EnumManager::VideoType videoPos, std::function<void()> onWatchSuccess,
                                   std::function<void()> failCall) {
        SDKManager::Instance().PlayADV(videoPos, std::move(onWatchSuccess), std::move(failCall));
    };
    return true;
}();
}  // namespace
