// Pictures of the game as the player sees it, saved on F12.
#include "shell/frame_picture.h"

#include "platform/clock/local_clock.h"
#include "platform/image/png_writer.h"
#include "platform/shell32/shlobj.h"
#include "platform/stdio/work_folder.h"

#include <cstdio>

namespace {

// Pictures saved within one second are told apart by a count after the time.
std::string PictureName(const struct tm &time, int attempt)
{
    // tm_year counts from 1900 and tm_mon from 0, so tm_year 124 with tm_mon 0 is written as
    // 2024-01. The zero-padded fields make names sort by time.
    char name[64];
    std::snprintf(name, sizeof(name), "eggcatch-%04d-%02d-%02d-%02d%02d%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    // The first attempt carries no count: attempt 1 ends in ".png", attempt 2 in "-2.png".
    return std::string(name) + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".png";
}

} // namespace

std::string PictureFolder()
{
    char pictures[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, pictures)))
        return pictures;
    const std::string working = WorkingFolder();
    return working.empty() ? "." : working;
}

std::string SavePresentedPicture(IDirect3DDevice8 *device, const std::string &folder)
{
    struct tm now = {};
    if (!device || !LocalClockBreakDown(LocalClockNow(), &now))
        return std::string();
    IDirect3DSurface8 *backBuffer = nullptr;
    if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) || !backBuffer)
        return std::string();
    std::string written;
    // The loop ends at the first picture written. With all 99 names of one second taken, the path
    // stays empty and the caller sees a failure.
    for (int attempt = 1; attempt <= 99 && written.empty(); ++attempt) {
        const std::string path = folder + "/" + PictureName(now, attempt);
        // An existing file is passed over, so an earlier picture is never replaced.
        if (PathExists(path))
            continue;
        // A failed write gives up at once; only a taken name leads to another attempt.
        if (!WriteSurfacePng(backBuffer, nullptr, path.c_str()))
            break;
        written = path;
    }
    // GetBackBuffer added a reference, and a device cannot be reset while one is held. The breaks
    // above also end here.
    backBuffer->Release();
    return written;
}

void SaveFramePicture(IDirect3DDevice8 *device)
{
    const std::string folder = PictureFolder();
    const std::string path = SavePresentedPicture(device, folder);
    if (path.empty())
        std::fprintf(stderr, "eggcatch: the picture could not be saved in %s\n", folder.c_str());
    else
        std::fprintf(stderr, "eggcatch: picture saved as %s\n", path.c_str());
}
