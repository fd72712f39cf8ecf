/*
 * Grants idle income for a typed number of days and shows the current income per second. ShowUI
 * refreshes that rate on each enable. ClickGet reads the days, has AutoBuildDataManager compute
 * the income, and changes the idle money only after every check has passed.
 */
#include "screens/TestAutoDataWindows.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoGetShowWindows.h"
#include "idle/AutoModeUI.h"
#include "kit/BackKey.h"
#include "kit/UIManager.h"
#include "screens/DeveloperPanels.h"

void TestAutoDataWindows::_Awake() {
    // A refused panel gets no back key handler.
    if (DeveloperPanels::Refused(this)) return;
    SetBackKey(this, &TestAutoDataWindows::ClickClose);
}

void TestAutoDataWindows::_OnEnable() { ShowUI(); }

void TestAutoDataWindows::ShowUI() {
    realitySecBene = AutoBuildDataManager::Instance().GetAllBuildSecBene();
    if (realitySecBeneText) realitySecBeneText->text = "每秒收益:" + UIManager::FormatAutoData(realitySecBene);
}

void TestAutoDataWindows::ClickGet() {
    AutoBuildDataManager& idle = AutoBuildDataManager::Instance();
    const std::optional<double> days = DeveloperPanels::ReadNumber(dayNumText.get());
    // Days become seconds, so 0.5 gives 43200. An unreadable entry gives 0 here and is turned away
    // by the next step.
    const double seconds = days ? *days * 24 * 3600 : 0;
    // GetBenefitByTime answers an overflowing income with the largest double.
    const double income = days && *days >= 0 && std::isfinite(seconds) ? idle.GetBenefitByTime(seconds) : -1;
    // The total is tested before SetBenefit, since two finite amounts can still add up to
    // infinity. A NaN income passes both comparisons and is caught by isfinite.
    if (income < 0 || income >= DBL_MAX || !std::isfinite(idle.GetAllBenefit() + income)) {
        engine::Debug::LogWarning("测试挂机天数无效: " + DeveloperPanels::FieldText(dayNumText.get()));
        DeveloperPanels::ShowBadNumber();
        return;
    }
    idle.SetBenefit(income);
    // The balance is redrawn only if the idle screen exists; the grant itself does not depend on
    // it.
    if (AutoModeUI* screen = AutoModeUI::Live()) screen->UpdateBenefitUI();
    AutoGetShowWindows::Show(UIManager::FormatAutoData(income));
}

void TestAutoDataWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(TestAutoDataWindows, UVisualPanel) {
    type.Field("dayNumText", &TestAutoDataWindows::dayNumText);
    type.Field("secBenfitNumText", &TestAutoDataWindows::secBenfitNumText);
    type.Field("realitySecBeneText", &TestAutoDataWindows::realitySecBeneText);
    type.Field("mulText", &TestAutoDataWindows::mulText);
    type.Method("ClickGet", &TestAutoDataWindows::ClickGet);
    type.Method("UpdateMul", &TestAutoDataWindows::UpdateMul);
    type.Method("ClickClose", &TestAutoDataWindows::ClickClose);
}
