// Drawing speed on the OpenGL device: one frame of a running game (the render pass and Present) and one of the
// menu with its swaying plate beside a bare frame of the same size on the same kind of device (clear colour and
// depth, one textured quad over the whole window, Present), at the window's 800 x 580 and at 1920 x 1080; and
// start-up from Direct3D's creation until the first frame is shown. Besides the wall time, the CPU column is
// the whole process's, the software rasterizer's threads included: times 33.3 frames a second, it is the share
// of one core that drawing at the tick rate costs. The game's frames are also set beside a bare frame drawn
// with no device between, straight into a window of the same size (clear, one textured quad, swap), in the
// counter x_bare_window: their wall time over that frame's; the clock's frame that redraws only the LCD's
// rectangle and the menu's that redraws only the swaying plate's, each beside its whole frame. That bare frame
// is also drawn at the tick rate in a shown window, for the share of a core it costs there. Offscreen (the
// default) the device draws into a framebuffer of its own and, its window hidden, copies nothing at Present; run
// in an X11 window (SDL_VIDEODRIVER=x11 under xvfb-run), it draws straight into the window, as the game does
// there. The resting clock's frames as the game shows them are counted, with those that showed nothing new.
#include "bench/play_to_clock.h"
#include "display/frame_plan.h"
#include "display/game_scene.h"
#include "display/quad.h"
#include "game/game.h"
#include "game/menu_stages.h"
#include "platform/d3d8/d3d8.h"
#include "platform/dinput8/dinput8.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr UINT kWidth = 800, kHeight = 580;

// The game reads and writes its settings and score files in the working folder: give it one of its own.
void EnterScratchFolder()
{
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/eggcatch-bench-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern));
    }();
    std::filesystem::current_path(folder);
    // Without a display the device draws through SDL's offscreen driver (EGL); a set value is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The meshes and pictures of the source tree, wherever the program was copied to: a game frame drawn
    // without its console would be timed as if it were one.
    setenv("EGGCATCH_MEDIA", EGGCATCH_SOURCE_DIR "/media", 0);
}

IDirect3DDevice8 *OpenDevice(IDirect3D8 *d3d, UINT width, UINT height)
{
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    IDirect3DDevice8 *device = nullptr;
    return d3d && SUCCEEDED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device)) ? device : nullptr;
}

// Shows a frame of the device (the whole, or a rectangle) and waits until its drawing is done, as the bare window's
// frame waits for its own: without a window on a screen to show it, the software rasterizer would go on with a
// frame while the next one is set up, and a frame's cost would be timed in part.
void PresentAndFinish(IDirect3DDevice8 *device, const RECT *part = nullptr)
{
    device->Present(part, part, nullptr, nullptr);
    glFinish();
}

struct Scene {
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;
    CFramePlan plan;

    bool Open(UINT width = kWidth, UINT height = kHeight)
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        device = OpenDevice(d3d, width, height);
        if (!device)
            return false;
        game = std::make_unique<CGame>(nullptr);
        scene = std::make_unique<CGameScene>(*game, device);
        scene->PrepareDeviceObjects(device);
        scene->PrepareFrameStates(device, width, height);
        plan.FollowTick(*game, *scene);
        return true;
    }
    // A whole frame.
    void Frame()
    {
        plan.Draw(device, *game, *scene, false);
        PresentAndFinish(device);
    }
    // A frame as the game draws it in a window that keeps its last frame: over that one, in the rectangle of
    // what changed since (the LCD's alone when nothing has, as the resting clock draws), where it can be told;
    // false when the whole picture was drawn.
    bool KeptFrame()
    {
        const RECT *part = plan.Draw(device, *game, *scene, true);
        PresentAndFinish(device, part);
        return part != nullptr;
    }
    // One tick, with the given key held (none for -1); what it owes the screen.
    FrameOwed Tick(int key = -1)
    {
        INT keys[CGame::KeyCount] = {};
        if (key >= 0)
            keys[key] = 1;
        game->SetKeys(keys);
        game->Step();
        scene->Update(*game, device);
        return plan.FollowTick(*game, *scene);
    }
    // The back buffer's pixels as the last frame left them.
    std::vector<DWORD> Picture() const
    {
        std::vector<DWORD> pixels;
        IDirect3DSurface8 *back = nullptr;
        D3DLOCKED_RECT locked{};
        D3DSURFACE_DESC desc{};
        if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)))
            return pixels;
        back->GetDesc(&desc);
        if (SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            for (UINT y = 0; y < desc.Height; ++y) {
                const DWORD *row = reinterpret_cast<const DWORD *>(static_cast<const BYTE *>(locked.pBits) +
                                                                   static_cast<size_t>(y) * locked.Pitch);
                pixels.insert(pixels.end(), row, row + desc.Width);
            }
            back->UnlockRect();
        }
        back->Release();
        return pixels;
    }
    ~Scene()
    {
        if (scene)
            scene->DropDeviceObjects();
        scene.reset();
        game.reset();
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }
};

// The least a frame of a textured picture costs on this device: what the game's frame is measured against.
struct BareScene {
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    IDirect3DTexture8 *texture = nullptr;
    CQuad *quad = nullptr;

    bool Open(UINT width, UINT height)
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        device = OpenDevice(d3d, width, height);
        if (!device || FAILED(device->CreateTexture(256, 256, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture)))
            return false;
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->LockRect(0, &locked, nullptr, 0)))
            return false;
        for (UINT y = 0; y < 256; ++y) {
            DWORD *row = reinterpret_cast<DWORD *>(static_cast<BYTE *>(locked.pBits) + y * locked.Pitch);
            for (UINT x = 0; x < 256; ++x)
                row[x] = (x << 16) | (y << 8) | ((x ^ y) & 255);
        }
        texture->UnlockRect(0);
        // Identity transforms: the quad's corners are the viewport's corners, at mid depth.
        quad = new CQuad(device);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            quad->SetCorner(i, corners[i][0], corners[i][1], 0.5f);
            quad->SetTexCoord(i, (corners[i][0] + 1) / 2, (1 - corners[i][1]) / 2);
        }
        quad->Upload();
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        return true;
    }
    void Frame()
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
        if (SUCCEEDED(device->BeginScene())) {
            quad->Draw(device);
            device->EndScene();
        }
        PresentAndFinish(device);
    }
    ~BareScene()
    {
        delete quad;
        SAFE_RELEASE(texture);
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }
};

// The least a frame of one textured picture costs in a window: no device, no framebuffer of its own, no blit;
// clear, one textured quad over the whole window straight into the window's framebuffer, swap.
class CBareWindow {
public:
    // Hidden unless asked to be shown, as the game's window is while it is measured in bench/window_cpu.py.
    bool Open(int width, int height, bool shown = false)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                  SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return false;
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(0);
        const char *vertexSource = "#version 330 core\n"
                                   "layout(location = 0) in vec2 corner;\n"
                                   "out vec2 uv;\n"
                                   "void main() { uv = corner * 0.5 + 0.5; gl_Position = vec4(corner, 0.5, 1); }\n";
        const char *fragmentSource = "#version 330 core\n"
                                     "in vec2 uv; uniform sampler2D picture; out vec4 colour;\n"
                                     "void main() { colour = texture(picture, uv); }\n";
        program = glCreateProgram();
        for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        glUseProgram(program);
        const float corners[] = {-1, -1, -1, 1, 1, -1, 1, 1};
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        std::vector<GLuint> texels(256 * 256);
        for (GLuint y = 0; y < 256; ++y)
            for (GLuint x = 0; x < 256; ++x)
                texels[y * 256 + x] = 0xff000000u | (x << 16) | (y << 8) | ((x ^ y) & 255);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        return glGetError() == GL_NO_ERROR;
    }
    void Frame()
    {
        SDL_GL_MakeCurrent(window, context);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
        // A swap to a window that shows nothing (SDL's offscreen driver) leaves the rasterizer's work queued.
        glFinish();
    }
    ~CBareWindow()
    {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            glDeleteTextures(1, &texture);
            glDeleteBuffers(1, &buffer);
            glDeleteVertexArrays(1, &vertexArray);
            glDeleteProgram(program);
            SDL_GL_DeleteContext(context);
        }
        if (window)
            SDL_DestroyWindow(window);
    }

private:
    SDL_Window *window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, vertexArray = 0, buffer = 0, texture = 0;
};

// The bare window frame's wall time by window size, for the counters of the game's frames after it.
std::map<std::pair<int64_t, int64_t>, double> bareWindowSeconds;

// Times the frames of the loop by hand (what is left out of the timing is left out here too) and sets them
// beside the bare window frame of the same size, when that has been measured.
class CFrameClock {
public:
    explicit CFrameClock(benchmark::State &state) : state(state) {}
    void Start() { begun = std::chrono::steady_clock::now(); }
    void Stop() { seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(); }
    ~CFrameClock()
    {
        const auto bare = bareWindowSeconds.find({state.range(0), state.range(1)});
        if (bare != bareWindowSeconds.end() && state.iterations() > 0)
            state.counters["x_bare_window"] = seconds / static_cast<double>(state.iterations()) / bare->second;
    }

private:
    benchmark::State &state;
    std::chrono::steady_clock::time_point begun;
    double seconds = 0;
};

// How every frame is timed: by the wall clock, as the software rasterizer works in threads of its own, with the
// whole process's CPU beside it.
void FrameCost(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0)->Repetitions(3);
}

void AtBothSizes(benchmark::internal::Benchmark *benchmark)
{
    FrameCost(benchmark->Args({kWidth, kHeight})->Args({1920, 1080}));
}

void BM_BareFrame(benchmark::State &state)
{
    EnterScratchFolder();
    BareScene scene;
    if (!scene.Open(static_cast<UINT>(state.range(0)), static_cast<UINT>(state.range(1)))) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    scene.Frame();
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_BareFrame)->Apply(AtBothSizes);

void BM_BareWindowFrame(benchmark::State &state)
{
    EnterScratchFolder();
    CBareWindow bare;
    if (!bare.Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bare.Frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        bare.Frame();
    bareWindowSeconds[{state.range(0), state.range(1)}] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareWindowFrame)->Apply(AtBothSizes);

// The bare window frame at the game's tick rate, one every 30 ms in a window shown on the screen, as the game
// draws a picture that changes every tick: the process's CPU over the wall time, in the counter share_of_a_core,
// is what the game's menu and EXTREME clock are set beside in bench/window_cpu.py. About ten seconds.
void BM_BareWindowAtTickRate(benchmark::State &state)
{
    EnterScratchFolder();
    CBareWindow bare;
    if (!bare.Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true)) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    bare.Frame();
    const auto processSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    const double cpuBefore = processSeconds();
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    for (auto _ : state) {
        next += std::chrono::milliseconds(30);
        std::this_thread::sleep_until(next);
        bare.Frame();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["share_of_a_core"] = (processSeconds() - cpuBefore) / wall;
}
BENCHMARK(BM_BareWindowAtTickRate)
    ->Args({kWidth, kHeight})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(333);

// Opens the scene at the benchmark's size, brings the game to a state by its keys and draws that state's first
// whole frame; false, with the benchmark skipped, where either cannot be done.
bool ShowFirstFrame(benchmark::State &state, Scene &scene, bool (*reach)(Scene &scene))
{
    EnterScratchFolder();
    if (!scene.Open(static_cast<UINT>(state.range(0)), static_cast<UINT>(state.range(1)))) {
        state.SkipWithError("no OpenGL device");
        return false;
    }
    if (!reach(scene)) {
        state.SkipWithError("the game did not get there by its keys");
        return false;
    }
    scene.Frame();
    return true;
}

// Frames of a game brought to some state, each after a tick that is not counted: whole, or drawn over the last
// one as the game draws them in a window that keeps it.
void TimeFramesAfterTicks(benchmark::State &state, bool (*reach)(Scene &scene), bool overLastFrame = false)
{
    Scene scene;
    if (!ShowFirstFrame(state, scene, reach))
        return;
    CFrameClock clock(state);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Tick();
        state.ResumeTiming();
        clock.Start();
        if (overLastFrame)
            scene.KeptFrame();
        else
            scene.Frame();
        clock.Stop();
    }
}

bool EnterClock(Scene &scene)
{
    return PlayToClock(*scene.game, [&scene](int key) { scene.Tick(key); });
}

bool EnterRestingClock(Scene &scene)
{
    if (!EnterClock(scene))
        return false;
    for (int i = 0; i < 40; ++i)
        scene.Tick();
    return true;
}

// The resting clock's whole frame, and its frame that redraws only the LCD's rectangle over the last one.
void BM_ClockFrame(benchmark::State &state) { TimeFramesAfterTicks(state, EnterRestingClock); }
BENCHMARK(BM_ClockFrame)->Apply(AtBothSizes);

void BM_ClockLcdFrame(benchmark::State &state)
{
    Scene scene;
    if (!ShowFirstFrame(state, scene, EnterRestingClock))
        return;
    CFrameClock clock(state);
    for (auto _ : state) {
        clock.Start();
        if (!scene.KeptFrame()) {
            state.SkipWithError("no LCD rectangle");
            return;
        }
        clock.Stop();
    }
}
BENCHMARK(BM_ClockLcdFrame)->Apply(AtBothSizes);

// The resting clock's frames as the application shows them over ten seconds of ticks: a frame only for a tick
// that owes one, drawn over the last frame. Counted, not timed: the frames a second (frames_a_second, which its
// LCD's changes bound) and those that showed the same pixels as the frame before (unchanged_frames, none if
// every frame is owed by a changed picture).
void BM_RestingClockFrames(benchmark::State &state)
{
    Scene scene;
    if (!ShowFirstFrame(state, scene, EnterRestingClock))
        return;
    std::vector<DWORD> shown = scene.Picture();
    constexpr int kTenSeconds = 333;
    int ticks = 0, frames = 0, unchanged = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTenSeconds; ++i, ++ticks) {
            if (scene.Tick() == FrameOwed::Nothing)
                continue;
            scene.KeptFrame();
            std::vector<DWORD> picture = scene.Picture();
            ++frames;
            unchanged += picture == shown;
            shown = std::move(picture);
        }
    }
    state.counters["frames_a_second"] = frames / (ticks * 0.030);
    state.counters["unchanged_frames"] = unchanged;
}
BENCHMARK(BM_RestingClockFrames)->Args({kWidth, kHeight})->Unit(benchmark::kMillisecond)->Iterations(1);

// A game of Game A under way: the console, its shadow and the LCD picture changing every tick.
void BM_RunningGameFrame(benchmark::State &state)
{
    TimeFramesAfterTicks(state, [](Scene &scene) {
        if (!EnterClock(scene))
            return false;
        scene.Tick(DIK_F1);
        for (int i = 0; i < 200; ++i)
            scene.Tick();
        return true;
    });
}
BENCHMARK(BM_RunningGameFrame)->Apply(AtBothSizes);

// The menu changes every tick: the plate sways by a fraction of a pixel, so every frame is drawn, whole or, as
// the game draws it, in the rectangle the plate covered and covers, over the last frame.
bool EnterMenu(Scene &scene)
{
    scene.Tick(DIK_RETURN);
    for (int i = 0; i < 120; ++i)
        scene.Tick();
    return true;
}
void BM_MenuFrame(benchmark::State &state) { TimeFramesAfterTicks(state, EnterMenu); }
BENCHMARK(BM_MenuFrame)->Args({kWidth, kHeight})->Apply(FrameCost);
void BM_MenuPlateFrame(benchmark::State &state) { TimeFramesAfterTicks(state, EnterMenu, true); }
BENCHMARK(BM_MenuPlateFrame)->Args({kWidth, kHeight})->Apply(FrameCost);

// Timed by hand: the tear-down of each start is not part of it.
void BM_StartUpToFirstFrame(benchmark::State &state)
{
    EnterScratchFolder();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Scene scene;
        if (!scene.Open()) {
            state.SkipWithError("no OpenGL device");
            return;
        }
        scene.Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(3);

} // namespace
