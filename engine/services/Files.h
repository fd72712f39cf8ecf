#pragma once
// The device's file system as the game sees it: the persistent data folder and whole-file
// helpers. Paths are plain filesystem paths. Every failure logs an error and returns false;
// nothing here throws.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The folder that survives restarts: $XDG_DATA_HOME/kitchen-rush, else
    // ~/.local/share/kitchen-rush, unless set. Created (with its parents) when asked for, private
    // to the user (0700); files written here are 0600. A folder that exists keeps its mode (it may
    // be a home or temporary folder named by --data-dir; the game warns when others may read it).
    // The first time a folder is asked for in a run, the temporary files of dead writers in it are
    // removed (RemoveStaleTemporaries). Nothing here logs but failures: callers may hold locks.
    static std::filesystem::path PersistentDataPath();
    // The same folder, named only: nothing is made, swept or warned about.
    static std::filesystem::path PersistentDataFolder();
    // Overrides the folder (--data-dir, tests). An empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    // Reads the whole file into out (out is cleared first; left empty on failure). Only a regular
    // file is read, opened without blocking (a FIFO or a device there cannot hold the caller), and
    // only when it holds at most maxBytes: anything else is logged and read as absent.
    static constexpr size_t kMaxReadBytes = size_t(64) << 20;
    static bool ReadAll(const std::filesystem::path& path, std::string& out, size_t maxBytes = kMaxReadBytes);
    // Replaces the file's content as one step: a reader sees the old or the new content, never a
    // mix, even if the process dies. Writes a temporary file beside it, syncs, then renames.
    // Creates the parent folder if missing.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data);
    // Appends to the file, creating it (and its parent folder) if missing; anything but a regular
    // file there is refused, without blocking. Not synced.
    static bool Append(const std::filesystem::path& path, std::string_view data);
    // Removes the "<name>.tmp.<pid>.<n>" files WriteAtomic leaves when its process is killed
    // mid-write, in dir and a few levels below, for every pid no longer alive. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& dir);
    // Creates the folder and its parents, each it makes private (0700); true if it exists
    // afterwards.
    static bool MakeDir(const std::filesystem::path& path);
    // Narrows an existing regular file that others may read or write to 0600 (what the game keeps
    // in its data folder); a missing file, a link or any other kind is left alone.
    static void KeepPrivate(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // Removes a file or an empty folder; true if it is gone afterwards (a missing path is fine).
    static bool Remove(const std::filesystem::path& path);
};

}  // namespace engine
