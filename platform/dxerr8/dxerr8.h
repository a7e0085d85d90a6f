// The DirectX error library's trace: a failed platform call is reported with its source, line, result code (its
// name and number) and step name, on standard error and, when asked for, in a modal error box.
#pragma once

#include "platform/win32/win32_types.h"

// The code's name ("DSERR_NODRIVER", "D3DERR_NOTAVAILABLE", ...), or "Unknown".
const char *DXGetErrorString8(HRESULT hr);

// Traces "SOURCE(LINE): STEP failed: NAME (hr=0xNUMBER)"; the box shows the same line. Returns hr, so a caller
// can trace and return in one statement.
HRESULT DXTrace(const char *file, DWORD line, HRESULT hr, const char *msg, BOOL popMsgBox);

// The application shell shows the modal box through this handler (it blocks until dismissed);
// without one, a trace that asks for a box only goes to standard error.
typedef void (*DXTraceMessageBoxHandler)(const char *caption, const char *text);
void DXTraceSetMessageBoxHandler(DXTraceMessageBoxHandler handler);

// Test hook: sees every trace as it is made (null to stop).
typedef void (*DXTraceObserver)(const char *file, DWORD line, HRESULT hr, const char *msg, BOOL popMsgBox);
void DXTraceSetObserver(DXTraceObserver observer);
