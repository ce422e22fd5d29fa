/*
 * Checks which addresses DesktopOpener accepts, what they turn into, and what the started program
 * receives. The first tests call the static translations alone, where no value means refused. The
 * later ones start a small shell script in place of the real opener and read back the arguments it
 * wrote down. The script runs as a separate process, so its result is polled for.
 */
#include "platform/desktop/calls/DesktopOpener.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace {

using glintrail::desktop::DesktopOpener;

TEST(DesktopOpener, OnlyWebAndStoreAddressesAreOpenedAndStoreOnesBecomeTheirWebPage)
{
    struct Case {
        const char* address;
        const char* opened;  // null: refused
    };
    // Web addresses must come back unchanged, including upper case and shell characters. Market
    // addresses have their prefix swapped for the store's web address, with "details" and "dev"
    // going below "apps/" and "search" not. A bare scheme, blanks, line breaks and other schemes
    // are refused.
    const Case cases[] = {
        {"https://example.org/a?b=c&d=$(id)", "https://example.org/a?b=c&d=$(id)"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://Example.org/", "HTTPS://Example.org/"},
        {"market://details?id=com.fernquill.other",
         "https://play.google.com/store/apps/details?id=com.fernquill.other"},
        {"market://search?q=pub:Fernquill", "https://play.google.com/store/search?q=pub:Fernquill"},
        {"market://dev?id=42", "https://play.google.com/store/apps/dev?id=42"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.org", nullptr},
        {"mailto:someone@example.org", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"--help", nullptr},
        {"", nullptr},
        {"https://", nullptr},
        {"market://", nullptr},
        {"market://launch?id=com.fernquill.other", nullptr},
        {"https://example.org/a b", nullptr},
        {"https://example.org/\n--version", nullptr},
        {" https://example.org", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> opened = DesktopOpener::webAddressFor(c.address);
        if (c.opened) {
            // Comparing an optional with a plain text also fails when the optional is empty, so a
            // wrongly refused address is caught here.
            EXPECT_EQ(opened, c.opened) << c.address;
        } else {
            EXPECT_EQ(opened, std::nullopt) << c.address;
        }
    }
}

TEST(DesktopOpener, APackageNameBecomesItsStorePage)
{
    EXPECT_EQ(DesktopOpener::storePageFor("com.fernquill.glintrail_2"),
              "https://play.google.com/store/apps/details?id=com.fernquill.glintrail_2");
    // Each text breaks the package form in one way, such as an empty segment, a segment that
    // starts with a digit, or a character that belongs to a path or a shell command.
    for (const char* notAPackage :
         {"", "com..a", ".com.a", "com.a.", "com.1a", "com.a;rm -rf ~", "../a", "a/b", "https://example.org"}) {
        EXPECT_EQ(DesktopOpener::storePageFor(notAPackage), std::nullopt) << notAPackage;
    }
}

// A stand-in opener: a real program that writes each argument it was given on its own line.
class FakeOpener {
public:
    // The script collects its output in a ".part" file and renames it when done, so the
    // ".arguments" file appears complete or not at all.
    FakeOpener()
    {
        std::ofstream script(_program);
        script << "#!/bin/sh\n"
               << "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > \"$0.part\"\n"
               << "mv \"$0.part\" \"$0.arguments\"\n";
        // Closed before it is run: the text must have reached the disk, and Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        chmod(_program.c_str(), 0700);
    }

    const std::string& program() const { return _program; }

    // The arguments of the one run, once it has finished.
    std::vector<std::string> waitForArguments() const
    {
        std::string path = _program + ".arguments";
        // Waits at most 1000 times 10 ms, about ten seconds. After that the file cannot be read,
        // the list stays empty and the caller's comparison fails.
        for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream file(path);
        std::vector<std::string> arguments;
        for (std::string line; std::getline(file, line);) {
            arguments.push_back(line);
        }
        return arguments;
    }

    bool ran() const { return std::filesystem::exists(_program + ".arguments"); }

private:
    // Declared before _program, whose initializer uses it; members are initialized in order of
    // declaration.
    TempDirectory _directory;
    std::string _program = _directory / "opener";
};

TEST(DesktopOpener, TheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell)
{
    FakeOpener fake;
    TempDirectory elsewhere;
    // A shell would act on every special part of this address: ';' ends a command, and ${IFS}
    // stands for a blank, which the address itself may not contain. If a shell saw it, touch would
    // create the file shell-ran.
    std::string hostile = "https://example.org/?a=1;touch${IFS}" + (elsewhere / "shell-ran") + "&b=`id`|$(id)'\"";

    ASSERT_TRUE(DesktopOpener(fake.program()).openUrl(hostile));

    // One element equal to the whole address shows that it was neither split nor expanded.
    EXPECT_EQ(fake.waitForArguments(), std::vector<std::string>{hostile});
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "shell-ran"));
}

TEST(DesktopOpener, AStorePageIsOpenedAsItsWebAddress)
{
    FakeOpener fake;
    ASSERT_TRUE(DesktopOpener(fake.program()).openStorePage("com.fernquill.other"));
    EXPECT_EQ(fake.waitForArguments(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.fernquill.other"});
}

TEST(DesktopOpener, ARefusedAddressNeverStartsTheOpener)
{
    FakeOpener fake;
    DesktopOpener opener(fake.program());
    // One refusal for each way in: an address with a scheme that is not allowed, and a package
    // name with a shell separator.
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(opener.openStorePage("com.a;reboot"));
    EXPECT_FALSE(fake.ran());
}

TEST(DesktopOpener, AMissingOpenerIsReportedAsNotOpened)
{
    TempDirectory directory;
    EXPECT_FALSE(DesktopOpener(directory / "no-such-opener").openUrl("https://example.org"));
}

}  // namespace
