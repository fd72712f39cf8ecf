#pragma once
// The charge points as the store knows them. U3DPayConfig (a kept component of the boot scene)
// says which store the build is for and carries its rows (PayItem: index, Google Play, Xiaomi and
// iOS names and prices); GetPayItem answers the store item (GP_ChargeItem) of one charge index.
// Xiaomi builds prefer the Xiaomi group component over the rows; Huawei, Samsung, Vivo and Oppo
// builds answer from their store components (GP_ChargeConfig.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

enum class EnumChargeType : int32_t { GooglePlay = 0, MI = 1, OPPO = 2, HUAWEI = 3, SAMSUNG = 4, VIVO = 5 };

struct PayItem {
    int32_t chargeId = 0;
    bool isMonthly = false;
    std::string displayName;
    std::string gpName;
    float gpPrice = 0;
    std::string miName;
    float miPrice = 0;
    std::string iosName;
    float iosPrice = 0;
};

struct GP_ChargeItem {
    int32_t chargeIndex = 0;
    float chargeAmount = 0;
    std::string chargeName;
    std::string chargeDesc;
    bool hasDesc = true;  // false: the request sends "name" null
    bool isMonth = false;
    EnumChargeType mType = EnumChargeType::GooglePlay;
};

class U3DPayConfig : public engine::Component {
public:
    // The kept one; else the scene's, which is then indexed; null when the scene has none.
    static U3DPayConfig* getInstance();
    // The store item of a charge index; null for an unknown index or without a configuration.
    static std::shared_ptr<const GP_ChargeItem> GetPayItem(int chargeIndex);
    // The product names to register with the store (monthly ones with isMonth).
    static std::vector<std::string> getAllCharges(bool isMonth);
    static std::vector<int> getAllChargeIds();

    std::vector<std::string> getAllNormalCharges() const;
    std::vector<std::string> getAllMonthCharges() const;
    std::vector<int> getAllChargeIdsOfConfig() const;
    // Rebuilds the index of charge index to row (rows with a Google Play or iOS name; a later row
    // with the same index wins).
    void doInit();

    std::string tag;
    std::vector<PayItem> GPPayItems;
    EnumChargeType mChargeType = EnumChargeType::GooglePlay;

protected:
    void Awake() override;
    void OnDestroy() override;
};
