/*
 * Fills one row of the ranking from an AutoRankData record and its place, and registers the row's
 * references by name so the layout can set them. A reference left unset is skipped, so the rest of
 * the row still fills.
 */
#include "idle/RankItem.h"

#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "kit/UIManager.h"

void RankItem::Init(const DataClassManager::AutoRankData& rankData, int rankIndex) {
    if (mainBg) LoadSpriteManager::LoadSpriteByName(mainBg.get(), rankData.isUser ? kUserBg : kRivalBg, false);
    if (rankNum) rankNum->text = std::to_string(rankIndex);
    if (rankNick) rankNick->text = rankData.nick;
    // The sprite name is built from the number: headIcon 3 loads "head3".
    if (rankIcon) LoadSpriteManager::LoadSpriteByName(rankIcon.get(), "head" + std::to_string(rankData.headIcon), false);
    if (rank) rank->text = rankData.rank;
    if (renkBenefit) renkBenefit->text = UIManager::FormatAutoData(rankData.benefit);
}

ENGINE_REGISTER(RankItem, engine::Component) {
    type.Field("mainBg", &RankItem::mainBg);
    type.Field("rankBg", &RankItem::rankBg);
    type.Field("rankNum", &RankItem::rankNum);
    type.Field("rankIcon", &RankItem::rankIcon);
    type.Field("rankNick", &RankItem::rankNick);
    type.Field("rank", &RankItem::rank);
    type.Field("renkBenefit", &RankItem::renkBenefit);
}
