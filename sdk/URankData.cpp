/*
 * Writes a rank line's names, rank and score to the engine log as one message, without mySelf.
 */
#include "sdk/URankData.h"

#include "engine/core/Log.h"

void URankUser::LogShow() const {
    engine::Debug::Log("nickName:" + nickName + " userId:" + userId + " rank:" + std::to_string(rank) +
                       " score:" + score);
}
