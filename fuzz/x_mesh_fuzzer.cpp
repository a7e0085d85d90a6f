// Fuzz target: an X file of any content loaded as a console mesh: read, optimised, copied to the device, drawn.
#include "assets/file_mesh.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::EnterScratchFolder();
    fuzzsupport::WriteInput("fuzz.x", data, size);
    IDirect3DDevice8 *device = fuzzsupport::NullDevice();
    CFileMesh mesh("fuzz");
    char path[] = "./fuzz.x";
    if (SUCCEEDED(mesh.LoadMesh(device, path)) && SUCCEEDED(mesh.RestoreMesh(device))) {
        mesh.RenderMesh(device, true, true);
        for (DWORD i = 0; i < mesh.GetMaterialCount(); ++i)
            if (!mesh.GetMaterial(i))
                std::abort();
    }
    mesh.DestroyMesh();
    return 0;
}
