#pragma once
// The engine's Java player class, "com.kr.engine.GamePlayer", as the stand-in Java side holds it
// for every run (installed on the first use of the Java side and after each reset).
//
//   GamePlayer.currentActivity()                 the running activity ("android.app.Activity")
//   activity.getResources().getConfiguration()   field "locale" ("java.util.Locale"), whose
//                                                getCountry() is Device::CountryCode() and
//                                                getLanguage() the system language's ISO code
//   activity.getDir(name, mode)                  a "java.io.File" whose getAbsolutePath() is the
//                                                folder <data folder>/<name>, made when missing;
//                                                throws (a Java exception) when it cannot be made
//
// The answers are read from the engine's device services at the moment of each call.
namespace engine {

class GamePlayer {
public:
    static constexpr const char* kClass = "com.kr.engine.GamePlayer";
    // Defines the class on the Java side now (the installer does this after each reset).
    static void Define();
};

}  // namespace engine
