#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/CommandLine.h"
#include "screens/ControlsList.h"

namespace {

// Takes the arguments by value because it puts the program name in front, where argv[0] stands in
// a real call. On failure the optional is empty and the reason is in error.
std::optional<CommandLine> parse(std::vector<const char*> arguments, std::string* error)
{
    arguments.insert(arguments.begin(), "glintrail");
    return CommandLine::parse(static_cast<int>(arguments.size()), arguments.data(), error);
}

TEST(CommandLineTest, EveryOptionTakesItsValue)
{
    std::string error;
    const auto line = parse({"--data-dir",
                             "/tmp/d",
                             "--assets",
                             "/tmp/a",
                             "--mute",
                             "--seed",
                             "7",
                             "--level",
                             "12",
                             "--autoplay",
                             "--headless",
                             "--realtime",
                             "--frames",
                             "90",
                             "--screenshot",
                             "s.png",
                             "--service-host",
                             "promo.example:9000",
                             "--web-api",
                             "https://api.example/",
                             "--fullscreen",
                             "--size",
                             "1024x768",
                             "--colour-symbols"},
                            &error);
    // This stops the test on a refused line, since the checks below dereference the optional.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->dataDirectory, "/tmp/d");
    EXPECT_EQ(line->assetDirectory, "/tmp/a");
    EXPECT_TRUE(line->mute && line->autoplay && line->headless && line->realtime && line->fullscreen &&
                line->colourSymbols);
    EXPECT_EQ(line->seed, 7);
    EXPECT_EQ(line->level, 12);
    EXPECT_EQ(line->frames, 90u);
    EXPECT_EQ(line->screenshot, "s.png");
    // One argument fills two fields: the text before the colon is the host, the number after it
    // the port.
    EXPECT_EQ(line->serviceHost, "promo.example");
    EXPECT_EQ(line->servicePort, 9000);
    // The slash at the end of the argument is dropped.
    EXPECT_EQ(line->webApi, "https://api.example");
    EXPECT_EQ(line->windowSize, (engine::Size{1024, 768}));
    EXPECT_TRUE(line->windowSizeGiven);
}

TEST(CommandLineTest, AutoplayChoosesTheExpertOrTheCasualPlayer)
{
    const struct {
        const char* option;
        bool casual;
    } cases[] = {{"--autoplay", false}, {"--autoplay=expert", false}, {"--autoplay=casual", true}};
    // The bare option means the same as "=expert". An unknown player name, tried after the loop,
    // refuses the line instead of falling back to one of the two.
    for (const auto& c : cases) {
        std::string error;
        const auto line = parse({c.option}, &error);
        ASSERT_TRUE(line) << c.option << ": " << error;
        EXPECT_TRUE(line->autoplay) << c.option;
        EXPECT_EQ(line->casual, c.casual) << c.option;
    }
    std::string error;
    EXPECT_FALSE(parse({"--autoplay=clumsy"}, &error));
}

TEST(CommandLineTest, AServiceHostWithoutAPortKeepsTheDefaultPort)
{
    std::string error;
    const auto line = parse({"--service-host", "127.0.0.1"}, &error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->serviceHost, "127.0.0.1");
    // Zero marks that no port was given. It can't be confused with a given one, because "host:0"
    // is refused in the test below.
    EXPECT_EQ(line->servicePort, 0);
    EXPECT_FALSE(line->windowSizeGiven);
}

TEST(CommandLineTest, BadValuesAreRefusedWithTheReason)
{
    // Several numbers are picked to look valid if they wrapped: 4294967360 is 2^32 + 64 and would
    // become a width of 64, seed 4294967296 is 2^32 and would become 0, and port 65536 would
    // become 0 in 16 bits. The digits of 99999999999999999999 exceed even 64 bits.
    const std::vector<std::vector<const char*>> bad = {
        {"--service-host", "host:0"},
        {"--service-host", "host:65536"},
        {"--service-host", ":80"},
        {"--service-host", "a b"},
        {"--service-host", "h;rm -rf"},
        {"--web-api", "ftp://x"},
        {"--web-api", "http://"},
        {"--web-api", "api.example"},
        {"--data-dir"},
        {"--assets", ""},
        {"--level", "0"},
        {"--size", "10x10"},
        // Numbers that do not fit are refused, never wrapped or clamped.
        {"--size", "4294967360x720"},
        {"--size", "1280x720x"},
        {"--size", "-1280x720"},
        {"--seed", "4294967296"},
        {"--seed", "99999999999999999999"},
        {"--seed", "-1"},
        {"--frames", "99999999999999999999"},
        // A forgotten value is not taken from the next option.
        {"--data-dir", "--level"},
        {"--screenshot", "--mute"},
    };
    for (const auto& arguments : bad) {
        std::string error;
        // The message checks the size first because one case is an option with no value after it.
        EXPECT_FALSE(parse(arguments, &error)) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
        // The error has to contain the option at fault, which is the first argument in each case.
        // For "--data-dir" followed by "--level" that is the option left without a value, not the
        // one after it.
        EXPECT_NE(error.find(arguments[0]), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// The controls are written once; the help (and the manual page made from it) and the README
// list every one of them.
TEST(CommandLineTest, TheHelpAndTheReadmeListEveryControl)
{
    const std::string help = CommandLine::usage();
    EXPECT_NE(help.find(controls::helpText()), std::string::npos) << help;
    std::ifstream file(GLINTRAIL_README);
    ASSERT_TRUE(file) << GLINTRAIL_README;
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const controls::Device& device : controls::devices()) {
        for (const controls::Row& row : device.rows) {
            const std::string line = std::string("| ") + row.input + " | " + row.action + " |";
            EXPECT_NE(readme.find(line), std::string::npos) << device.name << ": the README lacks " << line;
        }
    }
}

}  // namespace
