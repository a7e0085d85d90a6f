// The headless run: options, the scripted tick loop on the null device, the LCD pictures and the final state.
#include "shell/headless_driver.h"

#include "display/fade_overlay.h"
#include "display/lcd_panel.h"
#include "game/game.h"
#include "platform/clock/local_clock.h"
#include "platform/d3d8/null/null_device.h"
#include "platform/image/png_writer.h"
#include "platform/stdio/atomic_file.h"
#include "shell/device_selection.h"
#include "shell/frame_states.h"
#include "shell/key_script.h"
#include "shell/screenshot.h"
#include "sound/sound_set.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The game's tick and the LCD picture's place on its surface.
constexpr unsigned kTickMilliseconds = 30;
const RECT kLcdPicture = {0, 0, 314, 198};

const char kUsage[] = "usage: eggcatch --headless [--workdir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] "
                      "[--script FILE] [--lcd-out DIR] [--lcd-every N] [--state-out FILE] [--audio] "
                      "[--renderer null|gl] [--screenshot FILE] [--draw-every N] [--reset-every N] [--unpaced] "
                      "[--random-keys TICKS]";

bool ParseNumber(const char *text, long long low, long long high, long long &value)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char *end = nullptr;
    value = strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool ParseClock(const char *text, struct tm &clock)
{
    int year, month, day, hour, minute, second;
    char tail;
    // Every field has a width of at most four digits, so no conversion can overflow.
    // NOLINTNEXTLINE(cert-err34-c)
    if (sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1900 ||
        hour < 0 || minute < 0 || second < 0)
        return false;
    clock = {};
    clock.tm_year = year - 1900;
    clock.tm_mon = month - 1;
    clock.tm_mday = day;
    clock.tm_hour = hour;
    clock.tm_min = minute;
    clock.tm_sec = second;
    clock.tm_isdst = -1;
    return true;
}

// The window's client area, which is also the screenshot's size.
constexpr UINT kBackBufferWidth = 800, kBackBufferHeight = 580;

// The null backend draws nothing and is the default; the OpenGL one draws the real picture (headless through
// SDL's offscreen driver). Either way a device of the back-buffer size the window would have.
D3DPRESENT_PARAMETERS HeadlessPresentParameters()
{
    D3DPRESENT_PARAMETERS params = {};
    params.BackBufferWidth = kBackBufferWidth;
    params.BackBufferHeight = kBackBufferHeight;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    return params;
}

IDirect3DDevice8 *CreateHeadlessDevice(IDirect3D8 *&d3d, bool gl)
{
    d3d = gl ? Direct3DCreate8(D3D_SDK_VERSION) : Direct3DCreate8Null();
    if (!d3d)
        return nullptr;
    D3DPRESENT_PARAMETERS params = HeadlessPresentParameters();
    IDirect3DDevice8 *device = nullptr;
    if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device)))
        device = nullptr;
    return device;
}

// What the window does around a device reset: the game's device objects and the frame states go and come back.
bool ResetHeadlessDevice(IDirect3DDevice8 *device, CGame &game)
{
    game.DropDeviceObjects();
    D3DPRESENT_PARAMETERS params = HeadlessPresentParameters();
    if (FAILED(device->Reset(&params)))
        return false;
    if (FAILED(game.PrepareDeviceObjects(device)))
        return false;
    PrepareFrameStates(device, kBackBufferWidth, kBackBufferHeight);
    return true;
}

std::string LcdPicturePath(const std::string &dir, long ticks)
{
    char name[32];
    snprintf(name, sizeof name, "lcd-%06ld.png", ticks);
    return dir + "/" + name;
}

void JsonString(std::ostringstream &out, const char *text)
{
    out << '"';
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (*p == '"' || *p == '\\') {
            out << '\\' << *p;
        } else if (*p < 0x20 || *p >= 0x7f) {
            // Names are code page 1250 bytes; each is given as the code point of its byte value.
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", *p);
            out << escaped;
        } else {
            out << *p;
        }
    }
    out << '"';
}

class CJsonObject {
public:
    explicit CJsonObject(std::ostringstream &out) : out(out) { out << "{"; }
    void Close() { out << "\n}\n"; }

    template <class T>
    void Field(const char *name, const T &value)
    {
        Name(name);
        Value(value);
    }
    template <class T, size_t N>
    void Field(const char *name, const T (&values)[N])
    {
        Name(name);
        out << '[';
        for (size_t i = 0; i < N; ++i) {
            if (i)
                out << ", ";
            Value(values[i]);
        }
        out << ']';
    }
    void Names(const char *name, const std::vector<const char *> &names)
    {
        Name(name);
        out << '[';
        for (size_t i = 0; i < names.size(); ++i) {
            if (i)
                out << ", ";
            JsonString(out, names[i]);
        }
        out << ']';
    }
    void Text(const char *name, const char *text)
    {
        Name(name);
        JsonString(out, text);
    }

private:
    void Name(const char *name)
    {
        out << (first ? "\n  " : ",\n  ");
        first = false;
        JsonString(out, name);
        out << ": ";
    }
    void Value(bool v) { out << (v ? "true" : "false"); }
    void Value(int32_t v) { out << v; }
    void Value(long v) { out << v; }
    void Value(uint8_t v) { out << static_cast<int>(v); }
    void Value(float v)
    {
        // Enough digits to give back the same float.
        char text[32];
        snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
        out << text;
    }

    std::ostringstream &out;
    bool first = true;
};

// The options that are a switch, and the options that take a number of ticks: where each one goes.
bool *SwitchOption(HeadlessOptions &options, const std::string &name)
{
    if (name == "--audio")
        return &options.audio;
    if (name == "--unpaced")
        return &options.unpaced;
    return nullptr;
}

long *TicksOption(HeadlessOptions &options, const std::string &name)
{
    if (name == "--lcd-every")
        return &options.lcdEvery;
    if (name == "--draw-every")
        return &options.drawEvery;
    if (name == "--reset-every")
        return &options.resetEvery;
    if (name == "--random-keys")
        return &options.randomKeyTicks;
    return nullptr;
}

bool WriteTextFile(const std::string &path, const std::string &text)
{
    CAtomicFile file(path.c_str());
    if (!file.Stream())
        return false;
    fwrite(text.data(), 1, text.size(), file.Stream());
    return file.Commit();
}

} // namespace

bool ParseHeadlessOptions(int argc, char **argv, HeadlessOptions &options, std::string &error)
{
    bool rendererGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string option = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        long long number = 0;
        if (option == "--headless")
            continue;
        if (bool *on = SwitchOption(options, option)) {
            *on = true;
            continue;
        }
        if (!value) {
            error = option + ": unknown option or missing value";
            return false;
        }
        ++i;
        if (long *ticks = TicksOption(options, option)) {
            if (!ParseNumber(value, 1, 1000000000LL, number)) {
                error = option + ": expected a number of ticks of at least 1, found '" + std::string(value) + "'";
                return false;
            }
            *ticks = static_cast<long>(number);
        } else if (option == "--workdir") {
            options.workDir = value;
        } else if (option == "--seed") {
            if (!ParseNumber(value, 0, 0xFFFFFFFFLL, number)) {
                error = "--seed: expected a number from 0 to 4294967295, found '" + std::string(value) + "'";
                return false;
            }
            options.seedGiven = true;
            options.seed = static_cast<unsigned>(number);
        } else if (option == "--clock") {
            if (!ParseClock(value, options.clock)) {
                error = "--clock: expected YYYY-MM-DDTHH:MM:SS, found '" + std::string(value) + "'";
                return false;
            }
            options.clockGiven = true;
        } else if (option == "--script") {
            options.scriptPath = value;
        } else if (option == "--lcd-out") {
            options.lcdOutDir = value;
        } else if (option == "--state-out") {
            options.stateOutPath = value;
        } else if (option == "--renderer") {
            if (std::string(value) != "null" && std::string(value) != "gl") {
                error = "--renderer: expected null or gl, found '" + std::string(value) + "'";
                return false;
            }
            options.glRenderer = std::string(value) == "gl";
            rendererGiven = true;
        } else if (option == "--screenshot") {
            options.screenshotPath = value;
        } else {
            error = option + ": unknown option";
            return false;
        }
    }
    if (options.randomKeyTicks > 0 && !options.scriptPath.empty()) {
        error = "--random-keys and --script: the keys come from one or the other";
        return false;
    }
    // A screenshot shows the real picture, which only the OpenGL device draws.
    if (!options.screenshotPath.empty()) {
        if (rendererGiven && !options.glRenderer) {
            error = "--screenshot needs --renderer gl";
            return false;
        }
        options.glRenderer = true;
    }
    return true;
}

std::string GameStateJson(const CGame &game, long ticks, bool quit)
{
    std::ostringstream out;
    CJsonObject json(out);
    json.Field("gameState", game.gameState);
    json.Field("introStep", game.introStep);
    json.Field("menuStep", game.menuStep);
    json.Field("menuCursor", game.menuCursor);
    json.Field("playPhase", game.playPhase);
    json.Field("tickCounter", game.tickCounter);
    json.Field("frameCounter", game.frameCounter);
    json.Field("wolfPos", game.wolfPos);
    json.Field("gameKind", game.gameKind);
    json.Field("stepTicks", game.stepTicks);
    json.Field("score", game.score);
    json.Field("eggsInPlay", game.eggsInPlay);
    json.Field("misses", game.misses);
    json.Field("maxEggs", game.maxEggs);
    json.Field("chuteCursor", game.chuteCursor);
    json.Field("hareTimer", game.hareTimer);
    json.Field("bonusPlays", game.bonusPlays);
    json.Field("bonusBlinkTicks", game.bonusBlinkTicks);
    json.Field("goodPending", game.goodPending);
    json.Field("spawnPending", game.spawnPending);
    json.Field("halfMiss", game.halfMiss);
    json.Field("level", game.level);
    json.Field("detail", game.detail);
    json.Field("language", game.language);
    json.Field("sendScoreSetting", game.sendScoreSetting);
    json.Text("playerName", game.playerName);
    json.Field("playerNameLength", game.playerNameLength);
    json.Field("nameKeyLatch", game.nameKeyLatch);
    json.Field("alarmKeyLatch", game.alarmKeyLatch);
    json.Field("alarmRepeat", game.alarmRepeat);
    json.Field("menuLatch", game.menuLatch);
    json.Field("groupLatch", game.groupLatch);
    json.Field("tiltUpDown", game.tiltUpDown);
    json.Field("tiltLeftRight", game.tiltLeftRight);
    json.Field("viewDistance", game.viewDistance);
    json.Field("turnAngle", game.turnAngle);
    json.Field("turnVariant", game.turnVariant);
    json.Field("buttonDepth", game.buttonDepth);
    json.Field("zoomMode", game.zoomMode);
    json.Field("vertDir", game.vertDir);
    json.Field("horzDir", game.horzDir);
    json.Field("plateWobble", game.plateWobble);
    json.Field("wobble", game.wobble);
    json.Field("keys", game.keys);
    if (game.lcd) {
        json.Field("alarmHour", game.lcd->alarmHour);
        json.Field("alarmMinute", game.lcd->alarmMinute);
        json.Field("alarmOn", game.lcd->alarmOn);
        json.Field("ringCount", game.lcd->ringCount);
    }
    json.Field("fadeLevel", static_cast<int32_t>(game.fade ? game.fade->GetLevel() : 0));
    std::vector<const char *> lit;
    for (int slot = 0; game.lcd && slot < LcdSlot::Count; ++slot)
        if (game.lcd->Sprite(slot)->IsLit())
            lit.push_back(kLcdLayout[slot].name);
    json.Names("lit", lit);
    json.Field("ticks", ticks);
    json.Field("quit", quit);
    json.Close();
    return out.str();
}

int RunHeadless(const HeadlessOptions &options)
{
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) {
        fprintf(stderr, "eggcatch: --workdir %s: %s\n", options.workDir.c_str(), strerror(errno));
        return HeadlessUsage;
    }
    // A bad script stops the run before anything of the game exists.
    KeyScript script;
    std::string error;
    if (!options.scriptPath.empty() && !LoadKeyScript(options.scriptPath, script, error)) {
        fprintf(stderr, "eggcatch: %s\n", error.c_str());
        return HeadlessUsage;
    }
    std::error_code folderError;
    if (!options.lcdOutDir.empty() && !std::filesystem::is_directory(options.lcdOutDir) &&
        !std::filesystem::create_directories(options.lcdOutDir, folderError)) {
        fprintf(stderr, "eggcatch: --lcd-out %s: %s\n", options.lcdOutDir.c_str(), folderError.message().c_str());
        return HeadlessUsage;
    }

    const unsigned seed = options.seedGiven ? options.seed : static_cast<unsigned>(time(nullptr));
    srand(seed);
    if (options.randomKeyTicks > 0)
        script = RandomKeyScript(options.randomKeyTicks, seed);
    if (options.clockGiven)
        LocalClockSetFixed(options.clock);

    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = CreateHeadlessDevice(d3d, options.glRenderer);
    if (!device) {
        fprintf(stderr, "eggcatch: the %s Direct3D device could not be created\n", options.glRenderer ? "OpenGL" : "null");
        SAFE_RELEASE(d3d);
        return HeadlessFailed;
    }
    // Without --audio the run is silent: every sound counts as not playing.
    CSoundSet *sounds = options.audio ? new CSoundSet(nullptr) : nullptr;
    CGame *game = new CGame(sounds, device);
    game->PrepareDeviceObjects(device);
    PrepareFrameStates(device, kBackBufferWidth, kBackBufferHeight);

    bool ok = true;
    bool quit = false;
    long ticks = 0;
    long lastPicture = -1;
    CKeyScriptPlayer player(script);
    INT levels[CGame::KeyCount];
    const auto started = std::chrono::steady_clock::now();
    while (!quit && player.Next(levels)) {
        // Sounds take real time, so a run that plays them keeps the timer's pace.
        if (options.audio && !options.unpaced)
            std::this_thread::sleep_until(started + std::chrono::milliseconds(kTickMilliseconds) * ticks);
        game->SetKeys(levels);
        quit = game->Step(device);
        ++ticks;
        // As the application does after its device dialog on the first tick.
        if (ticks == 1)
            ReadSetupGameSettings(SetupFileName, &game->language, &game->sendScoreSetting);
        if (options.clockGiven)
            LocalClockAdvance(kTickMilliseconds);
        if (options.drawEvery > 0 && ticks % options.drawEvery == 0) {
            DrawGameFrame(device, *game);
            device->Present(nullptr, nullptr, nullptr, nullptr);
        }
        if (options.resetEvery > 0 && ticks % options.resetEvery == 0 && !ResetHeadlessDevice(device, *game)) {
            fprintf(stderr, "eggcatch: the device could not be reset after tick %ld\n", ticks);
            ok = false;
            break;
        }
        if (!options.lcdOutDir.empty() && options.lcdEvery > 0 && ticks % options.lcdEvery == 0) {
            ok = SaveLcdPicture(game->lcdSurface, LcdPicturePath(options.lcdOutDir, ticks)) && ok;
            lastPicture = ticks;
        }
    }
    if (!options.lcdOutDir.empty() && lastPicture != ticks)
        ok = SaveLcdPicture(game->lcdSurface, LcdPicturePath(options.lcdOutDir, ticks)) && ok;
    if (!options.stateOutPath.empty() && !WriteTextFile(options.stateOutPath, GameStateJson(*game, ticks, quit))) {
        fprintf(stderr, "eggcatch: --state-out %s: cannot be written\n", options.stateOutPath.c_str());
        ok = false;
    }
    if (!options.screenshotPath.empty() && !SaveScreenshot(device, *game, options.screenshotPath.c_str())) {
        fprintf(stderr, "eggcatch: --screenshot %s: cannot be written\n", options.screenshotPath.c_str());
        ok = false;
    }

    // Destroying the game writes x04.dat.
    game->DropDeviceObjects();
    delete game;
    delete sounds;
    SAFE_RELEASE(device);
    SAFE_RELEASE(d3d);
    return ok ? HeadlessOk : HeadlessFailed;
}

bool SaveLcdPicture(IDirect3DSurface8 *lcdSurface, const std::string &path)
{
    if (lcdSurface && WriteSurfacePng(lcdSurface, &kLcdPicture, path.c_str()))
        return true;
    fprintf(stderr, "eggcatch: %s: the LCD picture cannot be written\n", path.c_str());
    return false;
}

int HeadlessMain(int argc, char **argv)
{
    HeadlessOptions options;
    std::string error;
    if (!ParseHeadlessOptions(argc - 1, argv + 1, options, error)) {
        fprintf(stderr, "eggcatch: %s\n%s\n", error.c_str(), kUsage);
        return HeadlessUsage;
    }
    return RunHeadless(options);
}
