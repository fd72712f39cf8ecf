/*
 * Forwards each advert call to the static Java method of the same name. The calls go through the
 * Call helper, which looks up the class, runs the method and turns a failed result into an
 * exception. No state is kept between calls.
 */
#include "ads/module/AdJavaBridge.h"

#include <stdexcept>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaSide.h"

namespace ads {
namespace {

// R is the answer type expected from Java and defaults to void for calls without one. The class is
// looked up anew each time, and callers must be ready for std::runtime_error, since a failure is
// not turned into a default value.
template <class R = void, class... A>
R Call(const char* method, A&&... args) {
    engine::JavaClass api = engine::JavaClass::Find(IAdJavaCalls::kJavaClass);
    auto result = api.TryCallStatic<R>(method, std::forward<A>(args)...);
    if (!result.ok()) throw std::runtime_error(result.error);
    // The constexpr test drops this return for void calls, which have no value to hand back.
    if constexpr (!std::is_void_v<R>) return result.value;
}

}  // namespace

// Tests the same class name that Call uses, without running any Java method.
bool AdJavaBridge::Available() { return engine::JavaSide::HasClass(kJavaClass); }

bool AdJavaBridge::hasAdType(const std::string& platName, int type) { return Call<bool>("hasAdType", platName, type); }
void AdJavaBridge::ShowAd(int position, const std::string& unitJson) { Call("ShowAd", position, unitJson); }
void AdJavaBridge::getAdConfig(const std::string& objName, const std::string& method) {
    Call("getAdConfig", objName, method);
}
std::string AdJavaBridge::getDefaultAdConfig() { return Call<std::string>("getDefaultAdConfig"); }
void AdJavaBridge::LoadAd(int poolType, const std::string& unitsJson) { Call("LoadAd", poolType, unitsJson); }
void AdJavaBridge::setEventObjName(const std::string& name) { Call("setEventObjName", name); }
void AdJavaBridge::sendLTLog(const std::string& plat, int type, int position, const std::string& message,
                             const std::string& unit) {
    Call("sendLTLog", plat, type, position, message, unit);
}
void AdJavaBridge::sendFirebaseLog(const std::string& category, const std::string& action) {
    Call("sendFirebaseLog", category, action);
}
void AdJavaBridge::sendFacebookLog(const std::string& eventName, const std::string& data) {
    Call("sendFacebookLog", eventName, data);
}
bool AdJavaBridge::checkIsVIP() { return Call<bool>("checkIsVIP"); }
void AdJavaBridge::log(const std::string& message) { Call("log", message); }
int AdJavaBridge::getBannerHeight() { return Call<int32_t>("getBannerHeight"); }
void AdJavaBridge::hideBanner() { Call("hideBanner"); }
bool AdJavaBridge::isBannerShown() { return Call<bool>("isBannerShown"); }
void AdJavaBridge::CloseFloatIcon() { Call("CloseFloatIcon"); }

}  // namespace ads
