/*
 * Bundles UI references into plain structs without methods, so that a panel can hold a whole card
 * or row as one field. The structs do not check their references; the code that uses them has to
 * test for unset ones.
 */
#pragma once
// UIClassManager: plain groups of UI references that panels hold as fields (a layout fills them).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

// Enough for a Ref inside a vector; code that calls into an icon needs the full type.
class ItemIcon;

namespace UIClassManager {

using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Text;
using engine::Transform;

struct ServerGiftUI {
    Ref<GameObject> giftBg, ownObj;
};
struct PushGiftUI {
    Ref<GameObject> giftObj;
    Ref<Text> giftCurPriceUI, giftOldPriceUI, giftTitleUI;
    Ref<Image> giftCuryIcon, giftDesIcon, giftItemIcon;
};
struct AutoLevelUI {
    Ref<Text> curLevelInfo, nextLevelInfo;
    Ref<Image> levelProgress;
    Ref<Text> levelPrice;
    Ref<GameObject> leveMax;
};
struct AutoAchieveUI {
    Ref<Text> achieveLevelText, achieveBenenfitText;
    Ref<GameObject> getAchieve, notGetAchieve;
    Ref<Image> achievePorgress;
};
struct ChapterLocckDesUI {
    Ref<Text> lockDesText;
    Ref<GameObject> successBg, failBg;
};
struct ActivityLevelUI {
    Ref<Transform> levelTra;
    Ref<Image> levelIcon;
    Ref<Text> levelName;
    Ref<GameObject> levelBtn;
};
// UIManager::ShowBrithACProgress writes the stage number to progressLevelName and picks the sprite
// of progressIcon, skipping whichever is unset.
struct ActivityProgressUI {
    Ref<Image> progressIcon;
    Ref<Text> progressLevelName;
};
struct LevelProUI {
    Ref<GameObject> proUIObj;
    Ref<Image> proIcon;
    Ref<Text> proText;
    Ref<GameObject> proChoosed, proFirstChoose;
};
struct ACBirthRewardUI {
    Ref<GameObject> RewardObj, boxLight;
    Ref<Image> boxImg;
    Ref<Transform> rewardItemPar;
    std::vector<Ref<ItemIcon>> rewardIconList;
};

}  // namespace UIClassManager
