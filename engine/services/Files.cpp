#include "engine/services/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include <signal.h>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

fs::path& DataPathOverride() {
    static fs::path path;
    return path;
}

fs::path DefaultDataPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return fs::path(xdg) / "kitchen-rush";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "kitchen-rush";
    }
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // One folder per user: a shared name there could be made beforehand by someone else.
    fs::path dir = tmp / ("kitchen-rush-" + std::to_string(::getuid()));
    Debug::LogWarning("Files: neither XDG_DATA_HOME nor HOME is set; data folder is " + dir.string());
    return dir;
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of data to fd, retrying short writes and interruptions.
bool WriteAllTo(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool EnsureParent(const fs::path& path) {
    fs::path parent = path.parent_path();
    return parent.empty() || Files::MakeDir(parent);
}

// Syncs a folder so a rename in it survives a power cut. Failure is not fatal: the data is
// already in place for every reader.
void SyncDir(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path Files::PersistentDataPath() {
    fs::path path;
    {
        std::lock_guard lock(PathMutex());
        path = DataPathOverride();
    }
    if (path.empty()) path = DefaultDataPath();
    // The player's data is no one else's business, wherever the folder is (even under /tmp). A
    // folder that already exists keeps the permissions its owner gave it.
    std::error_code existsEc;
    bool existed = fs::is_directory(path, existsEc);
    if (MakeDir(path) && !existed) {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    // Once per folder and run: what killed writers left behind goes before anything reads there.
    static std::set<fs::path>* swept = new std::set<fs::path>;
    bool first;
    {
        std::lock_guard lock(PathMutex());
        first = swept->insert(path).second;
    }
    if (first) RemoveStaleTemporaries(path);
    return path;
}

int Files::RemoveStaleTemporaries(const fs::path& dir) {
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it.depth() > 4) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        // <name>.tmp.<pid>.<n>, as WriteAtomic names them.
        std::string name = it->path().filename().string();
        size_t tmp = name.rfind(".tmp.");
        if (tmp == std::string::npos) continue;
        std::string_view rest = std::string_view(name).substr(tmp + 5);
        size_t dot = rest.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) continue;
        std::string_view pidText = rest.substr(0, dot), counterText = rest.substr(dot + 1);
        auto digits = [](std::string_view t) { return t.find_first_not_of("0123456789") == std::string_view::npos; };
        if (!digits(pidText) || !digits(counterText) || pidText.size() > 9) continue;
        pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
        // A live writer (this process included) may still rename its file into place.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
        std::error_code rmEc;
        if (fs::remove(it->path(), rmEc)) ++removed;
    }
    if (removed > 0)
        Debug::Log("Files: removed " + std::to_string(removed) + " temporary file(s) of writers that died in " + dir.string());
    return removed;
}

void Files::SetPersistentDataPath(const fs::path& dir) {
    std::lock_guard lock(PathMutex());
    DataPathOverride() = dir;
}

bool Files::ReadAll(const fs::path& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("Files: cannot read " + path.string() + ": " + ErrnoText());
        return false;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError("Files: error reading " + path.string() + ": " + ErrnoText());
            ::close(fd);
            out.clear();
            return false;
        }
        out.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view data) {
    if (path.filename().empty()) {
        Debug::LogError("Files: cannot write to a folder path: " + path.string());
        return false;
    }
    if (!EnsureParent(path)) return false;
    // Unique per process and call, so concurrent writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    fs::path tmp = path;
    tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("Files: cannot create " + tmp.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAllTo(fd, data) && ::fsync(fd) == 0;
    std::string error = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText();
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = ErrnoText();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Debug::LogError("Files: cannot write " + path.string() + ": " + error);
        return false;
    }
    SyncDir(path.parent_path());
    return true;
}

bool Files::Append(const fs::path& path, std::string_view data) {
    if (!EnsureParent(path)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("Files: cannot open " + path.string() + " to append: " + ErrnoText());
        return false;
    }
    bool ok = WriteAllTo(fd, data);
    std::string error = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText();
    }
    if (!ok) Debug::LogError("Files: cannot append to " + path.string() + ": " + error);
    return ok;
}

bool Files::MakeDir(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    std::error_code statEc;
    if (ec || !fs::is_directory(path, statEc)) {
        Debug::LogError("Files: cannot create folder " + path.string() + ": " +
                        (ec ? ec.message() : std::string("a file is in the way")));
        return false;
    }
    return true;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Debug::LogError("Files: cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
