#pragma once
// UDataPushGift (ids 20001..20999): one gift offer.
#include <string>

#include "framework/UDataBase.h"
#include "framework/UDataRowClass.h"

class UDataPushGift : public UDataBase {
public:
    static constexpr int MIN_ID = 20001;
    static constexpr int MAX_ID = 20999;

    // Column keys.
    static constexpr const char* PushGiftBuyCount_购买次数 = "PushGiftBuyCount";
    static constexpr const char* PushGiftAPrice_美元价格 = "PushGiftAPrice";
    static constexpr const char* PushLocalKey_标题 = "PushLocalKey";
    static constexpr const char* name_名称 = "name";
    static constexpr const char* isVideoGift_视频礼包 = "isVideoGift";

    int PushGiftBuyCount = 0;  // purchases that end the offer; 0 or less: always available
    float PushGiftAPrice = 0;  // price shown with "$" in English
    std::string PushLocalKey;  // localisation key of the title
    std::string name;          // no reader
    bool isVideoGift = false;  // obtained by watching a video

    void InitValues() override;
    static void DeclareColumns(UDataColumns<UDataPushGift>& c);
};
