// Catching the end signals on POSIX systems: the handler only marks the request, which the message loop and
// the headless run read between their steps (nothing else is safe inside a signal handler).
#include "platform/signals/end_request.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t g_requests = 0;
std::sig_atomic_t g_taken = 0;

extern "C" void MarkEndRequest(int) { g_requests = g_requests + 1; }

} // namespace

void CatchEndRequests()
{
    struct sigaction action = {};
    action.sa_handler = MarkEndRequest;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

bool TakeEndRequest()
{
    if (g_requests == g_taken)
        return false;
    g_taken = g_requests;
    return true;
}

bool EndRequested() { return g_requests != 0; }

void EndRequestServed() {}
