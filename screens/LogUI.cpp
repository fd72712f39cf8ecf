/*
 * Collects errors from the engine log and draws them as reusable text rows. _Awake registers the
 * listener, OnLogMessageResv filters and stores what arrives, and CreateErrorLogInfo turns
 * errorList into rows through LineAt, at once when the panel is visible or from _OnEnable at the
 * next showing. OnDestroy removes the listener again.
 */
#include "screens/LogUI.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPanelManager.h"
#include "kit/BackKey.h"
#include "screens/DeveloperPanels.h"

void LogUI::ShowUI() {
    if (UPanelManager* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NAME);
}

void LogUI::_Awake() {
    // A refused panel returns before registering, so listenerId_ stays 0 and OnDestroy has nothing
    // to remove.
    if (DeveloperPanels::Refused(this)) return;
    SetBackKey(this, &LogUI::OnCloseUICLick);
    errorList.clear();
    txtList.clear();
    // The log holds the callback, so it captures a Ref and checks that the panel is alive before
    // calling into it.
    engine::Ref<LogUI> self = this;
    listenerId_ = engine::Debug::AddListener([self](const std::string& text, const std::string& stack, engine::LogType type) {
        if (LogUI* ui = self.get(); engine::IsAlive(ui)) ui->OnLogMessageResv(text, stack, type);
    });
    HidePanelSelf(false);
}

void LogUI::OnDestroy() {
    if (listenerId_) engine::Debug::RemoveListener(listenerId_);
    listenerId_ = 0;
}

void LogUI::_OnEnable() { CreateErrorLogInfo(); }

void LogUI::OnLogMessageResv(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    // The oldest entry goes first, which shifts every index down by one; rows are therefore
    // rewritten in full on each rebuild.
    if (errorList.size() >= kMaxErrors) errorList.erase(errorList.begin());
    errorList.push_back(stackTrace + condition);
    if (isActiveAndEnabled()) CreateErrorLogInfo();
}

engine::Text* LogUI::LineAt(size_t index) {
    if (index < txtList.size() && txtList[index]) return txtList[index].get();
    if (!errorTxt) {
        // Logged once: the line would come back through the listener on every rebuild.
        if (!templateMissingLogged_) engine::Debug::LogWarning("LogUI: 缺少日志行模板errorTxt");
        templateMissingLogged_ = true;
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(errorTxt->gameObject(), txtParentTran.get());
    if (!copy) return nullptr;
    TavroMonoUtil::ResetLocal(copy->transform());
    engine::Text* line = copy->GetComponent<engine::Text>();
    // An emptied slot is refilled in place. Appending fits the index only because
    // CreateErrorLogInfo asks for rows in rising order from 0.
    if (index < txtList.size()) txtList[index] = line;
    else txtList.emplace_back(line);
    return line;
}

void LogUI::CreateErrorLogInfo() {
    // Making a row can itself log an error, which returns here through OnLogMessageResv. The flag
    // stops that nested rebuild, while the entry stays stored in errorList.
    if (building_ || !txtParentTran) return;
    building_ = true;
    txtParentTran->gameObject()->SetActive(!errorList.empty());
    if (!errorList.empty()) {
        for (size_t i = 0; i < errorList.size(); ++i) {
            engine::Text* line = LineAt(i);
            // Leaves the loop and not the method, because building_ must be cleared below or every
            // later rebuild would be refused.
            if (!line) break;
            line->text = errorList[i];
            line->gameObject()->SetActive(true);
        }
        // With 3 entries and 5 rows, rows 3 and 4 are hidden and kept for reuse.
        for (size_t i = errorList.size(); i < txtList.size(); ++i)
            if (txtList[i]) txtList[i]->gameObject()->SetActive(false);
    }
    building_ = false;
}

void LogUI::ClearErrorInfo() {
    errorList.clear();
    CreateErrorLogInfo();
}

void LogUI::OnCloseUICLick() { HidePanelSelf(false); }

ENGINE_REGISTER(LogUI, UVisualPanel) {
    type.Field("txtParentTran", &LogUI::txtParentTran);
    type.Field("errorTxt", &LogUI::errorTxt);
    type.Method("ClearErrorInfo", &LogUI::ClearErrorInfo);
    type.Method("OnCloseUICLick", &LogUI::OnCloseUICLick);
}
