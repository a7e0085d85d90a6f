// Requests from outside to end the program: on Linux a closed terminal or a log-off (SIGHUP), kill's signal
// (SIGTERM) and Ctrl+C (SIGINT); on Windows the console's Ctrl+C, its close, a log-off and a shutdown. Each is
// caught and taken as a quit, so the program ends the way quitting does, with its saves. Each target catches
// them its own way (end_request_posix.cpp, end_request_windows.cpp).
#pragma once

// From now on the requests are caught instead of ending the program at once.
void CatchEndRequests();
// True once, for the first request not taken yet; the loop that takes it ends the program.
bool TakeEndRequest();
// True once any request came, taken or not.
bool EndRequested();
// The program's saves are done: a system that ends the program as soon as the request is answered (the
// Windows console) is answered now.
void EndRequestServed();
