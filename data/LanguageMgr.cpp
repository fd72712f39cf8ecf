/*
 * Awake marks the object to survive scene changes, puts the component into the slot behind
 * Instance(), then has SetLang choose the language. SetLang turns the device's language into a
 * code and looks for that code's table before applying it. The slot is emptied when the component
 * is destroyed or the reset hook runs.
 */
#include "data/LanguageMgr.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Resources.h"
#include "framework/ULanguageManager.h"
#include "framework/ULanguageUtil.h"

ENGINE_REGISTER(LanguageMgr, engine::Component) {}

namespace {

engine::Ref<LanguageMgr>& Live() {
    static engine::Ref<LanguageMgr> live;
    return live;
}

ENGINE_ON_RESET(LanguageMgr) { Live().Reset(); }

}  // namespace

LanguageMgr* LanguageMgr::Instance() { return Live().get(); }

void LanguageMgr::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Live() = this;
    SetLang();
}

void LanguageMgr::OnDestroy() {
    // A later Awake overwrites the slot, so an older component destroyed afterwards must leave the
    // newer one in place.
    if (Live().get() == this) Live().Reset();
}

void LanguageMgr::SetLang() {
    // This program never runs as the Windows editor, so the device's language decides.
    engine::SystemLanguage language = engine::Device::SystemLanguage();
    engine::Debug::Log(std::string("正式平台") + engine::SystemLanguageName(language));
    std::string code = ULanguageUtil::SystemLanguageToCode(language);
    if (!engine::Resources::Exists(std::string(ULanguageManager::configPath) + code)) {
        engine::Debug::Log("不存在多语言配置文件设置配置默认英语");
        ULanguageManager::SetLanguage(engine::SystemLanguage::English);
        return;
    }
    engine::Debug::Log("存在多语言配置文件设置配置文件语言");
    ULanguageManager::SetLanguage(code);
}
