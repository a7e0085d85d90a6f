// DXTrace: one line on standard error per failed platform call, plus the modal box when asked for, both naming the
// result code as well as giving its number, so a player can tell "no sound device" from "no 3D device".
#include "platform/dxerr8/dxerr8.h"

#include "platform/d3d8/d3d8_types.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/dinput8/dinput8.h"
#include "platform/dsound8/dsound8.h"

#include <atomic>
#include <cstdio>

namespace {

// Turns a result code into its name and reports a failed call to up to three places. DXTrace
// builds one line of text, writes it to standard error, then calls the observer and, if a box was
// asked for, the message box handler. The two callbacks are process-wide atomics, so they can be
// set from another thread while a trace runs; null means none is set.
std::atomic<DXTraceMessageBoxHandler> messageBoxHandler{nullptr};
std::atomic<DXTraceObserver> traceObserver{nullptr};

struct NamedCode {
    HRESULT code;
    // Points to a string literal, so the name DXGetErrorString8 returns stays valid and must not
    // be freed.
    const char *name;
};

// The codes the program's platform calls answer with. Where two names share a value (DSERR_INVALIDPARAM and
// E_INVALIDARG, say) the general one stands.
const NamedCode kNamedCodes[] = {
    {S_OK, "S_OK"},
    {S_FALSE, "S_FALSE"},
    {E_NOTIMPL, "E_NOTIMPL"},
    {E_NOINTERFACE, "E_NOINTERFACE"},
    {E_POINTER, "E_POINTER"},
    {E_FAIL, "E_FAIL"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_INVALIDARG, "E_INVALIDARG"},
    {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED"},
    {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
    {D3DERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {D3DERR_UNSUPPORTEDALPHAOPERATION, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {D3DERR_TOOMANYOPERATIONS, "D3DERR_TOOMANYOPERATIONS"},
    {D3DERR_CONFLICTINGRENDERSTATE, "D3DERR_CONFLICTINGRENDERSTATE"},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
    {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA"},
    {DS_NO_VIRTUALIZATION, "DS_NO_VIRTUALIZATION"},
    {DSERR_ALLOCATED, "DSERR_ALLOCATED"},
    {DSERR_INVALIDCALL, "DSERR_INVALIDCALL"},
    {DSERR_PRIOLEVELNEEDED, "DSERR_PRIOLEVELNEEDED"},
    {DSERR_BADFORMAT, "DSERR_BADFORMAT"},
    {DSERR_NODRIVER, "DSERR_NODRIVER"},
    {DSERR_BUFFERLOST, "DSERR_BUFFERLOST"},
    {DSERR_BUFFERTOOSMALL, "DSERR_BUFFERTOOSMALL"},
    {DSERR_NOAGGREGATION, "DSERR_NOAGGREGATION"},
    {DIERR_OTHERAPPHASPRIO, "DIERR_OTHERAPPHASPRIO"},
    {DIERR_NOTACQUIRED, "DIERR_NOTACQUIRED"},
    {DIERR_INPUTLOST, "DIERR_INPUTLOST"},
    {DIERR_DEVICENOTREG, "DIERR_DEVICENOTREG"},
};

} // namespace

const char *DXGetErrorString8(HRESULT hr)
{
    // A linear search in which the first match wins, so the table's order decides which name a
    // shared value gets.
    for (const NamedCode &named : kNamedCodes)
        if (named.code == hr)
            return named.name;
    return "Unknown";
}

HRESULT DXTrace(const char *file, DWORD line, HRESULT hr, const char *msg, BOOL popMsgBox)
{
    // Null strings become empty ones, because %s needs a real string; the observer receives the
    // replacements too.
    if (!file)
        file = "";
    if (!msg)
        msg = "";
    // A longer message is cut to 511 characters plus the terminator, so a long path can push the
    // code off the end.
    char text[512];
    std::snprintf(text, sizeof text, "%s(%u): %s failed: %s (hr=0x%08X)", file, static_cast<unsigned>(line), msg,
                  DXGetErrorString8(hr), static_cast<unsigned>(hr));
    std::fprintf(stderr, "%s\n", text);
    // The pointer is loaded once into a local, so the one tested is the one called even if another
    // thread replaces it in between.
    if (DXTraceObserver observer = traceObserver.load())
        observer(file, line, hr, msg, popMsgBox);
    // Comes last because the handler blocks until the box is dismissed; by then the line is
    // already on standard error and the observer has run.
    if (popMsgBox) {
        if (DXTraceMessageBoxHandler handler = messageBoxHandler.load())
            handler("Unexpected error encountered", text);
    }
    // The code passes through unchanged, whether or not a callback was set.
    return hr;
}

void DXTraceSetMessageBoxHandler(DXTraceMessageBoxHandler handler) { messageBoxHandler.store(handler); }

void DXTraceSetObserver(DXTraceObserver observer) { traceObserver.store(observer); }
