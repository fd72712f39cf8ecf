#pragma once
// Content loaded by name from the resources root. A name is a path below the root without its
// extension ("CFG/UDataLevel", "Language/en", "LoadSprite/coin"); the file found is the first of
// name + .json .txt .png .jpg .ogg .wav .ttf .ttc .bytes that exists, or, for a name that has an
// extension already, the exact name (tried first). Names that could leave the root (a ".."
// segment, a leading "/" or "\", any backslash or NUL) are refused with an error log.
// A missing resource logs nothing: callers know whether it is optional.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // The root folder (default: the game's resources/ folder). Setting it clears the cache.
    static void SetRoot(const std::filesystem::path& dir);
    static std::filesystem::path Root();

    // The file a name stands for, or nullopt if refused or missing.
    static std::optional<std::filesystem::path> ResolvePath(std::string_view name);
    static bool Exists(std::string_view name);
    // The file's bytes; cached per name until ClearCache (or a reset).
    static std::optional<std::string> LoadBytes(std::string_view name);
    // As LoadBytes, without a leading UTF-8 byte order mark.
    static std::optional<std::string> LoadText(std::string_view name);
    // The cached bytes themselves, shared rather than copied (null if refused or missing); they
    // stay valid while held, after ClearCache too. At least kReadAhead bytes of the string's
    // capacity follow its text, for readers that read past the end.
    static std::shared_ptr<const std::string> LoadShared(std::string_view name);
    static constexpr size_t kReadAhead = 64;
    // text without a leading UTF-8 byte order mark.
    static std::string_view WithoutByteOrderMark(std::string_view text);
    // Names (without folder and extension) of the loadable files directly in folder, each once,
    // sorted byte-wise. Hidden files and files of other extensions are left out. An empty folder
    // name means the root; a missing folder gives an empty list.
    static std::vector<std::string> LoadAll(std::string_view folder);
    static void ClearCache();

    // The extensions tried, in order.
    static const std::vector<std::string>& KnownExtensions();
};

}  // namespace engine
