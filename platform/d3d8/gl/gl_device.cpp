// Drawing, clearing, presenting and resetting of the Direct3D 8 device over OpenGL.
#include "platform/d3d8/gl/gl_device.h"

#include "platform/d3d8/gl/gl_mirrors.h"
#include "platform/d3d8/gl/window_part_swap.h"
#include "platform/d3d8/window_pixels.h"
#include "platform/win32/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

GLenum BlendFactor(DWORD blend)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

GLenum CompareFunc(DWORD func)
{
    switch (func) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

GLint MinFilter(DWORD minFilter, DWORD mipFilter)
{
    const bool linear = minFilter >= D3DTEXF_LINEAR;
    if (mipFilter == D3DTEXF_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter == D3DTEXF_POINT)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

GLint AddressMode(DWORD mode)
{
    switch (mode) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

// Attribute pointers for the vertex layout at `base` bytes into the bound buffer; absent elements take
// Direct3D's values for a vertex without them (white diffuse, black specular).
void BindAttributes(const FvfLayout &layout, GLsizei stride, size_t base)
{
    struct Element {
        GLuint slot;
        int offset;
        GLint components;
        GLenum type;
        GLboolean normalised;
        float missing[4];
    };
    const Element elements[] = {
        {AttributePosition, layout.position, 3, GL_FLOAT, GL_FALSE, {0, 0, 0, 1}},
        {AttributeNormal, layout.normal, 3, GL_FLOAT, GL_FALSE, {0, 0, 0, 1}},
        {AttributeDiffuse, layout.diffuse, 4, GL_UNSIGNED_BYTE, GL_TRUE, {1, 1, 1, 1}},
        {AttributeSpecular, layout.specular, 4, GL_UNSIGNED_BYTE, GL_TRUE, {0, 0, 0, 0}},
        {AttributeTexCoord, layout.texCoord[0], 2, GL_FLOAT, GL_FALSE, {0, 0, 0, 1}},
    };
    for (const Element &e : elements) {
        if (e.offset < 0) {
            glDisableVertexAttribArray(e.slot);
            glVertexAttrib4fv(e.slot, e.missing);
        } else {
            glEnableVertexAttribArray(e.slot);
            glVertexAttribPointer(e.slot, e.components, e.type, e.normalised, stride,
                                  reinterpret_cast<const void *>(base + static_cast<size_t>(e.offset)));
        }
    }
}

// The back buffer in the window's pixels: the caller names its size in window units, as it knows the window.
D3DPRESENT_PARAMETERS InWindowPixels(HWND window, const D3DPRESENT_PARAMETERS &params)
{
    D3DPRESENT_PARAMETERS pixels = params;
    SDL_Window *sdlWindow = window ? Win32GetSdlWindow(window) : nullptr;
    if (!sdlWindow)
        return pixels;
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(sdlWindow, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(sdlWindow, &drawableWidth, &drawableHeight);
    pixels.BackBufferWidth = InDrawablePixels(params.BackBufferWidth, windowWidth, drawableWidth);
    pixels.BackBufferHeight = InDrawablePixels(params.BackBufferHeight, windowHeight, drawableHeight);
    return pixels;
}

} // namespace

CGLDevice *CGLDevice::Create(IDirect3D8 *d3d, HWND window, const D3DPRESENT_PARAMETERS &params, HRESULT *result)
{
    *result = D3DERR_NOTAVAILABLE;
    auto context = CGLContext::Create(window, params.BackBufferWidth, params.BackBufferHeight);
    if (!context)
        return nullptr;
    const D3DPRESENT_PARAMETERS pixels = InWindowPixels(window, params);
    auto *device = new CGLDevice(d3d, pixels);
    device->m_context = std::move(context);
    device->m_window = window;
    if (!device->ApplyWindowMode(params) || !device->m_program.Build() || !device->MakeFramebuffer(pixels)) {
        device->Release();
        return nullptr;
    }
    glGenVertexArrays(1, &device->m_vertexArray);
    glBindVertexArray(device->m_vertexArray);
    glGenSamplers(1, &device->m_sampler);
    *result = D3D_OK;
    return device;
}

CGLDevice::~CGLDevice()
{
    if (!m_context)
        return;
    CGLContextScope scope(*m_context);
    ReleaseFramebuffer();
    m_program.Release();
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteSamplers(1, &m_sampler);
}

bool CGLDevice::MakeFramebuffer(const D3DPRESENT_PARAMETERS &params)
{
    m_context->MakeCurrent();
    ReleaseFramebuffer();
    m_width = static_cast<GLsizei>(params.BackBufferWidth);
    m_height = static_cast<GLsizei>(params.BackBufferHeight);
    m_samples = params.MultiSampleType >= D3DMULTISAMPLE_2_SAMPLES ? static_cast<GLsizei>(params.MultiSampleType) : 0;
    m_depthStencil = params.EnableAutoDepthStencil != FALSE;
    m_stencilKept = m_depthStencil && params.AutoDepthStencilFormat == D3DFMT_D24S8;
    m_context->Resize(params.BackBufferWidth, params.BackBufferHeight);
    m_targetChosen = false;
    // A device that draws into a framebuffer of its own from the start has it made now, so one that cannot be
    // made fails the creation or the reset rather than the first frame.
    return WindowTakesTheDrawing() || MakeOwnFramebuffer();
}

bool CGLDevice::MakeOwnFramebuffer()
{
    auto makeTarget = [&](GLuint &framebuffer, GLuint &colour, GLuint *depth, GLsizei samples) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        if (depth) {
            glGenRenderbuffers(1, depth);
            glBindRenderbuffer(GL_RENDERBUFFER, *depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, m_width, m_height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool ok = makeTarget(m_framebuffer, m_colour, m_depthStencil ? &m_depth : nullptr, m_samples);
    if (ok && m_samples > 0)
        ok = makeTarget(m_resolveFramebuffer, m_resolveColour, nullptr, 0);
    if (!ok)
        ReleaseFramebuffer();
    return ok;
}

bool CGLDevice::WindowTakesTheDrawing()
{
    // Full screen the frames are swapped in step with the display; copies are not, and would tear there.
    if (m_fullscreen || m_samples > 0 || !WindowKeepsBackBuffer(m_context->Window(), m_width, m_height))
        return false;
    // What the window's framebuffer has is asked of it: a multisampled one (a browser's antialiased canvas)
    // would give other pixels, one without depth or stencil could not draw the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0)
        return false;
    if (!m_depthStencil)
        return true;
    auto bits = [](GLenum attachment, GLenum size) {
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &value);
        return value;
    };
    return bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) >= 24 &&
           bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) >= 8;
}

bool CGLDevice::BindTarget()
{
    // Chosen afresh for every frame: a window sized anew meanwhile takes the framebuffer until the device is
    // reset to its size, and the frame after a change of target is whole, as the window was painted anew.
    if (!m_targetChosen) {
        m_direct = WindowTakesTheDrawing();
        if (!m_direct && m_framebuffer == 0 && !MakeOwnFramebuffer())
            return false;
        m_targetChosen = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_direct ? 0 : m_framebuffer);
    return true;
}

void CGLDevice::ReleaseFramebuffer()
{
    const GLuint framebuffers[] = {m_framebuffer, m_resolveFramebuffer};
    const GLuint renderbuffers[] = {m_colour, m_depth, m_resolveColour};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    m_framebuffer = m_resolveFramebuffer = m_colour = m_depth = m_resolveColour = 0;
}

GLuint CGLDevice::ResolvedFramebuffer()
{
    // Blits are cut by the scissor as drawing is; the whole picture is meant (the next draw sets it again).
    glDisable(GL_SCISSOR_TEST);
    if (m_samples == 0)
        return m_framebuffer;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return m_resolveFramebuffer;
}

bool CGLDevice::ApplyWindowMode(const D3DPRESENT_PARAMETERS &params)
{
    // Presenting waits for the display unless full screen asks for immediate presentation, in a window too: the
    // program draws only changed pictures, at most one per refresh, so the wait costs nothing and spares tearing.
    // Adaptive where the driver offers it, so a late frame shows at once rather than a whole refresh later.
    const bool immediate = !params.Windowed && params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE;
    m_context->MakeCurrent();
    if (immediate)
        SDL_GL_SetSwapInterval(0);
    else if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    const bool fullscreen = !params.Windowed;
    if (!m_window || fullscreen == m_fullscreen)
        return true;
    // A display that refuses the change leaves the device as it was, and the reset fails.
    if (!Win32SetFullscreen(m_window, fullscreen, static_cast<int>(params.BackBufferWidth),
                            static_cast<int>(params.BackBufferHeight)))
        return false;
    m_fullscreen = fullscreen;
    return true;
}

HRESULT CGLDevice::Reset(D3DPRESENT_PARAMETERS *presentationParameters)
{
    if (!presentationParameters)
        return D3DERR_INVALIDCALL;
    // The window takes its mode at the size asked for; the back buffer then gets that size in the window's pixels.
    if (!ApplyWindowMode(*presentationParameters))
        return D3DERR_NOTAVAILABLE;
    D3DPRESENT_PARAMETERS pixels = InWindowPixels(m_window, *presentationParameters);
    const HRESULT hr = CDeviceBase::Reset(&pixels);
    if (presentationParameters->BackBufferFormat == D3DFMT_UNKNOWN)
        presentationParameters->BackBufferFormat = pixels.BackBufferFormat;
    return hr;
}

HRESULT CGLDevice::OnReset(const D3DPRESENT_PARAMETERS &params)
{
    // The context and every mirror survive; only the framebuffer follows the new size.
    return MakeFramebuffer(params) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT CGLDevice::Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    HRESULT hr = CDeviceBase::Clear(count, rects, flags, color, z, stencil);
    if (FAILED(hr))
        return hr;
    m_context->MakeCurrent();
    if (!BindTarget())
        return D3DERR_NOTAVAILABLE;
    glClearColor(((color >> 16) & 255) / 255.0f, ((color >> 8) & 255) / 255.0f, (color & 255) / 255.0f,
                 ((color >> 24) & 255) / 255.0f);
    glClearDepthf(z);
    glClearStencil(static_cast<GLint>(stencil));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
        mask |= GL_COLOR_BUFFER_BIT;
    // GL's depth buffer always has stencil bits beside the depth. Where the device's format has none, nothing
    // reads them, so they are cleared with the depth: the software rasteriser fills a depth-stencil buffer
    // cleared whole, but reads, masks and writes back every pixel of one cleared in part (a fifth of a frame).
    if ((flags & D3DCLEAR_ZBUFFER) && m_depthStencil)
        mask |= m_stencilKept ? GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if ((flags & D3DCLEAR_STENCIL) && m_depthStencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    // Clears cover the viewport, cut to each rectangle when rectangles are given (rows counted from the top).
    const D3DVIEWPORT8 &vp = State().viewport;
    const RECT viewport = {static_cast<LONG>(vp.X), static_cast<LONG>(vp.Y), static_cast<LONG>(vp.X + vp.Width),
                           static_cast<LONG>(vp.Y + vp.Height)};
    glEnable(GL_SCISSOR_TEST);
    for (DWORD i = 0; i < (count ? count : 1); ++i) {
        RECT r = viewport;
        if (count) {
            r.left = std::max(r.left, rects[i].left);
            r.top = std::max(r.top, rects[i].top);
            r.right = std::min(r.right, rects[i].right);
            r.bottom = std::min(r.bottom, rects[i].bottom);
        }
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        glScissor(r.left, m_height - r.bottom, r.right - r.left, r.bottom - r.top);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    // The depth mask follows the device state again at the next draw.
    State().changed |= CDeviceState::ChangedRenderStates;
    return D3D_OK;
}

HRESULT CGLDevice::Present(const RECT *sourceRect, const RECT *destRect, HWND destWindowOverride,
                           const void *dirtyRegion)
{
    const HRESULT hr = CDeviceBase::Present(sourceRect, destRect, destWindowOverride, dirtyRegion);
    if (FAILED(hr))
        return hr;
    m_context->MakeCurrent();
    m_targetChosen = false;
    // A frame that redrew only a rectangle, shown in a window of the picture's own size: that rectangle alone
    // goes to the window and on to the screen, where the window system can show a part of the window.
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(m_context->Window(), &windowWidth, &windowHeight);
    const bool part = sourceRect && destRect && std::memcmp(sourceRect, destRect, sizeof(RECT)) == 0 &&
                      windowWidth == m_width && windowHeight == m_height;
    const GLint x = part ? sourceRect->left : 0, y = part ? m_height - sourceRect->bottom : 0;
    const GLint width = part ? sourceRect->right - sourceRect->left : m_width;
    const GLint height = part ? sourceRect->bottom - sourceRect->top : m_height;
    // Drawn straight into the window, the frame is shown by a copy, which keeps the back buffer for the next.
    if (m_direct) {
        SwapWindowPart(m_context->Window(), x, y, width, height);
        return D3D_OK;
    }
    // A window that is never shown (a headless run's, a benchmark's) needs no copy of the picture, which stays in
    // the device's own framebuffer for GetBackBuffer to read; the frame's drawing is only handed on to be done.
    if (m_context->ShowsNothing()) {
        glFlush();
        return D3D_OK;
    }
    const GLuint picture = ResolvedFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (part) {
        glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (SwapWindowPart(m_context->Window(), x, y, width, height)) {
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            return D3D_OK;
        }
    }
    // The picture keeps its shape in a window or display of another shape, between black bars.
    const PictureRect at = FitPicture(m_width, m_height, windowWidth, windowHeight);
    if (at.width != windowWidth || at.height != windowHeight) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, m_width, m_height, at.x, at.y, at.x + at.width, at.y + at.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    m_context->Swap();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return D3D_OK;
}

HRESULT CGLDevice::GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **backBufferSurface)
{
    HRESULT hr = CDeviceBase::GetBackBuffer(backBuffer, type, backBufferSurface);
    if (FAILED(hr))
        return hr;
    auto *surface = dynamic_cast<CMemorySurface *>(*backBufferSurface);
    if (!surface || surface->BytesPerPixel() != 4)
        return D3D_OK;
    m_context->MakeCurrent();
    // From where the frame was drawn: the window's back buffer, or the device's own framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_direct ? 0 : ResolvedFramebuffer());
    std::vector<BYTE> rgba(static_cast<size_t>(m_width) * m_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_direct ? 0 : m_framebuffer);
    // GL rows run bottom-up; the surface's rows top-down, as X8R8G8B8 words.
    for (GLsizei y = 0; y < m_height && static_cast<UINT>(y) < surface->Height(); ++y) {
        const BYTE *from = &rgba[static_cast<size_t>(m_height - 1 - y) * m_width * 4];
        BYTE *to = surface->Bits() + static_cast<size_t>(y) * surface->Pitch();
        for (GLsizei x = 0; x < m_width && static_cast<UINT>(x) < surface->Width(); ++x) {
            to[x * 4 + 0] = from[x * 4 + 2];
            to[x * 4 + 1] = from[x * 4 + 1];
            to[x * 4 + 2] = from[x * 4 + 0];
            to[x * 4 + 3] = 255;
        }
    }
    return D3D_OK;
}

void CGLDevice::ApplyRasterState()
{
    const CDeviceState &state = State();
    const D3DVIEWPORT8 &vp = state.viewport;
    glViewport(static_cast<GLint>(vp.X), m_height - static_cast<GLint>(vp.Y + vp.Height),
               static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height));
    glDepthRangef(vp.MinZ, vp.MaxZ);
    if (state.RenderState(D3DRS_SCISSORTESTENABLE)) {
        const RECT &r = state.scissorRect;
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.left, m_height - r.bottom, r.right - r.left, r.bottom - r.top);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    if (state.RenderState(D3DRS_ZENABLE) != D3DZB_FALSE && m_depthStencil) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareFunc(state.RenderState(D3DRS_ZFUNC)));
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state.RenderState(D3DRS_ZWRITEENABLE) ? GL_TRUE : GL_FALSE);

    // Direct3D names the winding as seen on screen, which GL's window coordinates see the same way.
    const DWORD cull = state.RenderState(D3DRS_CULLMODE);
    if (cull == D3DCULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(cull == D3DCULL_CCW ? GL_BACK : GL_FRONT);
    }

    if (state.RenderState(D3DRS_ALPHABLENDENABLE)) {
        glEnable(GL_BLEND);
        glBlendFunc(BlendFactor(state.RenderState(D3DRS_SRCBLEND)), BlendFactor(state.RenderState(D3DRS_DESTBLEND)));
    } else {
        glDisable(GL_BLEND);
    }
}

void CGLDevice::ApplySampler()
{
    const CDeviceState &state = State();
    glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER,
                        state.StageState(0, D3DTSS_MAGFILTER) >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER,
                        MinFilter(state.StageState(0, D3DTSS_MINFILTER), state.StageState(0, D3DTSS_MIPFILTER)));
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, AddressMode(state.StageState(0, D3DTSS_ADDRESSU)));
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, AddressMode(state.StageState(0, D3DTSS_ADDRESSV)));
    glBindSampler(0, m_sampler);
}

HRESULT CGLDevice::Render(const D3DDrawCall &call)
{
    CDeviceState &state = State();
    const FvfLayout layout = DescribeFvf(state.vertexShader);
    if (layout.size == 0 || layout.rhw >= 0)
        return D3DERR_INVALIDCALL;
    m_context->MakeCurrent();
    if (!BindTarget())
        return D3DERR_NOTAVAILABLE;
    glBindVertexArray(m_vertexArray);

    glActiveTexture(GL_TEXTURE0);
    auto *texture = dynamic_cast<CMemoryTexture *>(state.textures[0]);
    const bool textured = texture && PrepareTexture(m_context, *texture) != 0;
    if (!textured)
        glBindTexture(GL_TEXTURE_2D, 0);
    ApplySampler();
    ApplyRasterState();
    const bool programReady = m_program.Apply(state, layout, textured, state.viewport.Width, state.viewport.Height);
    state.ClearChanged();
    if (!programReady)
        return D3DERR_INVALIDCALL;

    const DeviceStream &stream = state.streams[0];
    auto &vertices = *static_cast<CMemoryVertexBuffer *>(stream.buffer);
    PrepareVertexBuffer(m_context, vertices);
    const GLenum mode = PrimitiveMode(call.type);
    if (!call.indexed) {
        BindAttributes(layout, static_cast<GLsizei>(stream.stride), 0);
        glDrawArrays(mode, static_cast<GLint>(call.startVertex), static_cast<GLsizei>(call.vertexCount));
        return D3D_OK;
    }
    // The base vertex moves the attribute pointers, which OpenGL ES 3.0 can do as well as desktop GL.
    auto &indices = *static_cast<CMemoryIndexBuffer *>(state.indices);
    PrepareIndexBuffer(m_context, indices);
    BindAttributes(layout, static_cast<GLsizei>(stream.stride),
                   static_cast<size_t>(state.baseVertexIndex) * stream.stride);
    const GLenum indexType = indices.IndexSize() == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    glDrawElements(mode, static_cast<GLsizei>(call.vertexCount), indexType,
                   reinterpret_cast<const void *>(static_cast<size_t>(call.startIndex) * indices.IndexSize()));
    return D3D_OK;
}
