#pragma once
// The per-store charge-point tables. The single-group stores (Huawei, Xiaomi, Samsung, Vivo) carry
// one group of store items each; the Oppo component carries one group per country. U3DPayConfig
// answers from them when the build is for that store.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/pay/U3DPayConfig.h"

struct GPChargeConfigGroup {
    GPChargeConfigGroup() = default;
    GPChargeConfigGroup(std::string displayName, std::string countryCode)
        : desc(std::move(displayName)), code(std::move(countryCode)) {}

    // The first item with that charge index, or null.
    const GP_ChargeItem* find(int chargeIndex) const;

    std::string desc;  // the group's display name
    std::string code;  // the country code of an Oppo group
    std::vector<GP_ChargeItem> items;
};

class GP_ChargeConfigBase : public engine::Component {
public:
    // The first item of the group with that charge index, or null.
    const GP_ChargeItem* findByChargeIndex(int index) const { return mGoup.find(index); }
    std::vector<std::string> getAllNormalCharges() const;
    std::vector<std::string> getAllMonthCharges() const;
    std::vector<int> getAllChargeIds() const;

    GPChargeConfigGroup mGoup;
};

class GP_HUAWEIChargeConfig : public GP_ChargeConfigBase {
public:
    static GP_HUAWEIChargeConfig* Instance();  // the stored one, else the scene's

protected:
    void Awake() override;
    void OnDestroy() override;
};

class GP_MIChargeConfig : public GP_ChargeConfigBase {
public:
    static GP_MIChargeConfig* Instance();  // set only when one is created

protected:
    void Awake() override;
    void OnDestroy() override;
};

class GP_SAMSUNGChargeConfig : public GP_ChargeConfigBase {
public:
    static GP_SAMSUNGChargeConfig* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class GP_VIVOChargeConfig : public GP_ChargeConfigBase {
public:
    static GP_VIVOChargeConfig* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class GP_OppoChargeConfig : public engine::Component {
public:
    static GP_OppoChargeConfig* Instance();  // the stored one, else the scene's

    // Whether a group is configured for the country (the code is taken in upper case).
    bool isValidCountry(const std::string& code) const;
    // The item of a charge index in the group stored under the code as given; a code without a
    // group reads the TW group. Null without an instance or for an unknown index.
    static const GP_ChargeItem* findByChargeIndex(const std::string& code, int index);

    GPChargeConfigGroup mGoupIN{"印度", "IN"};
    GPChargeConfigGroup mGoupID{"印度尼西亚", "ID"};
    GPChargeConfigGroup mGoupTW{"台湾", "TW"};
    GPChargeConfigGroup mGoupVN{"越南", "VN"};
    GPChargeConfigGroup mGoupTH{"泰国", "TH"};
    GPChargeConfigGroup mGoupPH{"菲律宾", "PH"};
    GPChargeConfigGroup mGoupMY{"马来西亚", "MY"};

    // Authoring checks (the game never runs them; the editor checks the groups on creation). Each
    // fault is one line of the error log.
    // The group's own faults; answers the charge indexes it collected (also the wrong ones).
    static std::vector<int> checkIsEmpty(const GPChargeConfigGroup& group);
    // Every group checked, and each compared with the charge indexes of the group before it.
    void validCharges() const;
    // Every group checked and compared with the rows of U3DPayConfig.
    void validToGP() const;
    // The seven display names back to their defaults.
    void resetNames();
    // Writes every group, in the order IN, ID, TW, VN, TH, PH, MY, to "oppo_charge.json" in the
    // data folder, as one atomic step.
    bool saveToLocal() const;

    // Country code to group, filled when the component is created.
    std::map<std::string, GPChargeConfigGroup*> maps;

private:
    std::vector<const GPChargeConfigGroup*> groupsInOrder() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
