// The Direct3D 8 device over OpenGL: the shared device base keeps state and resources in memory, this class
// draws them with the fixed-function program and shows them. Where the window keeps its back buffer between
// frames and has the back buffer's size, the drawing goes straight into the window; elsewhere into a
// framebuffer of the back buffer's size, copied onto the window to be shown. Sizes asked for in the window's
// units become the window's pixels on high-density displays.
#pragma once

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl/gl_context.h"
#include "platform/d3d8/gl/gl_fixed_function.h"

class CGLDevice : public CDeviceBase {
public:
    // Makes the context and the GL objects; null (with the reason in *result) when that fails.
    static CGLDevice *Create(IDirect3D8 *d3d, HWND window, const D3DPRESENT_PARAMETERS &params, HRESULT *result);

    HRESULT Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT Present(const RECT *sourceRect, const RECT *destRect, HWND destWindowOverride,
                    const void *dirtyRegion) override;
    // The back buffer surface holds the drawn pixels when it is asked for (screenshots, tests).
    HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **backBufferSurface) override;
    // Sizes are asked for in the window's units; the back buffer has them in the window's pixels.
    HRESULT Reset(D3DPRESENT_PARAMETERS *presentationParameters) override;

protected:
    ~CGLDevice() override;
    HRESULT Render(const D3DDrawCall &call) override;
    HRESULT OnReset(const D3DPRESENT_PARAMETERS &params) override;

private:
    CGLDevice(IDirect3D8 *d3d, const D3DPRESENT_PARAMETERS &params) : CDeviceBase(d3d, params) {}

    // Takes the back buffer's size; the framebuffer follows it where the device draws into one.
    bool MakeFramebuffer(const D3DPRESENT_PARAMETERS &params);
    bool MakeOwnFramebuffer();
    void ReleaseFramebuffer();
    // Whether this frame can be drawn straight into the window: a window, not the full screen, that keeps its
    // back buffer, single-sampled, at the back buffer's size, with depth and stencil where the device has them.
    bool WindowTakesTheDrawing();
    // Binds where this frame is drawn, chosen at its first clear or draw; false when no framebuffer can be made.
    bool BindTarget();
    // The single-sample framebuffer holding the finished picture (resolving multisampling first).
    GLuint ResolvedFramebuffer();
    // A full-screen device takes the whole display with its window; a reset to a window gives it back. False
    // when the display refused the change.
    bool ApplyWindowMode(const D3DPRESENT_PARAMETERS &params);
    void ApplyRasterState();
    void ApplySampler();

    HWND m_window = nullptr;
    bool m_fullscreen = false;
    std::shared_ptr<CGLContext> m_context;
    CFixedFunctionProgram m_program;
    GLuint m_vertexArray = 0;
    GLuint m_sampler = 0;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
    GLuint m_resolveFramebuffer = 0;
    GLuint m_resolveColour = 0;
    GLsizei m_width = 0;
    GLsizei m_height = 0;
    GLsizei m_samples = 0;
    bool m_depthStencil = false;
    // The depth format has stencil bits of its own, which a clear of the depth alone leaves as they are.
    bool m_stencilKept = false;
    // The frame goes straight into the window (chosen at its first clear or draw, until it is presented).
    bool m_direct = false;
    bool m_targetChosen = false;
};
