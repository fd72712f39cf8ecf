/*
 * Keeps the day's best score and distance in memory and in the settings, keeps separate maxima,
 * and turns rank answers into URankData. Read has to run before scores are compared, because the
 * comparisons use the bests in memory. For the list, GetGameRank empties the shared answer, keeps
 * the callback and asks UPellary; the reply comes back through OnGotRankData, which fills the
 * answer and calls the callback. An answer without the player's own line leads back into the score
 * path, which submits today's best.
 */
#include "sdk/URank.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/MD5Code.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"
#include "sdk/SDKJson.h"
#include "sdk/UPellary.h"

namespace {

// These are stored names, so renaming one loses the value saved under it. The two "_keep" names
// are only the first part of a key: MaxKey adds the device id and encodes the whole.
constexpr const char* kDayKey = "highestScoreDay";
constexpr const char* kScoreKey = "highestScore";
constexpr const char* kDistanceKey = "highestDistance";
constexpr const char* kMaxScoreKey = "highestScore_keep";
constexpr const char* kMaxDistanceKey = "highestDistance_keep";

// The bests mirror what the settings hold, and setters update both. The answer and the callback
// belong to the latest GetGameRank; there is room for one request at a time.
struct State {
    int32_t score = 0;
    int32_t distance = 0;
    URankData data;
    std::function<void(const URankData&)> rankCallback;
};

// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
State& S() {
    static State state;
    return state;
}

// Clears memory only. The stored bests stay, and the ones in memory are 0 until Read loads them
// again.
ENGINE_ON_RESET(URank) { S() = State{}; }

int32_t Today() { return engine::WallClock::Now().Day(); }

void StoreBest(const char* key, int32_t value) { UPlayerUtils::Save(key, MD5Code::Encode(std::to_string(value))); }

// A stored best that does not decode reads 0: the bests are only a record, never worth a failed start.
int32_t LoadBest(const char* key) {
    // The default is an encoded zero because the result is decoded either way; a missing value
    // then reads 0 without the error line.
    std::string text = MD5Code::Decode(UPlayerUtils::GetString(key, MD5Code::Encode("0")));
    int32_t value = 0;
    if (!UNumberText::ParseInt32(text, value)) {
        engine::Debug::LogError(std::string("URank.Read: stored \"") + key + "\" is no number; reading 0");
        return 0;
    }
    return value;
}

// Loading and storing must build the key the same way. As the device id is part of it, a maximum
// saved under one id is not found under another.
std::string MaxKey(const char* key) { return MD5Code::Encode(std::string(key) + UPlayerUtils::imei()); }

// A maximum that is unset or does not decode to a number gives 0 without a log line, unlike
// LoadBest.
float LoadMax(const char* key) {
    std::string stored = engine::Settings::GetString(MaxKey(key));
    float value = 0;
    if (stored.empty() || !UNumberText::ParseFloat(MD5Code::Decode(stored), value)) return 0;
    return value;
}

// Writes the value as given, even below the stored one. The check that a maximum only rises is in
// the Save methods, so the public setters can lower it.
void StoreMax(const char* key, float value) {
    engine::Settings::SetString(MaxKey(key), MD5Code::Encode(UNumberText::FormatFloat(value)));
}

}  // namespace

void URank::Read() {
    // The default -1 matches no day number, so a first start also takes this branch and writes
    // zeros. With 14 stored and today the 15th, both bests restart at 0; with 15 stored they are
    // kept.
    if (UPlayerUtils::GetInt(kDayKey, -1) != Today()) {
        UPlayerUtils::Save(kDayKey, Today());
        StoreBest(kScoreKey, 0);
        StoreBest(kDistanceKey, 0);
    }
    S().score = LoadBest(kScoreKey);
    S().distance = LoadBest(kDistanceKey);
}

// The maximum and the day's best are judged separately. With a maximum of 900 and a best of 500, a
// score of 700 replaces only the best, 950 replaces both, and 500 changes nothing and returns
// false, since a tie is no record.
bool URank::SaveScore(int32_t score) {
    engine::Debug::Log("SaveScore: highestScore:" + std::to_string(S().score) + " new Score:" + std::to_string(score));
    // The comparison is made in float, which holds whole numbers exactly up to 16777216; 16777217
    // rounds to that value and does not count as above it.
    if (score > MaxScore()) SetMaxScore(float(score));
    if (score <= S().score) return false;
    engine::Debug::Log("New Record: " + std::to_string(score));
    // The day is saved with the score because play can run past midnight with no Read in between;
    // otherwise the next Read that day would find the old day and wipe this best.
    UPlayerUtils::Save(kDayKey, Today());
    StoreBest(kScoreKey, score);
    S().score = score;
    return true;
}

bool URank::SaveDistance(int32_t dis) {
    engine::Debug::Log("SaveDistance: highestDistance:" + std::to_string(S().distance) +
                       " new Distance:" + std::to_string(dis));
    if (dis > S().distance) {
        engine::Debug::Log("New Record: " + std::to_string(dis));
        StoreBest(kDistanceKey, dis);
        S().distance = dis;
        return true;
    }
    if (dis > MaxDistance()) SetMaxDistance(float(dis));
    return false;
}

float URank::MaxScore() { return LoadMax(kMaxScoreKey); }
void URank::SetMaxScore(float value) { StoreMax(kMaxScoreKey, value); }
float URank::MaxDistance() { return LoadMax(kMaxDistanceKey); }
void URank::SetMaxDistance(float value) { StoreMax(kMaxDistanceKey, value); }

int32_t URank::highestScore() { return S().score; }
int32_t URank::highestDistance() { return S().distance; }

// Each unit is taken from the remainder of the larger one, and left-over seconds are dropped.
// 90061 gives 1 day and 3661 left, then 1 hour and 61 left, then 1 minute: "1天1时1分". Negative
// input also gives an empty text.
std::string URank::GetTimeFormatStr(int64_t seconds) {
    if (seconds < 60) return "";
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    int64_t hours = rest / 3600;
    int64_t minutes = rest % 3600 / 60;
    return std::to_string(days) + "天" + std::to_string(hours) + "时" + std::to_string(minutes) + "分";
}

namespace {

constexpr const char* kRankWhere = "URank.OnGotRankData";

// A text or a number as text; anything else has no text here.
std::optional<std::string> Scalar(const nlohmann::json& value) {
    if (value.is_string() || value.is_number()) return SDKJson::Text(value);
    return std::nullopt;
}

// A whole number, or a text holding one.
std::optional<int64_t> WholeNumber(const nlohmann::json& value) {
    int64_t number = 0;
    if (engine::JsonAs(value, number)) return number;
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse must use up the whole text: "12" passes, while "12a" stops early, " 12" and "+12"
    // do not start with a digit or minus, and a number too large for 64 bits reports an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The member `key` of `object`; a missing one is logged and null.
const nlohmann::json* Member(const nlohmann::json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    // The pointer leads into the caller's JSON, so it is valid only while that object lives
    // unchanged.
    if (it != object.end()) return &*it;
    engine::Debug::LogWarning(std::string(kRankWhere) + ": " + where + " has no \"" + key + "\"");
    return nullptr;
}

void Mistyped(const char* key, const std::string& where, const nlohmann::json& value, const char* wanted) {
    engine::Debug::LogWarning(std::string(kRankWhere) + ": " + where + " \"" + key + "\" holds " +
                              engine::JsonForLog(value) + ", expected " + wanted + "; left at its default");
}

// On a missing or mistyped member `out` is not touched, so callers put the wanted default there
// first.
void ReadText(const nlohmann::json& object, const char* key, const std::string& where, std::string& out) {
    const nlohmann::json* value = Member(object, key, where);
    if (!value) return;
    if (std::optional<std::string> text = Scalar(*value)) {
        out = *text;
    } else {
        Mistyped(key, where, *value, "a text or a number");
    }
}

void ReadRank(const nlohmann::json& object, const std::string& where, int32_t& out) {
    const nlohmann::json* value = Member(object, "rank", where);
    if (!value) return;
    std::optional<int64_t> rank = WholeNumber(*value);
    // The value is read as 64 bits and checked before narrowing, so 2147483648 is logged and
    // refused instead of wrapping to a negative rank.
    if (rank && *rank >= INT32_MIN && *rank <= INT32_MAX) {
        out = static_cast<int32_t>(*rank);
    } else {
        Mistyped("rank", where, *value, "a whole number");
    }
}

// The members of a "status" "1" answer's "data"; false when there is no "data" object to read.
bool ReadRankData(const nlohmann::json& answer, URankData& out) {
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) return false;

    if (const nlohmann::json* time = Member(*data, "time", "the answer")) {
        std::optional<int64_t> seconds = WholeNumber(*time);
        out.overTime = seconds ? URank::GetTimeFormatStr(*seconds) : "";
    }
    // Set before the read because ReadText leaves its target alone on failure; this is what makes
    // the text the fallback.
    out.userCount = "100000+";
    ReadText(*data, "count", "the answer", out.userCount);
    ReadText(*data, "images", "the answer", out.imageUrl);

    auto mine = data->find("myrank");
    if (mine == data->end()) {
        // Today's best equals the value HandlePlayerScoreOnGameOver compares with, so it passes
        // that check: the daily record stays as it is, but the score is submitted to the rank
        // service.
        URank::HandlePlayerScoreOnGameOver(URank::highestScore());
    } else if (!mine->is_object()) {
        Mistyped("myrank", "the answer", *mine, "an object");
    } else {
        // Named before the two reads, so the own line carries its label even when its score or
        // rank cannot be read.
        out.mSelf.nickName = "我";
        ReadText(*mine, "score", "\"myrank\"", out.mSelf.score);
        ReadRank(*mine, "\"myrank\"", out.mSelf.rank);
    }

    if (const nlohmann::json* lines = Member(*data, "rank", "the answer")) {
        if (!lines->is_array()) {
            Mistyped("rank", "the answer", *lines, "a list");
        } else {
            for (size_t i = 0; i < lines->size(); ++i) {
                const nlohmann::json& line = (*lines)[i];
                const std::string where = "rank line " + std::to_string(i);
                if (!line.is_object()) {
                    engine::Debug::LogWarning(std::string(kRankWhere) + ": " + where + " is no object; skipped");
                    // A skipped line leaves no gap, so an index in rankUsers can be lower than the
                    // line number in the log, which counts the answer's own positions.
                    continue;
                }
                // A fresh user for each line, so a member missing here shows its default and not
                // the value of the line before.
                URankUser user;
                ReadText(line, "uid", where, user.userId);
                ReadText(line, "nickname", where, user.nickName);
                ReadText(line, "score", where, user.score);
                ReadRank(line, where, user.rank);
                out.rankUsers.push_back(std::move(user));
            }
        }
    }
    return true;
}

}  // namespace

// A tie passes: with a best of 500, another 500 is submitted again though SaveScore records
// nothing new, while 499 ends here. The log comes before SaveScore so that it shows the previous
// best.
void URank::HandlePlayerScoreOnGameOver(int32_t score) {
    if (score < S().score) return;
    engine::Debug::Log("uploadScore:highestScore:" + std::to_string(S().score) + " score:" + std::to_string(score));
    SaveScore(score);
    UPellary::submitRankScore(score);
}

void URank::GetGameRank(std::function<void(const URankData&)> callback) {
    // The answer is emptied and the callback kept before the bridge is asked, so even a reply
    // given within the call finds both ready and no lines of an earlier list remain.
    S().data = URankData{};
    S().rankCallback = std::move(callback);
    UPellary* pellary = UPellary::Instance();
    if (!pellary) {
        engine::Debug::LogWarning("URank.GetGameRank: no SDK bridge component; nothing asked");
        return;
    }
    // The lambda captures nothing: a reply goes to the callback kept when it arrives, which after
    // a second request is the later caller's.
    pellary->GetGameRank([](const std::string& data) { URank::OnGotRankData(data); });
}

void URank::OnGotRankData(const std::string& data) {
    engine::Debug::Log("data:" + data);
    if (data.empty()) return;
    nlohmann::json answer;
    std::string error;
    const bool parsed = engine::TryParseJson(data, answer, error) && answer.is_object();
    // ReadRankData runs only for a parsed object with status "1". Another status is no error here:
    // nothing is logged or read, and the callback gets the answer as it stands, all defaults after
    // a fresh GetGameRank.
    if (!parsed || (SDKJson::StatusText(answer) == "1" && !ReadRankData(answer, S().data)))
        engine::Debug::LogError("allRankJson error.");
    if (!S().rankCallback) return;
    auto callback = S().rankCallback;  // the callback may ask again
    // The callback takes a reference, and a new GetGameRank inside it would empty the shared
    // answer, so it is given a copy.
    URankData read = S().data;
    callback(read);
}

// This and the accessor below return the live state, not copies: writing through them changes what
// the next reply fills or calls, and a new GetGameRank overwrites both.
URankData& URank::mData() { return S().data; }
std::function<void(const URankData&)>& URank::OnGotRankDataCB() { return S().rankCallback; }
