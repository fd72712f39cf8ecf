#include "sdk/URank.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/MD5Code.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"

namespace {

constexpr const char* kDayKey = "highestScoreDay";
constexpr const char* kScoreKey = "highestScore";
constexpr const char* kDistanceKey = "highestDistance";
constexpr const char* kMaxScoreKey = "highestScore_keep";
constexpr const char* kMaxDistanceKey = "highestDistance_keep";

struct State {
    int32_t score = 0;
    int32_t distance = 0;
};

State& S() {
    static State state;
    return state;
}

ENGINE_ON_RESET(URank) { S() = State{}; }

int32_t Today() { return engine::WallClock::Now().Day(); }

void StoreBest(const char* key, int32_t value) { UPlayerUtils::Save(key, MD5Code::Encode(std::to_string(value))); }

// A stored best that does not decode reads 0: the bests are only a record, never worth a failed start.
int32_t LoadBest(const char* key) {
    std::string text = MD5Code::Decode(UPlayerUtils::GetString(key, MD5Code::Encode("0")));
    int32_t value = 0;
    if (!UNumberText::ParseInt32(text, value)) {
        engine::Debug::LogError(std::string("URank.Read: stored \"") + key + "\" is no number; reading 0");
        return 0;
    }
    return value;
}

std::string MaxKey(const char* key) { return MD5Code::Encode(std::string(key) + UPlayerUtils::imei()); }

float LoadMax(const char* key) {
    std::string stored = engine::Settings::GetString(MaxKey(key));
    float value = 0;
    if (stored.empty() || !UNumberText::ParseFloat(MD5Code::Decode(stored), value)) return 0;
    return value;
}

void StoreMax(const char* key, float value) {
    engine::Settings::SetString(MaxKey(key), MD5Code::Encode(UNumberText::FormatFloat(value)));
}

}  // namespace

void URank::Read() {
    if (UPlayerUtils::GetInt(kDayKey, -1) != Today()) {
        UPlayerUtils::Save(kDayKey, Today());
        StoreBest(kScoreKey, 0);
        StoreBest(kDistanceKey, 0);
    }
    S().score = LoadBest(kScoreKey);
    S().distance = LoadBest(kDistanceKey);
}

bool URank::SaveScore(int32_t score) {
    engine::Debug::Log("SaveScore: highestScore:" + std::to_string(S().score) + " new Score:" + std::to_string(score));
    if (score > MaxScore()) SetMaxScore(float(score));
    if (score <= S().score) return false;
    engine::Debug::Log("New Record: " + std::to_string(score));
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

std::string URank::GetTimeFormatStr(int64_t seconds) {
    if (seconds < 60) return "";
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    int64_t hours = rest / 3600;
    int64_t minutes = rest % 3600 / 60;
    return std::to_string(days) + "天" + std::to_string(hours) + "时" + std::to_string(minutes) + "分";
}
