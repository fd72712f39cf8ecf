#include "data/GameCommonLogicMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "data/UDataFormat.h"

#include "engine/core/Math.h"
#include "engine/services/Device.h"
#include "framework/FrameworkLinks.h"

EnumManager::SceneRate GameCommonLogicMgr::GetSceneRate() {
    // The long side over the short one: the game runs in portrait, where a 1:2 phone and a 3:4
    // tablet are the shapes these classes stand for (a width over height would never reach them).
    const float width = float(engine::Device::ScreenWidth());
    const float height = float(engine::Device::ScreenHeight());
    if (width <= 0 || height <= 0) return EnumManager::SceneRate::Normal;
    const float rate = std::max(width, height) / std::min(width, height);
    if (std::fabs(rate - 2.f) <= 0.01f) return EnumManager::SceneRate::Scene21;
    if (std::fabs(rate - 4.f / 3.f) <= 0.01f) return EnumManager::SceneRate::Scene43;
    return EnumManager::SceneRate::Normal;
}

int GameCommonLogicMgr::CalculateChapterStarNum(int chapterId) {
    long long stars = 0;  // stored values may sit at the ends of the int range
    for (const UDataLevel* level : DataManagerLevel::Instance().FindAllChapterLevel(chapterId))
        if (!level->specialLevel) stars += LevelDataSup::GetPassLevelStar(level);
    return engine::Mathf::SaturateToInt(stars);
}

int GameCommonLogicMgr::CalculateChapterAllStarNum(int chapterId) {
    int count = 0;
    for (const UDataLevel* level : DataManagerLevel::Instance().FindAllChapterLevel(chapterId))
        if (!level->specialLevel) ++count;
    return 3 * count;
}

int GameCommonLogicMgr::CalculateGameItemUseCnt(const std::vector<std::pair<int, int>>& itemUseDic) {
    if (itemUseDic.empty()) return 0;
    std::string text;
    for (const auto& [item, count] : itemUseDic) {
        std::string countText = std::to_string(count);
        text += std::to_string(item);
        if (countText.size() == 1) text += '0';
        text += countText;
    }
    int code = 0;
    return UDataFormat::TryInt(text, code) ? code : 0;
}

namespace {
// The framework's effects ask for the screen shape through its link (it may not include us).
[[maybe_unused]] const bool kLinked = [] {
    FrameworkLinks::Get().sceneRate = [] { return int32_t(GameCommonLogicMgr::GetSceneRate()); };
    return true;
}();
}  // namespace
