// DXTrace: one line on standard error per failed platform call, plus the modal box when asked for.
#include "platform/dxerr8/dxerr8.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<DXTraceMessageBoxHandler> messageBoxHandler{nullptr};
std::atomic<DXTraceObserver> traceObserver{nullptr};

} // namespace

HRESULT DXTrace(const char *file, DWORD line, HRESULT hr, const char *msg, BOOL popMsgBox)
{
    if (!file)
        file = "";
    if (!msg)
        msg = "";
    char text[512];
    std::snprintf(text, sizeof text, "%s(%u): %s hr=0x%08X", file, static_cast<unsigned>(line), msg,
                  static_cast<unsigned>(hr));
    std::fprintf(stderr, "%s\n", text);
    if (DXTraceObserver observer = traceObserver.load())
        observer(file, line, hr, msg, popMsgBox);
    if (popMsgBox) {
        if (DXTraceMessageBoxHandler handler = messageBoxHandler.load())
            handler("Unexpected error encountered", text);
    }
    return hr;
}

void DXTraceSetMessageBoxHandler(DXTraceMessageBoxHandler handler) { messageBoxHandler.store(handler); }

void DXTraceSetObserver(DXTraceObserver observer) { traceObserver.store(observer); }
