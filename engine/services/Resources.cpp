/*
 * Turns resource names into files below a root folder and hands out their bytes through a cache.
 * Each public lookup checks the name with IsSafeName before a path is built from it, and Resolve
 * then picks the file. LoadBytes and LoadText copy out of what LoadShared returns, and LoadShared
 * alone fills the cache. The root and the cache share one mutex, which is not held while files are
 * probed or read.
 */
#include "engine/services/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "KrPaths.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct State {
    std::mutex mutex;
    fs::path root = KR_DEFAULT_RESOURCES;
    // Keyed by the name as the caller gave it, so "coin" and "coin.png" are separate entries even
    // for the same file. std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> cache;
};

State& S() {
    static State state;
    return state;
}

// Compares whole segments: "a/../b" yields "a", then "..", and is caught, while "a..b" is a single
// segment and passes.
bool HasDotDotSegment(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// Refuses (with an error naming it) a name that could reach outside the root.
bool IsSafeName(std::string_view name, bool allowEmpty) {
    const char* reason = nullptr;
    if (name.empty() && !allowEmpty) {
        reason = "is empty";
    } else if (name.find('\0') != std::string_view::npos) {
        reason = "contains a NUL byte";
    } else if (name.find('\\') != std::string_view::npos) {
        reason = "contains a backslash";
    } else if (!name.empty() && name.front() == '/') {
        // Joining an absolute path onto the root with operator/ would discard the root.
        reason = "starts with '/'";
    } else if (HasDotDotSegment(name)) {
        reason = "has a '..' segment";
    }
    if (!reason) return true;
    Debug::LogError("Resources: refused name \"" + std::string(name) + "\": it " + reason);  // the log escapes it
    return false;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsKnownExtension(const std::string& ext) {
    const auto& known = Resources::KnownExtensions();
    return std::find(known.begin(), known.end(), ext) != known.end();
}

std::optional<fs::path> Resolve(const fs::path& root, std::string_view name) {
    fs::path base = root / fs::path(std::string(name));
    // A dot in a name need not start a real extension: when "v1.2" is no file, the loop still
    // tries "v1.2.json", since += appends and does not replace.
    if (base.has_extension() && IsFile(base)) return base;
    for (const auto& ext : Resources::KnownExtensions()) {
        fs::path candidate = base;
        candidate += ext;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// The whole file, with room for Resources::kReadAhead bytes after it.
std::shared_ptr<std::string> ReadFile(const fs::path& path) {
    // Opened at the end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto data = std::make_shared<std::string>();
    std::streamoff size = in.tellg();
    if (size >= 0 && in.seekg(0)) {
        // Reserved before the resize so that one allocation holds both: a 100-byte file gets
        // capacity for at least 164. Shrinking the string later keeps that capacity.
        data->reserve(size_t(size) + Resources::kReadAhead);
        data->resize(size_t(size));
        in.read(data->data(), size);
        data->resize(size_t(in.gcount()));  // a file that shrank meanwhile
    } else {  // not seekable: read it as a stream
        in.clear();
        data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        data->reserve(data->size() + Resources::kReadAhead);
    }
    // A short read sets eofbit and failbit but not badbit, so a file that shrank still passes with
    // the bytes it had.
    if (in.bad()) {
        Debug::LogError("Resources: error reading " + path.string());
        return nullptr;
    }
    return data;
}

}  // namespace

ENGINE_ON_RESET(ResourcesCache) { Resources::ClearCache(); }

const std::vector<std::string>& Resources::KnownExtensions() {
    // The order decides which file wins: with both coin.json and coin.png present, "coin" means
    // coin.json.
    static const std::vector<std::string> extensions = {".json", ".txt", ".png", ".jpg", ".ogg",
                                                        ".wav", ".ttf", ".ttc", ".bytes"};
    return extensions;
}

void Resources::SetRoot(const fs::path& dir) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.root = dir;
    // Entries are keyed by name alone, so those from the old root would answer for the new one.
    s.cache.clear();
}

fs::path Resources::Root() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.root;
}

std::optional<fs::path> Resources::ResolvePath(std::string_view name) {
    if (!IsSafeName(name, false)) return std::nullopt;
    // Root returns a copy taken under the lock, so the disk is probed without holding it.
    return Resolve(Root(), name);
}

bool Resources::Exists(std::string_view name) { return ResolvePath(name).has_value(); }

std::shared_ptr<const std::string> Resources::LoadShared(std::string_view name) {
    if (!IsSafeName(name, false)) return nullptr;
    auto& s = S();
    fs::path root;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
        // Copied under the same lock as the cache miss, to be compared with the current root after
        // the read.
        root = s.root;
    }
    // Read outside the lock; a second reader racing here reads the same file.
    auto path = Resolve(root, name);
    // Misses are not remembered, so a file added later is found by the next call.
    if (!path) return nullptr;
    std::shared_ptr<const std::string> data = ReadFile(*path);
    if (!data) return nullptr;
    std::lock_guard lock(s.mutex);
    // If SetRoot ran during the read, the bytes belong to the old root: this caller gets them, but
    // they are not cached. When two readers race, emplace keeps the first entry.
    if (s.root == root) s.cache.emplace(std::string(name), data);
    return data;
}

std::optional<std::string> Resources::LoadBytes(std::string_view name) {
    auto data = LoadShared(name);
    if (!data) return std::nullopt;
    return *data;
}

std::string_view Resources::WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto data = LoadShared(name);
    if (!data) return std::nullopt;
    return std::string(WithoutByteOrderMark(*data));
}

std::vector<std::string> Resources::LoadAll(std::string_view folder) {
    if (!IsSafeName(folder, true)) return {};
    fs::path dir = Root() / fs::path(std::string(folder));
    // Also merges files that differ only in extension: coin.json and coin.png give one "coin".
    std::set<std::string> names;  // std::string compares byte-wise
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return {};
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        // A listing that fails midway returns the names gathered so far.
        if (ec) break;
        const fs::path& path = it->path();
        std::string file = path.filename().string();
        if (file.empty() || file.front() == '.') continue;
        // The extension is compared with its case, so "coin.PNG" is left out.
        if (!IsFile(path) || !IsKnownExtension(path.extension().string())) continue;
        // Strips the last extension only: "a.b.json" gives "a.b".
        names.insert(path.stem().string());
    }
    return {names.begin(), names.end()};
}

void Resources::ClearCache() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

}  // namespace engine
