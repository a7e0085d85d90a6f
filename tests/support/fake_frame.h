// Test support: a frame opened on the fake Direct3D with a real window of the window layer, the message boxes it
// shows taken down instead of shown, and its hooks logged in order.
#pragma once

#include "platform/win32/win32_dialog.h"
#include "shell/app_frame.h"
#include "support/fake_direct3d.h"

#include <string>
#include <vector>

namespace testsupport {

inline FakeAdapter WindowedAdapter()
{
    return FakeAdapter{"Main adapter",
                       Mode(1280, 1024, D3DFMT_X8R8G8B8),
                       {Mode(640, 480, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_X8R8G8B8)},
                       D3DCAPS2_CANRENDERWINDOWED,
                       true,
                       {}};
}

struct ShownBox {
    std::string text;
    std::string caption;
    UINT type;
};

// Answers every message box with OK and keeps what it showed.
class CBoxRecorder : public IMessageBoxDriver {
public:
    CBoxRecorder() { SetMessageBoxDriver(this); }
    ~CBoxRecorder() { SetMessageBoxDriver(nullptr); }
    CBoxRecorder(const CBoxRecorder &) = delete;
    CBoxRecorder &operator=(const CBoxRecorder &) = delete;
    int Answer(HWND, LPCSTR text, LPCSTR caption, UINT type) override
    {
        shown.push_back(ShownBox{text, caption, type});
        return IDOK;
    }
    std::vector<ShownBox> shown;
};

// Opens `frame` on a fake Direct3D that makes the given device types; the fake stays readable (its log) after the
// frame has released it. Returns Open's result.
inline HRESULT OpenOnFake(CAppFrame &frame, CFakeDirect3D *&fake, std::vector<D3DDEVTYPE> creatable,
                          std::vector<FakeAdapter> adapters = {WindowedAdapter()})
{
    fake = new CFakeDirect3D(std::move(adapters));
    fake->creatable = std::move(creatable);
    fake->AddRef();
    return frame.OpenOn(fake, nullptr);
}

// Closes the frame's window if it is still there and empties the queue, quit message included.
inline void CloseFrame(CAppFrame &frame, CFakeDirect3D *&fake)
{
    if (frame.window && IsWindow(frame.window))
        SendMessage(frame.window, WM_CLOSE, 0, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    if (fake)
        fake->Release();
    fake = nullptr;
}

} // namespace testsupport
