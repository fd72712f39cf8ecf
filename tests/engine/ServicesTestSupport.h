#pragma once
// Helpers for the device-service tests: a temporary folder per test.
#include "engine/testing/TempDir.h"

namespace servicestest {

struct TempDir : engine::testkit::TempDir {
    TempDir() : engine::testkit::TempDir("kr-services") {}
};

}  // namespace servicestest
