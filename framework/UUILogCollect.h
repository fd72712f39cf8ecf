#pragma once
// UUILogCollect: listens to every message of the engine log (from its first frame until it is
// destroyed).
//
// Forwarding: with NeedSendToServer and the newer SDK (ULogPageManager::isNewSDK == 1), a message
// whose condition or stack trace contains one of `listeners` (compared in lower case; the first
// keyword found wins) is sent once as condition + "=>" + stack trace to the SDK facade's
// recordErrorLog.
//
// Log file: on the editor platform or a test channel, every error, exception and message whose
// stack trace contains "Null", "Miss" or "Exception" becomes one entry of
//   UPathConfig::PATH_DIR_EXTERN + "/u3dLog/" + app id + "/log.txt"
// (inside the app's own data folder): condition + "--------------" + stack trace +
// "--------------" + the local date and time + "\n\n". Nothing is written while the scene holds
// no SDK facade (UPellary). Entries are queued by the listener and written at the component's
// next Update, because the settings store must not be called from inside a log listener.
//   - Once per installation (settings key "log_version_iiiii" still 0) the log.txt left by an
//     earlier installation is moved to the first free "log_back_" + n + ".txt" (n = 0, 1, ...).
//   - A log.txt that would grow past kMaxFileBytes is moved to the backup after the highest one
//     first; the oldest backups are then removed down to kMaxBackups.
//   - Messages logged while the file is being written are ignored; a failure to make the folder,
//     move a file or append turns the file off for this component with one error line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

class UUILogCollect : public engine::Component {
public:
    // The last component created; null once it is gone.
    static UUILogCollect* Instance() { return instance.get(); }

    std::vector<std::string> listeners{"stackoverflowexception", "outofmemoryexception",
                                       "platformnotsupportedexception", "androidjavaexception"};
    bool NeedSendToServer = true;

    // One message of the engine log: forwards it at once, queues its file entry.
    void ParseLog(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // Appends one entry (message + date and time + "\n\n") now. Not for use inside a log listener.
    void WriteToFile(const std::string& message);
    // Writes the queued entries now.
    void Flush();

    // The folder and file of the log, for the current app id.
    static std::string LogDirectory();
    static std::string LogFilePath() { return LogDirectory() + "log.txt"; }
    static std::string BackupPath(int n);

    static constexpr const char* kVersionKey = "log_version_iiiii";
    static constexpr uint64_t kMaxFileBytes = 1u << 20;
    static constexpr int kMaxBackups = 5;
    // Entries waiting for the next Update beyond this are dropped.
    static constexpr size_t kMaxQueued = 256;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteEntry(const std::string& text);
    void Rotate(const std::string& dir, const std::string& path);
    void TurnOff(const std::string& line);

    static inline engine::Ref<UUILogCollect> instance;
    int listenerId_ = 0;
    std::vector<std::string> queued_;
    bool writing_ = false;
    bool fileOff_ = false;
};
