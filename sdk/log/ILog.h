#pragma once
// KVXSDKLOG::ILog: the publisher's log service, one typed field per call: a record is
// InitLog(kind), its setters, SendLog(kind). Log_GP calls the Java class
// com.games.gp.sdks.account.log.LogAPI (each method named as the operation with a lower-case first
// letter, InitLog as "initLogT"); Log_Editor does nothing. Chosen once by KVXControl::getLogImpl.
#include <string>

#include "engine/java/JavaClass.h"

namespace KVXSDKLOG {

#define KVX_LOG_SETTERS(X)                                                                              \
    X(SetDeathScore, int) X(SetDeathDistance, int) X(SetDeathRoadName, int) X(SetDeathRevieveCount, int) \
    X(SetDeathItemCosts, const std::string&) X(SetDeathDiamondNum, int) X(SetDeathResult, int)            \
    X(SetDeathItems, const std::string&) X(SetDeathGameStar, int) X(SetDeathCoinCollection, int)          \
    X(SetDeathGameTime, int) X(SetDeathPath, int) X(SetDeathHeroId, const std::string&)                   \
    X(SetConsumeItemId, int) X(SetConsumeDistance, int) X(SetConsumeMaxLevel, int)                       \
    X(SetConsumeCardNum, int) X(SetConsumeDiamondNum, int) X(SetConsumePath, int)                         \
    X(SetConsumeHeroId, const std::string&) X(SetChargeMoney, float) X(SetChargeMaxLevel, int)            \
    X(SetChargeId, int) X(SetChargeLevel, int) X(SetChargePath, int) X(SetChargeHeroId, const std::string&) \
    X(SetPageType, int) X(SetPageFrom, const std::string&) X(SetPageTo, const std::string&)               \
    X(SetPageRemark, const std::string&)

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Init() = 0;
    virtual void InitLog(int logType) = 0;
    virtual void SendLog(int logType) = 0;
#define KVX_LOG_DECLARE(name, type) virtual void name(type value) = 0;
    KVX_LOG_SETTERS(KVX_LOG_DECLARE)
#undef KVX_LOG_DECLARE
    void printNotImpl(const std::string& method) const;
};

class Log_Editor : public ILog {
public:
    void Init() override {}
    void InitLog(int) override {}
    void SendLog(int) override {}
#define KVX_LOG_EMPTY(name, type) void name(type) override {}
    KVX_LOG_SETTERS(KVX_LOG_EMPTY)
#undef KVX_LOG_EMPTY
};

class Log_GP : public ILog {
public:
    static constexpr const char* kJavaClass = "com.games.gp.sdks.account.log.LogAPI";
    // Opens the class; without it every call does nothing.
    void Init() override;
    void InitLog(int logType) override { Call("initLogT", logType); }
    void SendLog(int logType) override { Call("sendLog", logType); }
#define KVX_LOG_FORWARD(name, type) void name(type value) override { Call(JavaName(#name), value); }
    KVX_LOG_SETTERS(KVX_LOG_FORWARD)
#undef KVX_LOG_FORWARD

    engine::JavaClass mJava;

private:
    static std::string JavaName(const char* name);
    template <class V> void Call(const std::string& method, const V& value) {
        if (mJava) mJava.CallStatic(method, value);
    }
};

}  // namespace KVXSDKLOG
