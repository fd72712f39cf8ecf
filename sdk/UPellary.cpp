#include "sdk/UPellary.h"

#include "engine/core/TypeRegistry.h"
#include "sdk/USDKLinker.h"

ENGINE_REGISTER(UPellary, engine::Component) {}

int32_t UPellary::appId() const { return USDKLinker::Instance().appId; }

void UPellary::recordErrorLog(const std::string& msg) { recordedErrors.push_back(msg); }
