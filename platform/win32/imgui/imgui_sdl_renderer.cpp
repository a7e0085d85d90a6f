// Dear ImGui's triangles through SDL_RenderGeometryRaw, one call per draw command with its clip rectangle.
#include "platform/win32/imgui/imgui_sdl_renderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>

// Call this before the first frame is drawn: the stored id is what the draw commands later carry
// for text. On failure it returns null and leaves the atlas's id alone.
SDL_Texture *ImGuiSdlCreateFontTexture(SDL_Renderer *renderer, ImFontAtlas *fonts)
{
    unsigned char *pixels = nullptr;
    int width = 0, height = 0;
    fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width,
                                             height);
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    // The glyph shapes lie in the alpha channel; without blending, letters would come out as solid
    // blocks.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    fonts->SetTexID(reinterpret_cast<ImTextureID>(texture));
    return texture;
}

// Lists and commands are drawn in the order ImGui gives them, back to front, so later windows and
// popups cover earlier ones.
void ImGuiSdlRenderDrawData(SDL_Renderer *renderer, ImDrawData *drawData)
{
    const ImVec2 origin = drawData->DisplayPos;
    for (int n = 0; n < drawData->CmdListsCount; ++n) {
        const ImDrawList *list = drawData->CmdLists[n];
        const ImDrawVert *vertices = list->VtxBuffer.Data;
        const ImDrawIdx *indices = list->IdxBuffer.Data;
        for (const ImDrawCmd &cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // ClipRect holds two corners, while SDL wants a corner and a size: (10, 20, 110, 70)
            // with the origin at 0 becomes 100 by 50 at (10, 20).
            const SDL_Rect clip = {
                static_cast<int>(cmd.ClipRect.x - origin.x), static_cast<int>(cmd.ClipRect.y - origin.y),
                static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0)
                continue;
            SDL_RenderSetClipRect(renderer, &clip);
            // A command's indices count from its own VtxOffset, so the vertex pointer moves there
            // and the count passed shrinks to match: 100 vertices with an offset of 40 leave 60.
            const ImDrawVert *first = vertices + cmd.VtxOffset;
            const char *base = reinterpret_cast<const char *>(first);
            // Position, colour and texture coordinates lie interleaved in ImDrawVert, so all three
            // pointers step by the size of the whole vertex.
            SDL_RenderGeometryRaw(renderer, reinterpret_cast<SDL_Texture *>(cmd.GetTexID()),
                                  reinterpret_cast<const float *>(base + offsetof(ImDrawVert, pos)), sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color *>(base + offsetof(ImDrawVert, col)),
                                  sizeof(ImDrawVert), reinterpret_cast<const float *>(base + offsetof(ImDrawVert, uv)),
                                  sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                  indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // Lifts the last command's clip, which would otherwise confine whatever is drawn next with
    // this renderer.
    SDL_RenderSetClipRect(renderer, nullptr);
}
