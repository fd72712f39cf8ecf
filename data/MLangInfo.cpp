/*
 * Each call looks its tip up in LocalizationManager again, so no text is kept here.
 */
#include "data/MLangInfo.h"

#include "framework/LocalizationManager.h"

std::string MLangInfo::getInvalidTip() const {
    return LocalizationManager::Instance().GetLocalizationText("SDKLanguageCDKEY");
}

std::string MLangInfo::getSensitivewordTip() const {
    return LocalizationManager::Instance().GetLocalizationText("SDKLanguageNick");
}
