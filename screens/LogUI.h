#pragma once
// LogUI: the on-screen list of the errors and exceptions of the engine log, a developer aid
// (opened by LogCheck's gesture, only in a developer build).
//
// Its first opening only makes the collector: on creation the panel hides itself at once (kept,
// not destroyed), starts listening to the engine log and empties both lists; every later
// ShowUI shows it. Errors and exceptions are kept, as the stack trace followed by the message;
// warnings, asserts and ordinary lines are not. The list keeps the latest kMaxErrors entries.
// While the panel is shown each new entry rebuilds the lines at once; hidden, it keeps
// collecting for the next showing.
//
// Lines: entry i is shown by txtList[i], made from the template errorTxt under txtParentTran the
// first time it is needed and reused after; surplus lines are hidden, and an empty list hides
// txtParentTran. Entries logged while the lines are being rebuilt appear at the next rebuild.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class LogUI : public UPanelBase<LogUI> {
public:
    static constexpr const char* C_NAME = "LogUI";
    static constexpr size_t kMaxErrors = 500;

    engine::Ref<engine::Transform> txtParentTran;
    engine::Ref<engine::Text> errorTxt;
    std::vector<std::string> errorList;
    std::vector<engine::Ref<engine::Text>> txtList;

    // Opens the panel "LogUI" (the first time: makes the hidden collector).
    static void ShowUI();

    void OnLogMessageResv(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void CreateErrorLogInfo();
    void ClearErrorInfo();
    void OnCloseUICLick();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void OnDestroy() override;

private:
    engine::Text* LineAt(size_t index);

    int listenerId_ = 0;
    bool building_ = false;
    bool templateMissingLogged_ = false;
};
