// The trace a player meets: the code's name beside its number, the same line on standard error and in the box.
#include "platform/d3d8/d3d8_types.h"
#include "platform/dinput8/dinput8.h"
#include "platform/dsound8/dsound8.h"
#include "platform/dxerr8/dxerr8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NamedCodeCase {
    HRESULT hr;
    const char *name;
};

const NamedCodeCase kNames[] = {
    {DSERR_NODRIVER, "DSERR_NODRIVER"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {DSERR_BUFFERLOST, "DSERR_BUFFERLOST"},
    {DIERR_INPUTLOST, "DIERR_INPUTLOST"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {DSERR_INVALIDPARAM, "E_INVALIDARG"}, // the general name where two share a value
    {static_cast<HRESULT>(0x80001234u), "Unknown"},
};

TEST(DXTrace, NamesTheCode)
{
    for (const NamedCodeCase &c : kNames)
        EXPECT_STREQ(DXGetErrorString8(c.hr), c.name) << std::hex << c.hr;
}

std::string g_boxText;

TEST(DXTrace, OneLineOnStandardErrorAndTheSameInTheBox)
{
    DXTraceSetMessageBoxHandler([](const char *, const char *text) { g_boxText = text; });
    const std::string expected = "soundutil(22): DirectSoundCreate8 failed: DSERR_NODRIVER (hr=0x88780078)";
    for (BOOL box : {FALSE, TRUE}) {
        g_boxText.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(DXTrace("soundutil", 22, DSERR_NODRIVER, "DirectSoundCreate8", box), DSERR_NODRIVER);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected + "\n");
        EXPECT_EQ(g_boxText, box ? expected : "");
    }
    DXTraceSetMessageBoxHandler(nullptr);
}

} // namespace
