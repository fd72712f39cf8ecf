/*
 * Looks up texts by key and fills in their arguments. The templates in the header pack the
 * arguments into a vector and call the two Args methods, which share Fill for formatting.
 */
#include "framework/LocalizationManager.h"

#include "engine/core/Log.h"
#include "framework/TavroLog.h"
#include "framework/ULanguageManager.h"

std::string LocalizationManager::Fill(const std::string& localId, const std::string& format,
                                      const std::vector<UFormatArg>& paramVal) {
    // Returns before the formatter, which would otherwise interpret the braces.
    if (paramVal.empty()) return format;
    std::string out, error;
    // "{0}/{1}" with 3 and 5 gives "3/5".
    if (!UStringFormat::Format(format, paramVal, out, &error)) {
        engine::Debug::LogError("本地化文本格式错误:" + localId + " \"" + format + "\": " + error);
        return format;
    }
    return out;
}

std::string LocalizationManager::GetLocalizationTextArgs(const std::string& localId, const std::vector<UFormatArg>& paramVal) {
    std::string format = ULanguageManager::GetString(localId);
    if (format.empty()) {
        TavroLog::Error("本地化查找不到数据:" + localId);
        return "";
    }
    return Fill(localId, format, paramVal);
}

void LocalizationManager::SetTextLocalizationArgs(engine::Text* txt, const std::string& localId,
                                                  const std::vector<UFormatArg>& paramVal) {
    if (!engine::IsAlive(txt)) {
        TavroLog::Error("Text为空，无法赋值！");
        return;
    }
    // Looked up here instead of through GetLocalizationTextArgs, whose "" for a missing text would
    // blank the label.
    std::string format = ULanguageManager::GetString(localId);
    if (format.empty()) {
        TavroLog::Error("本地化查找不到数据:" + localId);
        return;
    }
    txt->text = Fill(localId, format, paramVal);
}
