#pragma once
// ADChargeCallback: the single receiver "AdChargeObj" of the Java side's charge-video request
// ("showAd", no argument), which is handed to LAdsAPI::ShowChargeVideo.
#include "engine/core/Component.h"

namespace ads {

class ADChargeCallback : public engine::Component {
public:
    static constexpr const char* kObjectName = "AdChargeObj";

    // The single receiver; its kept object is made on the first call.
    static ADChargeCallback* newInstance();
    static ADChargeCallback* ins();

    void showAd();

    bool autoDestroy = false;
};

}  // namespace ads
