#pragma once
// TestLog: tracing hooks of the advert module. They do nothing; they mark where a developer may
// trace method entry, exit and loop passes.
#include <string_view>

namespace ads {

class TestLog {
public:
    template <class T> static void onMethodStart(std::string_view, const T&) {}
    template <class T> static void onMethodEnd(std::string_view, const T&) {}
    template <class T> static void onLoop(std::string_view, const T&) {}
};

}  // namespace ads
