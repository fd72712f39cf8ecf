// Fills the kit's links of the rooms below: the advert room's toast and the level's popup close.
#include "ads/AdsLinks.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "level/LevelLinks.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    AdsLinks::Get().showTips = [](const std::string& key) { TipsUIManager::Instance().ShowTips(key); };
    // The level's windows close by their popup's animation; the flag is the immediate close.
    LevelLinks::Get().popupClose = [](engine::GameObject* popAnim, bool immdiate, std::function<void()> onEnd) {
        if (Popup* p = Popup::Of(popAnim)) p->Close(immdiate, std::move(onEnd));
    };
    return true;
}();
}  // namespace
