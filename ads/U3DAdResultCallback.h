#pragma once
// U3DAdResultCallback: the per-request receiver of advert results sent from Java (messages by
// method name with one text: the advert kind as an integer, for OnCD and OnKVXWallReward the
// kind, "_" and a value). Each writes its own name to the error log and passes the result on to
// OnResultEvt. Its object is kept across scene loads.
//
// A kind or value that is not a number is read as 0 (logged), so a malformed message still
// answers the request.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/AdvertWrapper.h"

class U3DAdResultCallback : public engine::Component {
public:
    std::function<void(bool, PushType, AdPlayResultCode, float)> OnResultEvt;

    void OnSuccess(std::string text);
    void OnVIPSkip(std::string text);
    void OnFail(std::string text);
    void OnSkip(std::string text);
    void OnNoData(std::string text);
    void OnPlaying(std::string text);
    void OnLimit(std::string text);
    void OnCD(std::string text);
    void OnKVXWallReward(std::string text);

    std::string toString();

protected:
    void Awake() override;

private:
    void Raise(bool result, const std::string& kindText, AdPlayResultCode code, float time);
};
