// The null device draws nothing; it only notes the calls it accepted.
#include "platform/d3d8/null/null_device.h"

HRESULT CNullDevice::Render(const D3DDrawCall &call)
{
    ++m_drawCount;
    m_lastDraw = call;
    return D3D_OK;
}
