// Shared pieces of the fuzz targets: a private working folder (the game's readers open fixed names in the
// working directory), writing the input as a file there, and a null Direct3D device.
#pragma once

#include "platform/d3d8/null/null_device.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzsupport {

// Moves the process into a fresh temporary folder once, so the fixed file names never touch a real one.
// libFuzzer reads corpus files after the first input has run, so corpus folders must be given as absolute paths.
// The folder is in memory where the system has one (/dev/shm): the readers' files are saved with the game's
// durable writer, whose flushes to a disk would otherwise cost far more than the reading fuzzed.
inline void EnterScratchFolder()
{
    static const bool entered = [] {
        char inMemory[] = "/dev/shm/eggcatch-fuzz.XXXXXX";
        char onDisk[] = "/tmp/eggcatch-fuzz.XXXXXX";
        const char *folder = mkdtemp(inMemory);
        if (!folder)
            folder = mkdtemp(onDisk);
        if (!folder || chdir(folder) != 0)
            std::abort();
        return true;
    }();
    (void)entered;
}

// Replaces the named file by exactly these bytes.
inline void WriteInput(const char *name, const uint8_t *data, size_t size)
{
    std::FILE *file = std::fopen(name, "wb");
    if (!file)
        std::abort();
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

inline std::string ReadText(const char *name)
{
    std::string text;
    if (std::FILE *file = std::fopen(name, "rb")) {
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// A windowed device of the null backend, made once for the whole run.
inline IDirect3DDevice8 *NullDevice()
{
    static IDirect3DDevice8 *device = [] {
        IDirect3D8 *d3d = Direct3DCreate8Null();
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        IDirect3DDevice8 *made = nullptr;
        if (!d3d || FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &made)) || !made)
            std::abort();
        return made;
    }();
    return device;
}

} // namespace fuzzsupport
