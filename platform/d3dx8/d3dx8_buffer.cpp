// ID3DXBuffer: a block of zeroed memory handed out by D3DX, freed with its last reference.
#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/ref_counted.h"

#include <new>
#include <vector>

namespace {

class CD3DXBuffer : public CRefCounted<ID3DXBuffer> {
public:
    explicit CD3DXBuffer(DWORD numBytes) : m_bytes(numBytes, 0) {}
    void *GetBufferPointer() override { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(m_bytes.size()); }

private:
    std::vector<unsigned char> m_bytes;
};

} // namespace

HRESULT D3DXCreateBuffer(DWORD numBytes, ID3DXBuffer **buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = new (std::nothrow) CD3DXBuffer(numBytes);
    return *buffer ? D3D_OK : E_OUTOFMEMORY;
}
