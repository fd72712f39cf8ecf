/*
 * Opens the Java log class for Log_GP and derives its method names from the setter names.
 */
#include "sdk/log/ILog.h"

#include "engine/core/Log.h"
#include "engine/java/JavaSide.h"
#include "sdk/KVXControl.h"

namespace KVXSDKLOG {

void ILog::printNotImpl(const std::string& method) const {
    engine::Debug::LogError(method + "方法在平台(" + KVXSDKControl::KVXControl::PlatName() + ")没有实现");
}

void Log_GP::Init() {
    if (engine::JavaSide::HasClass(kJavaClass)) mJava = engine::JavaClass::Find(kJavaClass);
}

std::string Log_GP::JavaName(const char* name) {
    std::string java = name;
    // Shifts an upper-case ASCII letter only: "SetPageType" becomes "setPageType". A new setter
    // name must therefore start with A to Z.
    if (!java.empty()) java[0] = static_cast<char>(java[0] - 'A' + 'a');
    return java;
}

}  // namespace KVXSDKLOG
