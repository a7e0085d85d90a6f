// Catching the console's end events on Windows. The handler runs on a thread of its own, and for a close, a
// log-off or a shutdown the system ends the program as soon as it returns: so it marks the request and waits
// until the program's saves are done, within the few seconds the system allows.
#include "platform/signals/end_request.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<int> g_requests{0};
int g_taken = 0;
HANDLE g_served = nullptr;

BOOL WINAPI MarkEndRequest(DWORD event)
{
    ++g_requests;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(g_served, 4000);
    return TRUE;
}

} // namespace

void CatchEndRequests()
{
    if (!g_served)
        g_served = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(MarkEndRequest, TRUE);
}

bool TakeEndRequest()
{
    const int requests = g_requests;
    if (requests == g_taken)
        return false;
    g_taken = requests;
    return true;
}

bool EndRequested() { return g_requests != 0; }

void EndRequestServed()
{
    if (g_served)
        SetEvent(g_served);
}
