/*
 * Finds the game's data folder and reads, replaces and appends to files for the current user. The
 * folder is an override if one is set, else a default from the environment; asking for its path
 * also creates it and clears leftovers of dead writers once per run. Whole-file writes go to a
 * temporary file that is renamed into place, and the cleanup recognises those files by name, so
 * the two must agree on the naming. Failures are mostly logged here and returned as false rather
 * than thrown.
 */
#include "engine/services/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include <signal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Guards the override and the set of swept folders. It is held just for those short accesses, not
// during disk work or logging.
std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

// An empty path means no override.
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
    // The overload with an error code does not throw when the temporary folder is missing or
    // unusable.
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // One folder per user: a shared name there could be made beforehand by someone else.
    fs::path dir = tmp / ("kitchen-rush-" + std::to_string(::getuid()));
    Debug::LogWarning("Files: neither XDG_DATA_HOME nor HOME is set; data folder is " + dir.string());
    return dir;
}

// Reads errno, so it must run right after the failed call, before a close or a log can change it.
std::string ErrnoText() { return std::strerror(errno); }

// Writes all of data to fd, retrying short writes and interruptions.
bool WriteAllTo(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6. Empty data makes no call and succeeds.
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

// A bare file name has an empty parent, meaning the current folder, so there is nothing to make.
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

// Only works out the path and creates nothing. The default is computed after unlocking because it
// may log.
fs::path Files::PersistentDataFolder() {
    fs::path path;
    {
        std::lock_guard lock(PathMutex());
        path = DataPathOverride();
    }
    return path.empty() ? DefaultDataPath() : path;
}

fs::path Files::PersistentDataPath() {
    fs::path path = PersistentDataFolder();
    // The player's data is no one else's business, wherever the folder is (even under /tmp): a
    // folder made here is private. One that already exists keeps the mode its owner gave it.
    MakeDir(path);
    // Once per folder and run: what killed writers left behind goes before anything reads there.
    static std::set<fs::path>* swept = new std::set<fs::path>;
    // The insert reports true to one caller per folder, and that one sweeps after unlocking, since
    // the sweep walks the disk and logs. The set is never deleted, so it stays usable while other
    // statics are destroyed at exit.
    bool first;
    {
        std::lock_guard lock(PathMutex());
        first = swept->insert(path).second;
    }
    if (first) RemoveStaleTemporaries(path);
    return path;
}

// Deletes temporary files whose writing process no longer runs and returns how many went. A folder
// that cannot be opened gives 0.
int Files::RemoveStaleTemporaries(const fs::path& dir) {
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Entries directly in dir have depth 0, so files up to four folders down are looked at.
        // Turning recursion off keeps the walk from entering anything deeper.
        if (it.depth() > 4) {
            it.disable_recursion_pending();
            continue;
        }
        // A separate error code, so one entry that cannot be examined is skipped without ending
        // the walk.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        // <name>.tmp.<pid>.<n>, as WriteAtomic names them.
        std::string name = it->path().filename().string();
        // The last match counts, as the file's own name may contain ".tmp." too. For
        // "device-id.tmp.4321.0" the rest is "4321.0", which splits into pid 4321 and counter 0.
        size_t tmp = name.rfind(".tmp.");
        if (tmp == std::string::npos) continue;
        std::string_view rest = std::string_view(name).substr(tmp + 5);
        size_t dot = rest.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) continue;
        std::string_view pidText = rest.substr(0, dot), counterText = rest.substr(dot + 1);
        auto digits = [](std::string_view t) { return t.find_first_not_of("0123456789") == std::string_view::npos; };
        // At most nine digits fit a 32-bit number, so the conversion below can neither throw nor
        // overflow. A name like "x.tmp.4321.0.bak" fails on its counter and is left alone.
        if (!digits(pidText) || !digits(counterText) || pidText.size() > 9) continue;
        // Signal 0 sends nothing and only tells whether the process exists; EPERM means it does
        // but belongs to another user. Pid 0 would address our own process group, so it is not
        // probed and its file counts as stale.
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

// An empty path brings the default back. The folder is created and swept when PersistentDataPath
// is next called.
void Files::SetPersistentDataPath(const fs::path& dir) {
    std::lock_guard lock(PathMutex());
    DataPathOverride() = dir;
}

// Gives the whole file or nothing: out is emptied at the start and left empty on each failure.
bool Files::ReadAll(const fs::path& path, std::string& out, size_t maxBytes) {
    out.clear();
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the type can
    // be checked. The check uses the open descriptor, so it concerns the very file that is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogError("Files: cannot read " + path.string() + ": " + ErrnoText());
        return false;
    }
    struct stat st {};
    std::string refused;
    if (::fstat(fd, &st) != 0) refused = ErrnoText();
    else if (!S_ISREG(st.st_mode)) refused = "it is no regular file";
    else if (uintmax_t(st.st_size) > maxBytes) refused = "it holds more than " + std::to_string(maxBytes) + " bytes";
    if (!refused.empty()) {
        ::close(fd);
        Debug::LogError("Files: " + path.string() + " is not read: " + refused);
        return false;
    }
    out.reserve(size_t(st.st_size));
    char buffer[16384];
    for (;;) {
        // Reads until the end rather than for st_size bytes, because the file may change its
        // length meanwhile.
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
        if (out.size() > maxBytes) {  // grew while read
            ::close(fd);
            out.clear();
            Debug::LogError("Files: " + path.string() + " is not read: it holds more than " + std::to_string(maxBytes) +
                            " bytes");
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Readers see the old content or the new, never a mix. The order matters: write, fsync, close,
// rename, then sync the folder.
bool Files::WriteAtomic(const fs::path& path, std::string_view data) {
    if (path.filename().empty()) {
        Debug::LogError("Files: cannot write to a folder path: " + path.string());
        return false;
    }
    if (!EnsureParent(path)) return false;
    // Unique per process and call, so concurrent writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    fs::path tmp = path;
    // The temporary file sits beside its target because a rename works only within one file
    // system. RemoveStaleTemporaries parses this form, so change both together.
    tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("Files: cannot create " + tmp.string() + ": " + ErrnoText());
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    bool ok = WriteAllTo(fd, data) && ::fsync(fd) == 0;
    std::string error = ok ? "" : ErrnoText();
    // Close can report a late write error, so it counts as a failure. It runs in either case, but
    // an earlier error text is kept.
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

// Adds to the file in place, without a temporary file or fsync, so a failure midway can leave part
// of data at the end. Mode 0600 applies only if the file is created here.
bool Files::Append(const fs::path& path, std::string_view data) {
    if (!EnsureParent(path)) return false;
    // Without blocking: a FIFO there with no reader would hold the writer for ever.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("Files: cannot open " + path.string() + " to append: " + ErrnoText());
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Debug::LogError("Files: " + path.string() + " is not appended to: it is no regular file");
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
    // Each missing folder from the top down, private to the user (0700, whatever the umask).
    std::vector<fs::path> missing;
    // Climbs to the nearest existing ancestor: for /a/b/c with only /a present it collects /a/b/c,
    // then /a/b, and the loop below makes them in reverse. The link itself is examined, so a
    // dangling link counts as present and is not created over.
    for (fs::path p = path; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
        missing.push_back(p);
        // The root is its own parent, so without this the climb would not end.
        if (p == p.parent_path()) break;
    }
    std::string error;
    for (auto it = missing.rbegin(); it != missing.rend() && error.empty(); ++it) {
        // EEXIST means someone else made the folder in the meantime, which is fine; its mode is
        // then left as it is.
        if (::mkdir(it->c_str(), 0700) == 0) ::chmod(it->c_str(), 0700);
        else if (errno != EEXIST) error = ErrnoText();
    }
    std::error_code statEc;
    if (!error.empty() || !fs::is_directory(path, statEc)) {
        Debug::LogError("Files: cannot create folder " + path.string() + ": " +
                        (!error.empty() ? error : std::string("a file is in the way")));
        return false;
    }
    return true;
}

// Takes away group and other access by setting 0600: a 0644 file has 044 under the mask and is
// changed, a 0400 file has nothing there and stays. A link is not followed, and a file that cannot
// be opened is passed over silently.
void Files::KeepPrivate(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0)
        Debug::LogWarning("Files: cannot make " + path.string() + " private: " + ErrnoText());
    ::close(fd);
}

// A lookup that fails, for instance for lack of permission, counts as not existing.
bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A path that is already gone counts as success. An empty folder is removed too, while one with
// content is an error.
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
