// Draws Dear ImGui's output with an SDL renderer (software or accelerated), for the program's own windows
// that are not the Direct3D device's: the modal dialogs and the loading text.
#pragma once

struct ImDrawData;
struct ImFontAtlas;
struct SDL_Renderer;
struct SDL_Texture;

// Uploads the font atlas as a texture of the renderer and stores it as the atlas's texture id.
SDL_Texture *ImGuiSdlCreateFontTexture(SDL_Renderer *renderer, ImFontAtlas *fonts);
void ImGuiSdlRenderDrawData(SDL_Renderer *renderer, ImDrawData *drawData);
