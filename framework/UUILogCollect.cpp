/*
 * Turns engine log messages into forwarded error records and entries of a size-limited log file.
 * ParseLog runs inside the log listener, where it forwards at once but only queues file entries;
 * Update calls Flush, which passes them through WriteToFile and WriteEntry to disk. writing_ marks
 * a running write and makes ParseLog drop what the write itself logs, while fileOff_ ends file
 * writing after a failure. Start subscribes the listener, and OnDestroy or a process reset removes
 * it.
 */
#include "framework/UUILogCollect.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/WallClock.h"
#include "framework/FrameworkLinks.h"
#include "framework/UPathConfig.h"
#include "framework/UPlayerUtils.h"

namespace fs = std::filesystem;

namespace {

// Listener ids still subscribed, so a process reset (which frees components without hooks)
// leaves no listener behind.
std::set<int>& LiveListeners() {
    static std::set<int> ids;
    return ids;
}

ENGINE_ON_RESET(UUILogCollect) {
    for (int id : LiveListeners()) engine::Debug::RemoveListener(id);
    LiveListeners().clear();
}

std::string Lower(std::string s) {
    // tolower needs an unsigned char value; a negative char, as in UTF-8 text, would be undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The numbers n of the "log_back_" + n + ".txt" files in dir, sorted.
std::vector<int> Backups(const std::string& dir) {
    std::vector<int> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view kPrefix = "log_back_", kSuffix = ".txt";
        // Prefix and suffix take 13 characters, so "log_back_.txt" is refused and
        // "log_back_7.txt", with 14, passes.
        if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
            continue;
        const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        // Nine digits reach at most 999999999, which fits an int, so stoi cannot throw.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        out.push_back(std::stoi(digits));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

ENGINE_REGISTER(UUILogCollect, engine::Component) {
    type.Field("listeners", &UUILogCollect::listeners);
    type.Field("NeedSendToServer", &UUILogCollect::NeedSendToServer);
}

void UUILogCollect::Awake() { instance = this; }

void UUILogCollect::Start() {
    // The listener holds a Ref instead of this, so a message arriving after the component is gone
    // is ignored.
    engine::Ref<UUILogCollect> self(this);
    listenerId_ = engine::Debug::AddListener([self](const std::string& text, const std::string& stack, engine::LogType type) {
        if (UUILogCollect* c = self.get()) c->ParseLog(text, stack, type);
    });
    LiveListeners().insert(listenerId_);
}

void UUILogCollect::OnDestroy() {
    if (listenerId_ == 0) return;
    engine::Debug::RemoveListener(listenerId_);
    LiveListeners().erase(listenerId_);
    listenerId_ = 0;
}

void UUILogCollect::Update() { Flush(); }

void UUILogCollect::ParseLog(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    if (writing_) return;  // our own write failing: never recurse

    if (NeedSendToServer && FrameworkLinks::IsNewSDK() == 1) {
        const std::string lowCondition = Lower(condition), lowStack = Lower(stackTrace);
        // Keywords are compared as they stand against lowered text, so they must be in lower case
        // themselves to match.
        for (const std::string& keyword : listeners) {
            // An empty keyword would be found in every text and forward every message.
            if (keyword.empty()) continue;
            if (Contains(lowCondition, keyword) || Contains(lowStack, keyword)) {
                FrameworkLinks::RecordErrorLog(condition + "=>" + stackTrace);
                break;
            }
        }
    }

    const bool writes = engine::Device::Platform() == engine::RuntimePlatform::Editor || FrameworkLinks::IsTestChannel();
    if (!writes) return;
    // An error or exception type alone suffices; otherwise the stack trace decides, with exact
    // case. A warning with "NullReferenceException" only in its condition is not written.
    const bool failure = type == engine::LogType::Error || type == engine::LogType::Exception ||
                         (!stackTrace.empty() && (Contains(stackTrace, "Null") || Contains(stackTrace, "Miss") ||
                                                  Contains(stackTrace, "Exception")));
    if (!failure || queued_.size() >= kMaxQueued) return;
    queued_.push_back(condition + "--------------" + stackTrace + "--------------");
}

void UUILogCollect::Flush() {
    if (writing_ || queued_.empty()) return;
    std::vector<std::string> entries;
    // Swapped out first, so an entry queued during the writes waits for the next Flush and does
    // not disturb this loop.
    entries.swap(queued_);
    for (const std::string& entry : entries) WriteToFile(entry);
}

std::string UUILogCollect::LogDirectory() {
    return UPathConfig::PATH_DIR_EXTERN() + "/u3dLog/" + std::to_string(FrameworkLinks::PellaryAppId()) + "/";
}

std::string UUILogCollect::BackupPath(int n) { return LogDirectory() + "log_back_" + std::to_string(n) + ".txt"; }

void UUILogCollect::WriteToFile(const std::string& message) {
    if (message.empty() || fileOff_ || writing_ || !FrameworkLinks::PellaryPresent()) return;
    writing_ = true;
    // The time is that of the write, so a queued message carries the time of the Update that wrote
    // it.
    WriteEntry(message + engine::WallClock::Now().ToString("yyyy/M/d H:mm:ss") + "\n\n");
    writing_ = false;
}

void UUILogCollect::WriteEntry(const std::string& text) {
    const std::string dir = LogDirectory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        TurnOff("日志目录无法创建，日志文件停止写入：" + dir + (ec ? " " + ec.message() : ""));
        return;
    }
    const std::string path = dir + "log.txt";

    if (UPlayerUtils::GetInt(kVersionKey, 0) == 0) {
        if (fs::exists(path)) {
            int n = 0;
            while (fs::exists(dir + "log_back_" + std::to_string(n) + ".txt")) ++n;
            const std::string target = dir + "log_back_" + std::to_string(n) + ".txt";
            fs::rename(path, target, ec);
            if (ec) {
                TurnOff("旧日志文件无法移走，日志文件停止写入：" + path + " " + ec.message());
                return;
            }
        }
        // Saved only once the old file is out of the way, so a failed move leaves the key at 0 and
        // a later component tries again.
        UPlayerUtils::Save(kVersionKey, 1);
    }

    const uintmax_t size = fs::exists(path) ? fs::file_size(path, ec) : 0;
    // With 1048000 bytes on disk, an entry of 576 still fits exactly and one of 577 rotates first.
    // An empty or absent file is not rotated, so a single entry above the limit is still written
    // whole.
    if (!ec && size > 0 && size + text.size() > kMaxFileBytes) {
        Rotate(dir, path);
        if (fileOff_) return;
    }
    // Files logs the reason of a failure itself; that is the one line.
    if (!engine::Files::Append(path, text)) TurnOff("");
}

void UUILogCollect::Rotate(const std::string& dir, const std::string& path) {
    std::vector<int> backups = Backups(dir);
    const int next = backups.empty() ? 0 : backups.back() + 1;
    std::error_code ec;
    fs::rename(path, dir + "log_back_" + std::to_string(next) + ".txt", ec);
    if (ec) {
        TurnOff("日志文件无法轮换，日志文件停止写入：" + path + " " + ec.message());
        return;
    }
    // The new number is the highest, so the list stays sorted. With 3 to 7 present, next is 8 and
    // the loop removes only 3, leaving 4 to 8.
    backups.push_back(next);
    // Oldest first; a backup that cannot be removed is left (it only costs space).
    for (size_t i = 0; i + kMaxBackups < backups.size(); ++i)
        fs::remove(dir + "log_back_" + std::to_string(backups[i]) + ".txt", ec);
}

void UUILogCollect::TurnOff(const std::string& line) {
    fileOff_ = true;
    // Logged while writing_ is set, so ParseLog ignores it.
    if (!line.empty()) engine::Debug::LogError(line);
}
