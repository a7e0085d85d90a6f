// Which shader variant a draw gets: the specular term is left out only where it is certain to add black.
#include "platform/d3d8/gl/gl_shader_source.h"

#include <gtest/gtest.h>

namespace {

struct SpecularCase {
    const char *name;
    bool specularEnable;
    bool lighting;
    DWORD fvf;
    float materialSpecular;
    bool lightsShine;
    // With lighting: the specular colour taken from the vertices' second colour instead of the material.
    bool fromVertexColour;
    bool expectSpecular;
};

constexpr DWORD kPlain = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr DWORD kWithSpecular = kPlain | D3DFVF_SPECULAR;

const SpecularCase kCases[] = {
    {"switched off", false, true, kWithSpecular, 0.5f, true, false, false},
    {"lit: shining light, shiny material", true, true, kPlain, 0.5f, true, false, true},
    {"lit: no light has a specular colour", true, true, kPlain, 0.5f, false, false, false},
    {"lit: black material", true, true, kPlain, 0.0f, true, false, false},
    {"lit: black material, colour from the vertices", true, true, kWithSpecular, 0.0f, true, true, true},
    {"unlit: vertices without a specular colour", true, false, kPlain, 0.5f, true, false, false},
    {"unlit: vertices with a specular colour", true, false, kWithSpecular, 0.0f, false, false, true},
};

class SpecularTerm : public ::testing::TestWithParam<SpecularCase> {};

TEST_P(SpecularTerm, IsLeftOutOnlyWhereItIsBlack)
{
    const SpecularCase &c = GetParam();
    CDeviceState state(false, 1, 1);
    state.SetRenderState(D3DRS_SPECULARENABLE, c.specularEnable);
    state.SetRenderState(D3DRS_LIGHTING, c.lighting);
    state.SetRenderState(D3DRS_COLORVERTEX, c.fromVertexColour);
    state.SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2);
    D3DMATERIAL8 material{};
    material.Specular = {c.materialSpecular, c.materialSpecular, c.materialSpecular, 1};
    material.Power = 8;
    state.SetMaterial(&material);

    const FixedFunctionKey key = KeyOf(state, DescribeFvf(c.fvf), true, 1, c.lightsShine);

    EXPECT_EQ(key.specular, c.expectSpecular) << c.name;
    // The fragment code adds the vertices' specular colour exactly where the key keeps the term.
    EXPECT_EQ(FragmentSourceOf(key).find("vSpecular.rgb") != std::string::npos, c.expectSpecular) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecularTerm, ::testing::ValuesIn(kCases));

} // namespace
