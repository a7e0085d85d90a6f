// Reference counting shared by every platform object that implements a COM-style interface.
#pragma once

#include "platform/win32/win32_types.h"

#include <atomic>

// Implements AddRef/Release for an interface Base; the object deletes itself at zero.
template <class Base>
class CRefCounted : public Base {
public:
    HRESULT QueryInterface(REFIID, void **ppvObject) override
    {
        if (ppvObject)
            *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~CRefCounted() override = default;

private:
    std::atomic<ULONG> m_refs{1};
};
