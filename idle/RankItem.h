#pragma once
// RankItem: one row of the contest table: place, head, name, title and income per second, on the
// player's own background ("guaji62") or a rival's ("guaji51").
#include "data/DataClassManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

class RankItem : public engine::Component {
public:
    static constexpr const char* kUserBg = "guaji62";
    static constexpr const char* kRivalBg = "guaji51";

    engine::Ref<engine::Image> mainBg, rankBg, rankIcon;
    engine::Ref<engine::Text> rankNum, rankNick, rank, renkBenefit;

    // The row of rankData at place rankIndex (from 1).
    void Init(const DataClassManager::AutoRankData& rankData, int rankIndex);
};
