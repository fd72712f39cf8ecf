#pragma once
// FindLevelUI: the popup of a level that already has three stars: it offers to jump to the first
// level that still lacks stars. The find button calls back at once (while the popup closes);
// the back key closes it without calling back. 0.5 s of unscaled time after the close starts the
// panel is destroyed.
#include <functional>

#include "data/UDataLevel.h"
#include "framework/UPanelBase.h"
#include "kit/Popup.h"

class FindLevelUI : public UPanelBase<FindLevelUI> {
public:
    static constexpr const char* C_NAME = "FindLevelUI";
    static constexpr float kCloseDelay = 0.5f;

    engine::Ref<Popup> popAnim;
    std::function<void(const UDataLevel*)> OnBackFunc;
    const UDataLevel* levelData = nullptr;

    static void Show(std::function<void(const UDataLevel*)> OnFIndClick, const UDataLevel* levelData);

    void FindLevelClick();
    void OnCloseUIClick();

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    bool closing_ = false;
};
