/*
 * Draws a snapshot of the contest table and counts down to its end. Waking builds the rows and
 * gathers the icons; each enabling copies the ranking, finds the player's place and restarts the
 * countdown, so the order of the rows is fixed while the window stays open. curRankIndex, set by
 * UpdateUI, then serves both the jump to the player's row and the place that is settled. When the
 * time runs out, control passes from Update through RankTimeEnd to the result window.
 */
#include "idle/AutoRankWindows.h"

#include <algorithm>

#include "data/DataManagerTime.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataItem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LocalizationManager.h"
#include "framework/UDataManager.h"
#include "idle/AutoPopAnim.h"
#include "idle/AutoRankDataManager.h"
#include "idle/AutoRankSettWindows.h"
#include "idle/RankItem.h"
#include "kit/BackKey.h"
#include "kit/ItemIcon.h"
#include "kit/UIManager.h"

namespace {

// Holds the window that woke last, and is empty before that. A hidden window stays in it, which is
// why Shown also tests for alive and active.
engine::Ref<AutoRankWindows>& Kept() {
    static engine::Ref<AutoRankWindows> window;
    return window;
}

}  // namespace

AutoRankWindows* AutoRankWindows::Shown() {
    AutoRankWindows* window = Kept().get();
    return window && engine::IsAlive(window) && window->isActiveAndEnabled() ? window : nullptr;
}

void AutoRankWindows::_Awake() {
    Kept() = this;
    SetBackKey(this, &AutoRankWindows::ClickClose);
    InitUI();
}

// The rows and the tiers' icons are made once, with the window.
void AutoRankWindows::InitUI() {
    rewardDataList = AutoRankDataManager::Instance().GetRankRewardList();
    curRankItemUIList.clear();
    if (rankChild && rankPar) {
        rankChild->gameObject()->SetActive(false);
        UIManager::Instance()->CreatPackage(rankChild.get(), rankPar.get(), kRowCount, 1,
                                            [this](int index, engine::Transform* child) { CreatRankCall(index, child); });
    } else {
        engine::Debug::LogError("AutoRankWindows: 缺少排行榜的行模板或其父节点");
    }
    rewardItemList.clear();
    for (const auto& holder : rewardUIPar) {
        std::vector<engine::Ref<ItemIcon>> icons;
        if (holder)
            for (int i = 0; i < holder->childCount(); ++i)
                if (auto* icon = holder->GetChild(i)->gameObject()->GetComponent<ItemIcon>()) icons.push_back(icon);
        // An entry is added even for a missing holder, so the position here stays the tier number;
        // within it, children without an ItemIcon take no place.
        rewardItemList.push_back(std::move(icons));
    }
}

void AutoRankWindows::CreatRankCall(int index, engine::Transform* child) {
    child->gameObject()->SetName(std::to_string(index));
    child->gameObject()->SetActive(true);
    RankItem* item = child->gameObject()->GetComponent<RankItem>();
    if (!item) engine::Debug::LogError("AutoRankWindows: 行模板上没有RankItem");
    // A row without a RankItem is stored as null, so positions in this list and in the table keep
    // matching; UpdateUI skips it.
    curRankItemUIList.push_back(item);
}

void AutoRankWindows::_OnEnable() {
    AutoRankDataManager& data = AutoRankDataManager::Instance();
    // Copied because the returned reference lasts only until the next call, and so that the place
    // settled later is the one on show.
    curRankDataList = data.GetRankDataList();
    endTime = float(data.GetEndSeconds());
    // The count starts one second in and the first text already subtracts it: 100 seconds left
    // show as 99, and 1 or less as 0.
    reduceTime = 1;
    // With the end already passed, or none stored, the countdown stays off and this window does
    // not settle the season.
    isCanDown = endTime > 0;
    if (settlementTimeUI)
        settlementTimeUI->text = LocalizationManager::Instance().GetLocalizationText(
            "AutoRankSettlement", DataManagerTime::Instance().ForMatTime(std::max(0.f, endTime - reduceTime)));
    UpdateUI();
    if (rewardMask) rewardMask->SetActive(false);
    if (rewardObj) rewardObj->SetLocalPosition({kRewardClosedX, rewardObj->localPosition().y, 0});
    isRewardMoving = false;
    AutoPopAnim(this);
}

void AutoRankWindows::UpdateUI() {
    curRankIndex = 0;
    for (size_t i = 0; i < curRankDataList.size(); ++i)
        if (curRankDataList[i].isUser) curRankIndex = int(i);
    for (size_t i = 0; i < curRankItemUIList.size(); ++i) {
        RankItem* item = curRankItemUIList[i].get();
        if (!item) continue;
        item->gameObject()->SetActive(i < curRankDataList.size());
        if (i < curRankDataList.size()) item->Init(curRankDataList[i], int(i) + 1);
    }
    for (size_t t = 0; t < rewardItemList.size(); ++t) {
        const std::vector<ACBirthRewadData>* tier = t < rewardDataList.size() ? &rewardDataList[t] : nullptr;
        for (size_t j = 0; j < rewardItemList[t].size(); ++j) {
            ItemIcon* icon = rewardItemList[t][j].get();
            if (!icon) continue;
            const bool used = tier && j < tier->size();
            icon->gameObject()->SetActive(used);
            if (used) icon->FlushItemIcon(UDataManager::GetValueById<UDataItem>((*tier)[j].acRewardID), (*tier)[j].acRewardCount);
        }
    }
}

void AutoRankWindows::Update() {
    if (!isCanDown) return;
    reduceTime += engine::Time::DeltaTime();
    DataManagerTime::Instance().CutTime(
        endTime, reduceTime, true,
        [this](float, const std::string& text) {
            if (settlementTimeUI)
                settlementTimeUI->text = LocalizationManager::Instance().GetLocalizationText("AutoRankSettlement", text);
        },
        [this] { RankTimeEnd(); });
}

// The season ends while the table is shown: the result for the place the table shows.
void AutoRankWindows::RankTimeEnd() {
    // Cleared first so that Update cannot come here again and pay twice.
    isCanDown = false;
    const int rank = curRankIndex + 1;
    HidePanelSelf(false);
    AutoRankSettWindows::Show(rank);
}

void AutoRankWindows::ClickClose() { HidePanelSelf(false); }

void AutoRankWindows::ClickRewad() {
    if (!rewardObj) return;
    if (rewardMask) rewardMask->SetActive(true);
    // The slide killed below may be the closing one, whose completion would have cleared this
    // flag; left set, it would make the next close do nothing.
    isRewardMoving = false;
    engine::Tweens::Kill(rewardObj.get());
    engine::Tweens::DoLocalMoveX(rewardObj.get(), kRewardOpenX, kSlideSeconds).SetEase(engine::Ease::InOutBack);
}

void AutoRankWindows::CliclkCloseReward() {
    // Further taps during the closing slide are ignored, and the mask stays up until it ends. The
    // window may be gone by then, so the callback checks that it is alive.
    if (isRewardMoving || !rewardObj) return;
    isRewardMoving = true;
    engine::Tweens::Kill(rewardObj.get());
    engine::Ref<AutoRankWindows> self = this;
    engine::Tweens::DoLocalMoveX(rewardObj.get(), kRewardClosedX, kSlideSeconds).SetEase(engine::Ease::InOutBack).OnComplete([self] {
        AutoRankWindows* window = self.get();
        if (!engine::IsAlive(window)) return;
        window->isRewardMoving = false;
        if (window->rewardMask) window->rewardMask->SetActive(false);
    });
}

void AutoRankWindows::ClickMyRank() {
    if (!rankPar) return;
    engine::Tweens::Kill(rankPar.get());
    // Rank 11 has index 10, which gives 10 × 125 − 2940.785 = −1690.785.
    engine::Tweens::DoLocalMoveY(rankPar.get(), float(curRankIndex) * kRowPitch + kMyRankBaseY, kSlideSeconds);
}

ENGINE_REGISTER(AutoRankWindows, UVisualPanel) {
    type.Field("rankPar", &AutoRankWindows::rankPar);
    type.Field("rankChild", &AutoRankWindows::rankChild);
    type.Field("settlementTimeUI", &AutoRankWindows::settlementTimeUI);
    type.Field("rewardObj", &AutoRankWindows::rewardObj);
    type.Field("rewardMask", &AutoRankWindows::rewardMask);
    type.Field("rewardUIPar", &AutoRankWindows::rewardUIPar);
    type.Method("ClickClose", &AutoRankWindows::ClickClose);
    type.Method("ClickRewad", &AutoRankWindows::ClickRewad);
    type.Method("CliclkCloseReward", &AutoRankWindows::CliclkCloseReward);
    type.Method("ClickMyRank", &AutoRankWindows::ClickMyRank);
}
