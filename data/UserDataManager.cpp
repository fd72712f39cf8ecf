#include "data/UserDataManager.h"

#include "data/PlayerPrefKey.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UPlayerUtils.h"

namespace {
ENGINE_ON_RESET(UserDataManager) { UserDataManager::nickNameSource = nullptr; }
}  // namespace

std::string UserDataManager::UserName() const { return nickNameSource ? nickNameSource() : std::string(); }
int UserDataManager::UserHead() const { return UPlayerUtils::GetInt(PlayerPrefKey::UserHeadIcon, 1); }
void UserDataManager::SetUserHead(int headStr) { UPlayerUtils::Save(PlayerPrefKey::UserHeadIcon, headStr); }
