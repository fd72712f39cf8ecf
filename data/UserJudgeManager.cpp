/*
 * Keeps one stored score and moves it by events, ignoring them once the player is marked as
 * paying. InitUser supplies the seed and the video threshold; until it runs the threshold is 0, so
 * no stored score falls below it and IsVideoUser is false.
 */
#include "data/UserJudgeManager.h"

#include <algorithm>

#include "data/PlayerPrefKey.h"
#include "engine/services/Random.h"
#include "framework/UPlayerUtils.h"

using FixBouncePos = EnumManager::FixBouncePos;

float UserJudgeManager::BounceAbility() const { return UPlayerUtils::GetFloat(PlayerPrefKey::UserBounceAbility, 0); }

bool UserJudgeManager::IsVideoUser() const { return BounceAbility() < VideoUserScore && !isPayUser; }

void UserJudgeManager::InitUser(bool payUser, int baseScore, int videoUserScore) {
    isPayUser = payUser;
    if (payUser) return;
    // 基础分数 has no delta of its own, so a baseScore of 0 adds nothing and the floor stores 1 for a
    // new player.
    CalculateAbility(FixBouncePos::基础分数, static_cast<float>(baseScore));
    VideoUserScore = videoUserScore;
}

int UserJudgeManager::GetFixScore(FixBouncePos fixPos) {
    switch (fixPos) {
        case FixBouncePos::主动点击广告按钮: return 1;
        case FixBouncePos::成功观看广告: return 1;
        case FixBouncePos::主动关闭广告: return -2;
        case FixBouncePos::主动点击计费按钮: return 2;
        case FixBouncePos::成功付费: return 5;
        case FixBouncePos::成功第一次礼包付费: return 10;
        case FixBouncePos::关闭第一次礼包付费: return -10;
        case FixBouncePos::主动关闭礼包弹窗: return -4;
        case FixBouncePos::第一次购买需求性弹窗: return 15;
        case FixBouncePos::第一次取消需求性弹窗: return -15;
        case FixBouncePos::用户登陆: return 1;
        case FixBouncePos::连续登陆: return 1;
        default: return 0;
    }
}

void UserJudgeManager::CalculateAbility(FixBouncePos fixPos, float baseScore) {
    if (isPayUser) return;
    float score = BounceAbility();
    // The login streak is worth its stored day count, held to 0..4: day 3 adds 3 and day 9 adds 4.
    float delta = fixPos == FixBouncePos::连续登陆
                      ? static_cast<float>(std::clamp(UPlayerUtils::GetInt(PlayerPrefKey::RecordLoginDay, 0), 0, 4))
                      : static_cast<float>(GetFixScore(fixPos));
    if (baseScore == 0)
        score += delta;
    else if (score == 0)
        score = baseScore;
    if (score > MaxSecore) score = MaxSecore;
    // The floor is 1 because 0 means not yet seeded: a score of 3 after a -10 event becomes 1, and
    // a later InitUser cannot seed it again.
    if (score <= 0) score = 1;
    UPlayerUtils::Save(PlayerPrefKey::UserBounceAbility, score);
}

bool UserJudgeManager::IsVideoShow() const {
    // Drawn before the other conditions are tested, so each call uses up a random number whatever
    // the answer.
    int draw = engine::Random::Range(0, 100);
    return BounceAbility() < VideoUserScore && !isPayUser && draw < 50;
}

void UserJudgeManager::TestCalculateAbility(float score) {
    // A result above MaxSecore lasts until the next CalculateAbility for a non-paying player,
    // which caps it again.
    float next = std::clamp(BounceAbility() + score, 1.0f, 100.0f);
    UPlayerUtils::Save(PlayerPrefKey::UserBounceAbility, next);
}
