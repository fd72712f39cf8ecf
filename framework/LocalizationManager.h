#pragma once
// LocalizationManager: the game's text facade over the language table (ULanguageManager).
//
// GetLocalizationText(id, args...) fetches the table text of id and, when arguments are given,
// fills its numbered placeholders (composite formatting, UStringFormat: "{0}", "{1:F1}", "{{").
// Without arguments the text comes back unchanged, braces included. An empty table text counts as
// missing here (although the table itself has the key): the facade logs "本地化查找不到数据:" + id
// through the developer log (TavroLog) and gives "". A malformed text gives the text unformatted
// and one engine error line. Nothing throws.
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "framework/TavroInstanceEasy.h"
#include "framework/UStringFormat.h"

class LocalizationManager : public TavroInstanceEasy<LocalizationManager> {
public:
    template <class... Args>
    std::string GetLocalizationText(const std::string& localId, const Args&... paramVal) {
        return GetLocalizationTextArgs(localId, {UFormatArg(paramVal)...});
    }
    // Sets txt's text to the (formatted) table text of localId. A null label logs
    // "Text为空，无法赋值！"; a missing or empty text logs and leaves the label as it was.
    template <class... Args>
    void SetTextLocalization(engine::Text* txt, const std::string& localId, const Args&... paramVal) {
        SetTextLocalizationArgs(txt, localId, {UFormatArg(paramVal)...});
    }

    std::string GetLocalizationTextArgs(const std::string& localId, const std::vector<UFormatArg>& paramVal);
    void SetTextLocalizationArgs(engine::Text* txt, const std::string& localId, const std::vector<UFormatArg>& paramVal);

private:
    static std::string Fill(const std::string& localId, const std::string& format, const std::vector<UFormatArg>& paramVal);
};
