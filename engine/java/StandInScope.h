#pragma once
// StandInScope<T>: installs the stand-in Java class T (T::Install) for as long as the scope lives
// and removes it again (T::Uninstall), so a test that needs the class cannot leave it behind.

namespace engine {

template <class T>
struct StandInScope {
    StandInScope() { T::Install(); }
    ~StandInScope() { T::Uninstall(); }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;
};

}  // namespace engine
