// The OpenGL device lights an untextured quad with Direct3D 8's formula for directional lights.
#include "support/gl_test_device.h"

#include "platform/d3dx8/d3dx8.h"

#include <algorithm>
#include <cmath>

namespace {

using testsupport::GLDeviceTest;
using testsupport::Near;
using testsupport::Rgb;

// Eight packed floats, 32 bytes, in the order that vertex format 0x112 (position, normal, one
// texture coordinate pair) prescribes. Reordering or adding a field breaks the match with that
// code, and sizeof(LitVertex) is also the stream's stride.
struct LitVertex {
    float x, y, z, nx, ny, nz, u, v;
};

// One row feeds both sides of the comparison: the test hands these values to the device and
// Expected computes the colour from them. Rows are filled by position, so a new field has to be
// added to every row at the same place.
struct LightingCase {
    const char *name;
    bool lighting;
    bool specular;
    // Packed as 0x00RRGGBB; 0x00202020 means 32 / 255, about 0.125, in each channel.
    D3DCOLOR globalAmbient;
    // Initialised in D3DMATERIAL8's order: diffuse, ambient, specular, emissive, power.
    D3DMATERIAL8 material;
    D3DCOLORVALUE lightDiffuse, lightSpecular, lightAmbient;
    D3DVECTOR direction; // where the light travels
};

const LightingCase kCases[] = {
    {"diffuse and ambient",
     true,
     false,
     0x00202020,
     {{0.8f, 0.6f, 0.4f, 1}, {0.2f, 0.3f, 0.5f, 1}, {0, 0, 0, 0}, {0.05f, 0.1f, 0, 0}, 0},
     {0.9f, 0.8f, 0.7f, 0},
     {0, 0, 0, 0},
     {0.1f, 0.1f, 0.2f, 0},
     {0.3f, -0.4f, 0.866f}},
    {"specular highlight",
     true,
     true,
     0x00000000,
     {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0.6f, 0.4f, 0.2f, 1}, {0, 0, 0, 0}, 8},
     {1, 1, 1, 0},
     {0.8f, 0.8f, 0.8f, 0},
     {0, 0, 0, 0},
     {0.2f, 0.1f, 1.0f}},
    // Specular switched on where it adds black: the draw's variant leaves the term out.
    {"specular on, light without highlights",
     true,
     true,
     0x00101010,
     {{0.7f, 0.5f, 0.3f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0, 0, 0, 0}, 8},
     {1, 1, 1, 0},
     {0, 0, 0, 0},
     {0.1f, 0.1f, 0.1f, 0},
     {0.2f, 0.1f, 1.0f}},
    {"specular on, black material",
     true,
     true,
     0x00000000,
     {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0.1f, 0, 0, 0}, 8},
     {1, 1, 1, 0},
     {0.8f, 0.8f, 0.8f, 0},
     {0, 0, 0, 0},
     {0.2f, 0.1f, 1.0f}},
    {"light from behind lights only ambient",
     true,
     true,
     0x00404040,
     {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 4},
     {1, 1, 1, 0},
     {1, 1, 1, 0},
     {0.2f, 0.2f, 0.2f, 0},
     {0, 0, -1}},
    {"lighting off keeps white",
     false,
     false,
     0x00000000,
     {{0.1f, 0.1f, 0.1f, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
     {1, 1, 1, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 1}},
};

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Normalise(float v[3])
{
    // Taken before the loop, which overwrites v. A zero vector has length 0 and comes out as NaN.
    const float length = std::sqrt(Dot(v, v));
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

// Direct3D 8: colour = emissive + ambient x (global + light ambient) + diffuse x light diffuse x max(N.L, 0),
// clamped; plus specular x light specular x (N.H)^power when N.L > 0, added after the texture stage.
Rgb Expected(const LightingCase &c)
{
    // The vertices carry no colour of their own, so unlit they count as white; the material's 0.1
    // diffuse would show up as nearly black if lighting were still applied.
    if (!c.lighting)
        return {255, 255, 255};
    // Has to equal the normal stored in the test's quad.
    const float normal[3] = {0, 0, -1};
    float toLight[3] = {-c.direction.x, -c.direction.y, -c.direction.z};
    Normalise(toLight);
    const float nDotL = Dot(normal, toLight);
    // With the light straight behind the quad, toLight is (0, 0, 1) and this sum is zero, so
    // normalising it gives NaN. The nDotL test below keeps that value out of the result.
    float half[3] = {toLight[0], toLight[1], toLight[2] - 1}; // the eye looks along +z (no local viewer)
    Normalise(half);
    const float highlight = nDotL > 0 && c.specular ? std::pow(std::max(Dot(normal, half), 0.0f), c.material.Power) : 0;
    const float global[3] = {((c.globalAmbient >> 16) & 255) / 255.0f, ((c.globalAmbient >> 8) & 255) / 255.0f,
                             (c.globalAmbient & 255) / 255.0f};
    const float md[3] = {c.material.Diffuse.r, c.material.Diffuse.g, c.material.Diffuse.b};
    const float ma[3] = {c.material.Ambient.r, c.material.Ambient.g, c.material.Ambient.b};
    const float me[3] = {c.material.Emissive.r, c.material.Emissive.g, c.material.Emissive.b};
    const float ms[3] = {c.material.Specular.r, c.material.Specular.g, c.material.Specular.b};
    const float ld[3] = {c.lightDiffuse.r, c.lightDiffuse.g, c.lightDiffuse.b};
    const float la[3] = {c.lightAmbient.r, c.lightAmbient.g, c.lightAmbient.b};
    const float ls[3] = {c.lightSpecular.r, c.lightSpecular.g, c.lightSpecular.b};
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const float lit = std::clamp(me[i] + ma[i] * (global[i] + la[i]) + md[i] * ld[i] * std::max(nDotL, 0.0f), 0.0f,
                                     1.0f);
        const float shine = std::clamp(ms[i] * ls[i] * highlight, 0.0f, 1.0f);
        // In the "specular highlight" case N.L is 0.976 and the highlight 0.953, so red is 0.5 x
        // 0.976 + 0.6 x 0.8 x 0.953 = 0.945, which rounds to 241.
        out[i] = static_cast<int>(std::lround(std::min(lit + shine, 1.0f) * 255));
    }
    return {out[0], out[1], out[2]};
}

// Takes the parameter interface alone, since GLDeviceTest already brings in the test base class
// that TestWithParam would add a second time.
class GLLightingTest : public GLDeviceTest, public ::testing::WithParamInterface<LightingCase> {};

TEST_P(GLLightingTest, QuadFacingTheCameraHasTheFormulaColour)
{
    const LightingCase &c = GetParam();
    // A quad filling the view in clip space (identity transforms), facing the eye, clockwise on screen.
    const LitVertex quad[4] = {{-1, -1, 0.5f, 0, 0, -1, 0, 1},
                               {-1, 1, 0.5f, 0, 0, -1, 0, 0},
                               {1, -1, 0.5f, 0, 0, -1, 1, 1},
                               {1, 1, 0.5f, 0, 0, -1, 1, 0}};
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof(quad), 0, 0x112, D3DPOOL_MANAGED, &buffer), D3D_OK);
    BYTE *bits = nullptr;
    // Offset and size 0 lock the whole buffer.
    ASSERT_EQ(buffer->Lock(0, 0, &bits, 0), D3D_OK);
    std::memcpy(bits, quad, sizeof(quad));
    buffer->Unlock();

    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = c.lightDiffuse;
    light.Specular = c.lightSpecular;
    light.Ambient = c.lightAmbient;
    light.Direction = c.direction;
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    device->SetMaterial(&c.material);
    device->SetRenderState(D3DRS_LIGHTING, c.lighting);
    device->SetRenderState(D3DRS_SPECULARENABLE, c.specular);
    // Direct3D's default is TRUE, which would turn the half vector from pixel to pixel; Expected
    // uses one fixed eye direction.
    device->SetRenderState(D3DRS_LOCALVIEWER, FALSE);
    device->SetRenderState(D3DRS_AMBIENT, c.globalAmbient);

    // Black behind the quad makes a draw that was culled or lost fail the colour checks.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->SetStreamSource(0, buffer, sizeof(LitVertex));
    device->SetVertexShader(0x112);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    EXPECT_TRUE(Near(Pixel(32, 32), Expected(c), 2)) << c.name;
    // A second point near the bottom left corner: equal normals, a directional light and a fixed
    // eye direction give the whole quad one colour.
    EXPECT_TRUE(Near(Pixel(3, 60), Expected(c), 2)) << c.name;
    buffer->Release();
}

// Each row of kCases runs as a test of its own, so a new row needs no further registration.
INSTANTIATE_TEST_SUITE_P(Cases, GLLightingTest, ::testing::ValuesIn(kCases));

} // namespace
