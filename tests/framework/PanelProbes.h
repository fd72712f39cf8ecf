// Panel classes named by the layouts under tests/fixtures/panels/UIPrefabs.
#pragma once

#include "framework/UPanelBase.h"

// A plain panel that counts its hooks.
class ProbePanel : public UPanelBase<ProbePanel> {
public:
    int awakes = 0, enables = 0, disables = 0;

protected:
    void _Awake() override { ++awakes; }
    void _OnEnable() override { ++enables; }
    void _OnDisable() override { ++disables; }
};

// Takes the back key for itself from its creation hook on.
class BackHookPanel : public UPanelBase<BackHookPanel> {
public:
    static inline int presses = 0;

protected:
    void _Awake() override {
        SetSpecialBackFunction([] { ++presses; });
    }
};

// Handles the "OnClose" message.
class CloseProbePanel : public UPanelBase<CloseProbePanel> {
public:
    static inline int closes = 0;
    void OnClose() { ++closes; }
};
