// The key of the picture the render pass draws, which tells the application whether a tick changed anything on
// screen. It reads the same things the pass reads and nothing else; a value the pass ignores in some state
// (the shadow's corners in the intro, say) only costs a frame that was not needed, never a frame that is missed.
#include "display/game_scene.h"

#include "display/fade_overlay.h"
#include "display/quad.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// Multiply-xor over 64-bit words in four independent lanes, so the multiplications overlap: cheap enough to
// run over the text and score pictures every tick.
class CPictureHash {
public:
    void AddBytes(const BYTE *bytes, size_t length)
    {
        size_t i = 0;
        for (; i + 32 <= length; i += 32) {
            uint64_t words[4];
            std::memcpy(words, bytes + i, 32);
            for (int lane = 0; lane < 4; ++lane)
                lanes[lane] = (lanes[lane] ^ words[lane]) * kPrime;
        }
        for (; i < length; ++i)
            lanes[0] = (lanes[0] ^ bytes[i]) * kPrime;
    }
    template <class T>
    void Add(const T &value)
    {
        AddBytes(reinterpret_cast<const BYTE *>(&value), sizeof value);
    }
    // An object's identity (which surface, texture or quad is shown), not what it points at.
    void AddIdentity(const void *object) { Add(reinterpret_cast<uintptr_t>(object)); }

    // Every row of the surface, from its first to its last pixel's byte.
    void AddSurface(IDirect3DSurface8 *surface)
    {
        AddIdentity(surface);
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT locked{};
        if (!surface || FAILED(surface->GetDesc(&desc)) ||
            FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
            return;
        const size_t rowBytes = static_cast<size_t>(locked.Pitch) / desc.Width * desc.Width;
        for (UINT y = 0; y < desc.Height; ++y)
            AddBytes(static_cast<const BYTE *>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch, rowBytes);
        surface->UnlockRect();
    }
    void AddQuad(const CQuad *quad)
    {
        AddIdentity(quad);
        if (quad)
            for (int i = 0; i < 4; ++i)
                Add(quad->Vertex(i));
    }

    uint64_t Value() const { return ((lanes[0] * kPrime ^ lanes[1]) * kPrime ^ lanes[2]) * kPrime ^ lanes[3]; }

private:
    static constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t lanes[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full};
};

} // namespace

uint64_t CGameScene::PictureKey(const CGame &game) const
{
    const PictureKeyParts parts = SplitPictureKey(game);
    CPictureHash hash;
    hash.Add(parts.scene);
    hash.Add(parts.plate);
    hash.Add(parts.lcd);
    return hash.Value();
}

PictureKeyParts CGameScene::SplitPictureKey(const CGame &game) const
{
    CPictureHash hash, plateHash, lcdHash;
    hash.Add(game.ShownLayers());
    for (int32_t v : {game.detail, game.pose.turnVariant})
        hash.Add(v);
    for (float v : {game.pose.tiltUpDown, game.pose.tiltLeftRight, game.pose.viewDistance, game.pose.turnAngle,
                    game.pose.wobble[0], game.pose.wobble[1], game.pose.wobble[2]})
        hash.Add(v);
    for (float depth : game.pose.buttonDepth)
        hash.Add(depth);
    hash.Add(fade ? game.fade.Level() : -1);
    for (const std::unique_ptr<CQuad> *quad : {&backQuad, &screenQuad, &scoreQuad, &shadowQuad})
        hash.AddQuad(quad->get());
    // Where the plate stands counts only while the pass shows it.
    if (game.Shows(LayerPlate))
        plateHash.AddQuad(plateQuad.get());
    // The LCD, text screen and score pictures are written in ticks. Each counts only while the pass shows it,
    // as reading them all every tick costs more than the rest of the key: a state that brings one into view
    // changes the key by its own values.
    // Only the compositor writes the LCD picture, and it counts what it writes: reading its count spares
    // hashing the picture every tick.
    if (game.Shows(LayerConsole)) {
        lcdHash.AddIdentity(lcdSurface);
        lcdHash.Add(lcd->Written());
    }
    // The text screen and the score picture are written over with the same strokes tick after tick (the name
    // being typed), so their pixels count.
    if (game.Shows(LayerTextScreen | LayerNameScreen))
        hash.AddSurface(screenSurface);
    if (game.Shows(LayerScorePicture))
        hash.AddSurface(scoreSurface);
    // A plate picture changes only by a load, which the scene counts; a new one may lie at the address of the
    // one released, so the count goes into the key with the address.
    if (BackgroundTexture(game) == plateTexture) {
        hash.AddIdentity(plateTexture);
        hash.Add(platePictures);
    }
    for (IDirect3DTexture8 *texture : {shadowTexture, backdropTexture})
        hash.AddIdentity(texture);
    return {hash.Value(), plateHash.Value(), lcdHash.Value()};
}
