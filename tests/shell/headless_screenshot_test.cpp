// Headless runs on the OpenGL device: the renderer option and the screenshot of the frame after the last tick.
#include "shell/command_line.h"

#include "support/game_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The words carry no program name, so argv[0] is already the first option and an empty list gives
// a count of 0.
bool Parse(std::vector<std::string> words, HeadlessOptions &options, std::string &error)
{
    // These pointers aim into the by-value copy of the words, which outlives the parse call.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    return ParseHeadlessOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// The top byte is widened first, as a promoted int shifted by 24 would overflow from 0x80 up.
uint32_t BigEndian(const unsigned char *p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

TEST(HeadlessScreenshotTest, RendererIsNullUnlessGlIsAskedForOrAScreenshotNeedsIt)
{
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_EQ(options.renderer, &kNullBackend);
    // Start from defaults again, so that a renderer chosen by the previous parse cannot satisfy
    // the next check.
    options = {};
    ASSERT_TRUE(Parse({"--renderer", "gl"}, options, error));
    EXPECT_EQ(options.renderer, &kOpenGLBackend);
    options = {};
    ASSERT_TRUE(Parse({"--screenshot", "shot.png"}, options, error));
    EXPECT_EQ(options.renderer, &kOpenGLBackend);
    EXPECT_EQ(options.screenshotPath, "shot.png");
    options = {};
    // An explicit null renderer is refused with a screenshot, not quietly replaced by OpenGL.
    EXPECT_FALSE(Parse({"--renderer", "null", "--screenshot", "shot.png"}, options, error));
    EXPECT_NE(error.find("--screenshot"), std::string::npos);
    options = {};
    EXPECT_FALSE(Parse({"--renderer", "vulkan"}, options, error));
    EXPECT_NE(error.find("vulkan"), std::string::npos);
}

TEST(HeadlessScreenshotTest, ScreenshotIsAnEightHundredByFiveHundredEightyPng)
{
    testsupport::CScratchFolder folder;
    // Forty ticks with no key held; the relative name lands in the scratch folder, so that must
    // exist first.
    std::ofstream("keys.txt") << "40\n";
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(
        Parse({"--workdir", folder.path.string(), "--seed", "1", "--script", "keys.txt", "--screenshot", "shot.png"},
              options, error))
        << error;
    ASSERT_EQ(RunHeadless(options), HeadlessOk);
    std::ifstream png("shot.png", std::ios::binary);
    // 8 signature bytes, then IHDR's length, type, width and height at 4 each: 24.
    std::vector<unsigned char> head(24);
    ASSERT_TRUE(png.read(reinterpret_cast<char *>(head.data()), 24));
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
    // Bytes 00 00 03 20 give 3 * 256 + 32 = 800.
    EXPECT_EQ(BigEndian(&head[16]), 800u);
    EXPECT_EQ(BigEndian(&head[20]), 580u);
}

} // namespace
