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
    // to the user (0700); files written here are 0600. The first time a folder is asked for in a
    // run, the temporary files of dead writers in it are removed (RemoveStaleTemporaries).
    static std::filesystem::path PersistentDataPath();
    // Overrides the folder (--data-dir, tests). An empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    // Reads the whole file into out (out is cleared first; left empty on failure).
    static bool ReadAll(const std::filesystem::path& path, std::string& out);
    // Replaces the file's content as one step: a reader sees the old or the new content, never a
    // mix, even if the process dies. Writes a temporary file beside it, syncs, then renames.
    // Creates the parent folder if missing.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data);
    // Appends to the file, creating it (and its parent folder) if missing. Not synced.
    static bool Append(const std::filesystem::path& path, std::string_view data);
    // Removes the "<name>.tmp.<pid>.<n>" files WriteAtomic leaves when its process is killed
    // mid-write, in dir and a few levels below, for every pid no longer alive. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& dir);
    // Creates the folder and its parents; true if it exists afterwards.
    static bool MakeDir(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // Removes a file or an empty folder; true if it is gone afterwards (a missing path is fine).
    static bool Remove(const std::filesystem::path& path);
};

}  // namespace engine
