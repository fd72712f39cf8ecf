/*
 * Builds the chain of Java objects that leads from the running activity to its resources,
 * configuration and locale, and to its private folders. Each step makes a new object when called,
 * and the last one asks the device or file services. The class registers itself during static
 * initialization, so no other code has to install it.
 */
#include "engine/java/GamePlayer.h"

#include <string>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaSide.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

JavaObject Locale() {
    // The lambdas ask Device when they are called, so a locale object obtained earlier still
    // reports a later change of country or language.
    return JavaObject::Make("java.util.Locale",
                            {{"getCountry", [](const JavaArgs&) { return Device::CountryCode(); }},
                             {"getLanguage", [](const JavaArgs&) { return Device::LanguageCode(Device::SystemLanguage()); }}});
}

JavaObject Resources() {
    return JavaObject::Make("android.content.res.Resources",
                            {{"getConfiguration", [](const JavaArgs&) {
                                  return JavaObject::Make("android.content.res.Configuration", {}, {{"locale", Locale()}});
                              }}});
}

JavaObject Dir(const JavaArgs& args) {
    std::string name = args.Text(0);
    // Keeps the folder directly under the data folder. A name such as "../x" fails on its slash;
    // "..", "." and the empty name hold no separator and need their own tests.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw JavaException("java.lang.IllegalArgumentException: File " + name + " contains a path separator");
    std::filesystem::path dir = Files::PersistentDataPath() / name;
    if (!Files::MakeDir(dir)) throw JavaException("java.io.IOException: cannot make " + dir.string());
    // An app's own folder is private to it, also one an older build made open.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Rewrites the mode only if a group or other bit is set: 0755 becomes 0700, while 0700 is left
    // alone.
    if ((fs::status(dir, ec).permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    std::string path = dir.string();
    return JavaObject::Make("java.io.File", {{"getAbsolutePath", JavaMethod::Returning(path)}});
}

JavaObject Activity() {
    return JavaObject::Make("android.app.Activity", {{"getResources", [](const JavaArgs&) { return Resources(); }},
                                                     {"getDir", [](const JavaArgs& args) { return Dir(args); }}});
}

// The variable exists only for its initializer, which registers the installer.
[[maybe_unused]] const bool kInstalled = [] {
    JavaSide::AddInstaller(GamePlayer::kClass, &GamePlayer::Define);
    return true;
}();

}  // namespace

void GamePlayer::Define() {
    JavaSide::DefineClass(kClass).Static("currentActivity", [](const JavaArgs&) { return Activity(); });
}

}  // namespace engine
