// The game without a window: a scripted run on the null device that can leave LCD pictures and the final state
// behind, for tests, replays and bug reports (`eggcatch --headless ...`; the options are read in
// shell/command_line.cpp).
// --renderer gl draws on the OpenGL device (SDL_VIDEODRIVER=offscreen needs no display); --screenshot writes the
// frame after the last tick, 800 x 580, as a PNG and implies --renderer gl.
// The game's sounds are mixed one tick at a time at the end of each tick, as in the window, so whether a sound still
// plays follows from the ticks alone and a replay hears the same. --audio-out FILE writes that mix, 8000 Hz mono
// 16-bit, as a WAVE file; --sound-log FILE writes a line "TICK INDEX NAME VOICE" for every sound played on a clip,
// TICK counted as the state file's "ticks".
// Without --audio no audio device is opened. With --audio the mix also plays on the default audio device and the
// ticks keep real time (30 ms), so SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE renders what the device was given
// to raw PCM; --unpaced runs the ticks back to back all the same (the device then hears only what its short queue
// keeps).
// --draw-every N draws and presents the 3D frame after every Nth tick (1: every tick, as the window does);
// --reset-every N resets the device every N ticks (the game's device objects dropped and prepared again), as a lost
// device or a mode change does.
// --random-keys TICKS plays that many ticks of random key levels, drawn from --seed, in place of a script.
// These are for long runs that look for leaks and faults.
#pragma once

#include "platform/d3d8/backends/d3d8_backends.h"

#include <ctime>
#include <string>

struct IDirect3DSurface8;

struct HeadlessOptions {
    std::string workDir;
    bool seedGiven = false;
    unsigned seed = 0;
    bool clockGiven = false;
    struct tm clock = {};
    std::string scriptPath;
    std::string lcdOutDir;
    long lcdEvery = 0; // 0: only after the last tick
    std::string stateOutPath;
    bool audio = false;
    std::string audioOutPath; // the tick-locked mix as a WAVE file
    std::string soundLogPath;
    const D3DBackend *renderer = &kNullBackend;
    std::string screenshotPath;
    long drawEvery = 0;  // 0: never
    long resetEvery = 0; // 0: never
    bool unpaced = false;
    long randomKeyTicks = 0; // 0: the keys come from the script
};

// Exit statuses of a headless run.
enum { HeadlessOk = 0, HeadlessFailed = 1, HeadlessUsage = 2 };

// The whole run; returns the exit status. Relative paths are taken in the work folder, which is entered first;
// the LCD picture folder is made when missing.
int RunHeadless(const HeadlessOptions &options);
// The LCD picture (0,0)-(314,198) of the LCD surface as a PNG file.
bool SaveLcdPicture(IDirect3DSurface8 *lcdSurface, const std::string &path);
