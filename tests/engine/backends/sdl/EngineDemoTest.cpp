/*
 * Runs the built programs as child processes through the shell and judges them from outside, by
 * exit code, by the picture they write and by what they print to stderr. Exit code 0 means
 * success, 2 a command line mistake and 1 a missing display.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"

namespace {

// Returns the exit code, or -1 if the program did not exit normally, as after a signal. Only the
// program path is quoted; the shell splits the arguments at spaces.
int run(const char* program, const std::string& arguments)
{
    const std::string command = std::string("\"") + program + "\" " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

engine::Color4B pixel(SDL_Surface* surface, int x, int y)
{
    engine::Color4B c;
    // The pitch is in bytes and may exceed width times pixel size, so the row is found with byte
    // arithmetic before the cast to a 32-bit pixel.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGBA(*reinterpret_cast<const std::uint32_t*>(row + x * surface->format->BytesPerPixel), surface->format,
                &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(EngineDemo, HeadlessRunWritesAPictureOfTheShowcase)
{
    const std::string shot = ::testing::TempDir() + "engine-demo.png";
    // Removes a picture left by an earlier run, which would otherwise hide a failure to write a
    // new one.
    std::remove(shot.c_str());
    ASSERT_EQ(run(GLINTRAIL_ENGINE_DEMO, "--headless --frames 120 --screenshot " + shot), 0);
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    // The fade has finished: the showcase's background, its menu panel and a scroll-view card.
    EXPECT_COLOR_NEAR(pixel(picture, 8, 8), engine::Color4B(28, 36, 64, 255));
    EXPECT_COLOR_NEAR(pixel(picture, 60, 540), engine::Color4B(231, 225, 197, 255));  // 95% panel over it
    const engine::Color4B card = pixel(picture, 660, 400);
    // A lower bound is enough here: the background has green 36 and blue 64, so values above 150
    // show that something bright covers it.
    EXPECT_GT(card.g, 150);
    EXPECT_GT(card.b, 150);
    SDL_FreeSurface(picture);
}

TEST(EngineDemo, CommandLineMistakesAndAMissingDisplayAreExplained)
{
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--frames"), 2);
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--frames x"), 2);
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--level 111"), 2);
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--size 10"), 2);
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--no-such-option"), 2);
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--help"), 0);
    EXPECT_EQ(run(GLINTRAIL_BINARY, "--version"), 0);
    EXPECT_EQ(run(GLINTRAIL_ENGINE_DEMO, "--frames x"), 2);
    EXPECT_EQ(run(GLINTRAIL_ENGINE_DEMO, "--help"), 0);
    const std::string message = ::testing::TempDir() + "no-display.txt";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY \"" GLINTRAIL_ENGINE_DEMO "\" --mute 2>" + message + " >/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    FILE* file = std::fopen(message.c_str(), "r");
    ASSERT_TRUE(file);
    char line[512] = {};
    std::string text;
    int lines = 0;
    // A line of 512 or more characters would come back in pieces and be counted more than once.
    while (std::fgets(line, sizeof line, file)) {
        text += line;
        ++lines;
    }
    std::fclose(file);
    EXPECT_EQ(lines, 1) << text;
    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

}  // namespace
