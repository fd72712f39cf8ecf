#pragma once
// DeLockUI: the popup of the key-locked first level of the next section: how many golden keys the
// section needs, and either the find button (a level where a key can still be earned) or, with
// enough keys, the unlock button. It only reports the choice to the map through its callback.
// The find button calls back while the popup closes; the unlock button only once it is gone, so
// the map's unlock animation plays on an uncovered map. Closing with the back key calls nothing.
#include <functional>
#include <string>

#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"
#include "kit/Popup.h"

class DeLockUI : public UPanelBase<DeLockUI> {
public:
    static constexpr const char* C_NAME = "DeLockUI";
    static constexpr float kCloseDelay = 0.3f;

    engine::Ref<engine::Text> keyNumTxt;
    engine::Ref<Popup> popAnim;
    engine::Ref<engine::GameObject> findBtn, deLockBtn;
    std::function<void(const UDataLevel*)> OnFindClick;
    const UDataLevel* levelData = nullptr;

    static void Show(const std::string& des, std::function<void(const UDataLevel*)> OnFindClick,
                     const UDataLevel* levelData, bool isLock);
    void InitUI(const std::string& des, bool isLock);

    void FindLevel();
    void OnDeLockClick();
    void OnCloseBtnClick();

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void OnDelockClose();
    void OnCloseUI();
    bool closing_ = false;
};
