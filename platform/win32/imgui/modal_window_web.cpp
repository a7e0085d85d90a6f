// Modal boxes in the browser, where the page has one canvas: the box is a rectangle with a caption bar centred
// on the canvas, drawn with Dear ImGui in the canvas's own OpenGL ES 3 context over the game's last picture
// (the canvas keeps it between frames). ImGui sees the box's rectangle only, as it would see a window of the
// box's own, so the dialog code is the desktop's.
#include "platform/win32/imgui/modal_window.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

using namespace win32sdl;

struct CModalWindow::Surface {
    // The window whose canvas shows the box: the owner's, else the program's first.
    HWND canvasWindow = nullptr;
    // A context of the box's own when no device has made one yet.
    SDL_GLContext ownContext = nullptr;
    std::string caption;
    float captionHeight = 0.0f;
    ImVec2 size;
    // The client area's corner on the canvas, below the caption bar, in the canvas's units.
    ImVec2 corner;
    bool canvasLive = true;
};

extern "C" int eggcatch_touch_screen(); // web/library_eggcatch.js

namespace {

// A finger's box reads at a fifth larger than the desktop's font.
constexpr float FingerFontScale = 1.25f;

HWND FirstWindowWithCanvas()
{
    for (HWND window : AllWindows())
        if (window->sdl)
            return window;
    return nullptr;
}

// The caption bar and the frame, outside the rectangle ImGui draws the box in, so they go as a list of their own
// in canvas coordinates.
void DrawFrame(const char *caption, float captionHeight, ImVec2 corner, ImVec2 size, ImVec2 canvas,
               ImVec2 framebufferScale)
{
    ImDrawList frame(ImGui::GetDrawListSharedData());
    frame._ResetForNewFrame();
    frame.PushClipRect(ImVec2(0, 0), canvas);
    frame.PushTextureID(ImGui::GetIO().Fonts->TexID);
    const ImVec2 top(corner.x, corner.y - captionHeight);
    frame.AddRectFilled(ImVec2(top.x - 1, top.y - 1), ImVec2(corner.x + size.x + 1, corner.y + size.y + 1),
                        IM_COL32(40, 60, 90, 255));
    frame.AddText(ImVec2(top.x + captionHeight * 0.4f, top.y + (captionHeight - ImGui::GetFontSize()) * 0.5f),
                  IM_COL32_WHITE, caption);
    ImDrawList *lists[] = {&frame};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = frame.VtxBuffer.Size;
    data.TotalIdxCount = frame.IdxBuffer.Size;
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = canvas;
    data.FramebufferScale = framebufferScale;
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

} // namespace

CModalWindow::CModalWindow() = default;

bool CModalWindow::Open(const char *caption, int width, int height, HWND ownerWindow, float scale)
{
    if (!VideoAvailable())
        return false;
    owner = IsLiveWindow(ownerWindow) && ownerWindow->sdl ? ownerWindow : nullptr;
    HWND canvasWindow = owner ? owner : FirstWindowWithCanvas();
    if (!canvasWindow)
        return false;
    auto drawing = std::make_unique<Surface>();
    drawing->canvasWindow = canvasWindow;
    if (!SDL_GL_GetCurrentContext()) {
        drawing->ownContext = SDL_GL_CreateContext(canvasWindow->sdl);
        if (!drawing->ownContext)
            return false;
    }
    // A box larger than the canvas (a phone held upright) shrinks to fit it, its font and spacing with it, so
    // all of it can be seen and tapped.
    int canvasWidth = 0, canvasHeight = 0;
    SDL_GetWindowSize(canvasWindow->sdl, &canvasWidth, &canvasHeight);
    forFingers = eggcatch_touch_screen() != 0;
    if (forFingers && canvasWidth > 0 && canvasHeight > 0) {
        // A phone's canvas is small: the box for fingers takes all of it below its caption.
        scale = std::max(scale, FingerFontScale);
        width = canvasWidth;
        height = canvasHeight - static_cast<int>(std::round(ModalFontPixels * scale * 1.6f));
    }
    const float captionAtScale = ModalFontPixels * scale * 1.6f;
    if (canvasWidth > 0 && canvasHeight > 0) {
        const float fit = std::min({1.0f, static_cast<float>(canvasWidth) / static_cast<float>(width),
                                    static_cast<float>(canvasHeight) / (static_cast<float>(height) + captionAtScale)});
        scale *= fit;
        width = static_cast<int>(std::floor(static_cast<float>(width) * fit));
        height = static_cast<int>(std::floor(static_cast<float>(height) * fit));
    }
    drawing->caption = caption ? caption : "";
    drawing->captionHeight = std::round(ModalFontPixels * scale * 1.6f);
    drawing->size = ImVec2(static_cast<float>(width), static_cast<float>(height));
    surface = std::move(drawing);
    window = canvasWindow->sdl;
    CreateContext(scale);
    ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init("#version 300 es");
    PushModalEventHook(EventHook, this);
    return true;
}

CModalWindow::~CModalWindow()
{
    if (!window)
        return;
    PopModalEventHook(this);
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    DestroyContext();
    if (surface->ownContext)
        SDL_GL_DeleteContext(surface->ownContext);
    // The box's pixels stay on the canvas until the window under it draws again.
    if (IsLiveWindow(surface->canvasWindow))
        InvalidateRect(surface->canvasWindow, nullptr, FALSE);
}

void CModalWindow::BeginFrame()
{
    if (!DispatchModalMessages())
        closeAsked = true;
    ImGui::SetCurrentContext(context);
    ImGuiIO &io = ImGui::GetIO();
    // Ending the program may have closed the window under the box on this pass; the box then draws no more.
    surface->canvasLive = IsLiveWindow(surface->canvasWindow);
    if (surface->canvasLive) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const float captionHeight = surface->captionHeight;
        const float left = std::floor((static_cast<float>(w) - surface->size.x) * 0.5f);
        const float top = std::floor((static_cast<float>(h) - surface->size.y - captionHeight) * 0.5f);
        surface->corner = ImVec2(std::max(0.0f, left), std::max(0.0f, top) + captionHeight);
        if (io.MousePos.x != -FLT_MAX)
            io.MousePos = ImVec2(io.MousePos.x - surface->corner.x, io.MousePos.y - surface->corner.y);
    }
    io.DisplaySize = surface->size;
    ImGui::NewFrame();
}

void CModalWindow::EndFrame()
{
    ImGui::Render();
    if (!surface->canvasLive)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const ImVec2 canvas(static_cast<float>(w), static_cast<float>(h));
    ImDrawData *data = ImGui::GetDrawData();
    // The device may have left its own framebuffer bound; the box goes onto the canvas.
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    DrawFrame(surface->caption.c_str(), surface->captionHeight, surface->corner, surface->size, canvas,
              data->FramebufferScale);
    // ImGui's origin is the box's corner; shifting the view puts the box where it stands on the canvas.
    data->DisplayPos = ImVec2(-surface->corner.x, -surface->corner.y);
    data->DisplaySize = canvas;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
}
