#include "idle/AutoRankDataManager.h"

#include "data/UDataBaseConfig.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "framework/UDataManager.h"
#include "framework/UNumberText.h"

void AutoRankDataManager::ReadLoaclName() {
    nameList.clear();
    std::optional<std::string> text = engine::Resources::LoadText(kNamePath);
    if (!text) {
        engine::Debug::LogError(std::string("随机名字文件加载失败: ") + kNamePath);
        return;
    }
    for (std::string_view line : UDataFormat::Split(*text, '\n')) {
        std::string_view name = UNumberText::Trim(line);
        if (!name.empty()) nameList.emplace_back(name);
    }
}

void AutoRankDataManager::ParseRewardData() {
    rewardData.clear();
    auto rows = UDataManager::Find<UDataBaseConfig>("", "");
    if (rows.empty()) {
        engine::Debug::LogError("基础配置数据为空");
        return;
    }
    rewardData = rows.front()->ParseAutoReward();
}
