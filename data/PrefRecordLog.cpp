/*
 * Writes an error line for a damaged record and remembers what was reported in a set that lasts
 * until the engine reset clears it.
 */
#include "data/PrefRecordLog.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace {

std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}

ENGINE_ON_RESET(PrefRecordLog) { Reported().clear(); }

}  // namespace

void PrefRecordLog::Report(std::string_view shape, std::string_view key, std::string_view text) {
    // The second member of the emplace result is false when the pair was already present. The
    // shape is not part of the pair.
    if (!Reported().emplace(std::string(key), std::string(text)).second) return;
    engine::Debug::LogError("存档数据格式错误: " + std::string(shape) + " " + std::string(key) + " \"" + std::string(text) +
                            "\"");
}
