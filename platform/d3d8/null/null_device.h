// The null Direct3D 8 backend: a device that keeps every state and resource in memory and draws nothing.
// Headless runs and tests compose the LCD picture on it exactly as on a real device.
#pragma once

#include "platform/d3d8/device_base.h"

// One adapter with a few display modes; devices it creates are CNullDevice.
IDirect3D8 *Direct3DCreate8Null();

class CNullDevice : public CDeviceBase {
public:
    CNullDevice(IDirect3D8 *d3d, const D3DPRESENT_PARAMETERS &params) : CDeviceBase(d3d, params) {}

    // The draws accepted so far, and the last one; tests check what a pass asked for.
    UINT DrawCount() const { return m_drawCount; }
    const D3DDrawCall &LastDraw() const { return m_lastDraw; }

protected:
    HRESULT Render(const D3DDrawCall &call) override;

private:
    UINT m_drawCount = 0;
    D3DDrawCall m_lastDraw = {};
};
