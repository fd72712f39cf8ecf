#pragma once
// MLangInfo: the game's tip texts for the publisher SDK's own messages. The redeem-code and
// nickname refusals come from the language table ("SDKLanguageCDKEY", "SDKLanguageNick"); the
// other texts are the SDK's Chinese defaults.
#include "framework/ULanguageInf.h"

class MLangInfo : public ULanguageInf {
public:
    std::string getInvalidTip() const override;
    std::string getSensitivewordTip() const override;
};
