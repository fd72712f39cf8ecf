/*
 * Reads the nickname through DataLinks and the head icon through UPlayerUtils on each call,
 * keeping no copy in the object.
 */
#include "data/UserDataManager.h"

#include "data/DataLinks.h"
#include "data/PlayerPrefKey.h"
#include "framework/UPlayerUtils.h"

std::string UserDataManager::UserName() const { return DataLinks::NickName(); }
int UserDataManager::UserHead() const { return UPlayerUtils::GetInt(PlayerPrefKey::UserHeadIcon, 1); }
void UserDataManager::SetUserHead(int headStr) { UPlayerUtils::Save(PlayerPrefKey::UserHeadIcon, headStr); }
