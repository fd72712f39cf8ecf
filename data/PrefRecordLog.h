#pragma once
// PrefRecordLog: the one error line of a stored record that does not read. A record is reported
// once per key and text for the run, so a damaged value read every frame (a countdown) logs once,
// and a repaired or rewritten value is reported afresh if it breaks again.
#include <string_view>

class PrefRecordLog {
public:
    // Logs "存档数据格式错误: <shape> <key> \"<text>\"" unless this key already reported this text.
    static void Report(std::string_view shape, std::string_view key, std::string_view text);
};
