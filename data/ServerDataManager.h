#pragma once
// ServerDataManager: the server parameters the game data reads, a component of the scene that is
// found, never made (Instance is null while no scene holds one). Callers that find no instance use
// the table's value (FindLevelInitData).
//
// Level overrides ("CookStarTarget"): records joined by '|', each level$levelType$lostCondition$
// levelTarget. Until the SDK's server parameters are linked the text is empty and every field is
// the table's.
#include <string>

#include "data/EnumManager.h"
#include "data/UDataLevel.h"
#include "framework/USingletonMono.h"

class ServerDataManager : public USingletonMono<ServerDataManager> {
public:
    // The "CookStarTarget" text as the server delivered it; "" while it has none.
    std::string cookStarTarget;
    const std::string& ServerLevelData() const { return cookStarTarget; }
    // One field of a level: the field of the first record for its level number (levelType for
    // every type but failCondition and levelCondition); the table value when the text is empty,
    // no record matches, a record before the match has no readable level number, or the matching
    // record lacks the field.
    std::string GetServerLevelData(const UDataLevel* levelData, EnumManager::eServerDataType serverType) const;
    // The table value: levelType (1), lostCondition (2), levelTarget (3); "" for another type or a
    // null level.
    static std::string FindLevelInitData(const UDataLevel* levelData, EnumManager::eServerDataType serverType);
};
