#pragma once
// The charge points as the store knows them. U3DPayConfig (a kept component of the boot scene)
// says which store the build is for and carries its rows (PayItem: index, Google Play, Xiaomi and
// iOS names and prices); GetPayItem answers the store item (GP_ChargeItem) of one charge index.
// Xiaomi builds prefer the Xiaomi group component over the rows; Huawei, Samsung, Vivo and Oppo
// builds answer from their store components (GP_ChargeConfig.h).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

enum class EnumChargeType : int32_t { GooglePlay = 0, MI = 1, OPPO = 2, HUAWEI = 3, SAMSUNG = 4, VIVO = 5 };

// The member name of a store ("GooglePlay", "MI", "OPPO", ...); "" for a value outside the six.
const char* ChargeTypeName(EnumChargeType type);
// The store of a member name, exactly as ChargeTypeName writes it; false for any other text.
bool ChargeTypeFromName(std::string_view name, EnumChargeType& out);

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

    // Authoring files (the game never calls them) in the data folder. The file of a tag is
    // "u3dpayconfig_" + tag + ".json"; only the tag's ASCII letters and digits enter the name,
    // and a tag without any counts as unset: "请先设置TAG" is logged and nothing happens.
    static std::filesystem::path localFile(const std::string& tag);
    // Writes the store ("payType") and the rows ("items") to the tag's file, as one atomic step.
    bool writeToLocal() const;
    // Reads the tag's file back: a JSON object sets the store and replaces the rows (wrongly typed
    // values logged and defaulted); anything else logs "加载失败[<tag>]" and changes nothing. The
    // index is not rebuilt (doInit does that).
    bool loadFromConfig();

    std::string tag;
    std::vector<PayItem> GPPayItems;
    EnumChargeType mChargeType = EnumChargeType::GooglePlay;

protected:
    void Awake() override;
    void OnDestroy() override;
};
