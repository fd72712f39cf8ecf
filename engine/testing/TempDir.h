#pragma once
// A fresh empty folder under the system temporary folder, removed with its content at the end.
// For tests and benchmarks that need real files.
#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace engine::testkit {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "kr-test") {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    std::filesystem::path path;
};

}  // namespace engine::testkit
