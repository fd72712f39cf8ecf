#pragma once
// The economy's windows on the game's content: the panel root and catalogs, the first chapter,
// the energy timer, a paying player with a full bar, adverts that answer when told, the desktop store (its purchases
// succeed at once) and the purchase pages recorded on their way to the pay facade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataLinks.h"
#include "data/DataSuport.h"
#include "engine/testing/Input.h"
#include "sdk/pay/UPaymentConfigManager.h"
#include "tests/sdk/PayTestSupport.h"
#include "tests/screens/LevelScreensFixture.h"

namespace economykit {

using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

class EconomyWindowsFixture : public screenkit::LevelScreensFixture {
protected:
    FakeAdvertWrapper* ads = nullptr;
    DataLinks::Scoped dataLinks;
    DataSuport bridge;  // the game data the pay module reads and grants through
    // The page of each purchase handed to the pay facade, in order.
    std::vector<int> pages;

    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        ChapterDataManager::Instance().SetChapter(1);
        ads = InstallAdverts();
        paytest::PaymentObjects();
        USDKUtils::UPaymentConfigManager::Initialize();
        auto pay = DataLinks::Get().pay;
        DataLinks::Get().pay = [this, pay](DataLinks::PayKind kind, std::shared_ptr<const DataPayItem> entry, int itemId,
                                           int countOrLevel, int pageId, DataLinks::PayAnswer answer) {
            pages.push_back(pageId);
            pay(kind, std::move(entry), itemId, countOrLevel, pageId, std::move(answer));
        };
    }
    // Taps a control below the popup root; the frame after the tap has run.
    bool TapPopup(const std::string& path) {
        const bool hit = engine::testkit::Tap(std::string(kPopupRoot) + path);
        h.Frame();
        return hit;
    }
    // Answers the last advert asked for.
    void Watched(AdPlayResultCode code = AdPlayResultCode::成功) {
        ASSERT_FALSE(ads->shown.empty());
        ads->Answer(ads->shown.size() - 1, code);
        h.Frame();
    }
};

}  // namespace economykit
