#pragma once
// UPathConfig: the framework's folders, fixed at first use (a process reset lets them be taken
// again, so a test's data folder is the one used):
//   PATH_DIR_LOCAL   the app's read-only content folder (the resources root)
//   PATH_DIR_EXTERN  the app's writable data folder (engine::Files::PersistentDataPath)
//   PATH_DIR_TEMP    PATH_DIR_EXTERN + "/temp/"
#include <string>

#include "framework/UConfigType.h"

class UPathConfig {
public:
    static const std::string& PATH_DIR_LOCAL();
    static const std::string& PATH_DIR_EXTERN();
    static const std::string& PATH_DIR_TEMP();

    // PATH_DIR_EXTERN + "/XML/", "/PREFAB/", "/TEXT/", "/IMG/" by type; + "/" for anything else.
    static std::string getDirPath(UConfigType type);
};
