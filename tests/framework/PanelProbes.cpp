/*
 * Registers the probe panels and binds "OnClose" so messages sent by name arrive.
 */
#include "PanelProbes.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(ProbePanel, UVisualPanel) {}
ENGINE_REGISTER(BackHookPanel, UVisualPanel) {}
ENGINE_REGISTER(CloseProbePanel, UVisualPanel) { type.Method("OnClose", &CloseProbePanel::OnClose); }
