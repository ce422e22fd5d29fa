/*
 * Checks the text helpers: the scramblers, Base64, random numbers, the date, trimming, splitting
 * and the filter for installed apps. The scramblers are held against fixed vectors first and then
 * against random round trips, because a round trip alone would also pass with a wrong but
 * symmetric scheme. Much of the rest pins edge cases that callers can observe, such as where
 * decoding stops or which empty pieces a split keeps. The tests share no fixture, so one that
 * installs global state has to remove it itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../engine/platform/LogCapture.h"
#include "Data/ORVUtility.h"
#include "promotion/RecordingPlatformCalls.h"

namespace {

using namespace std::string_literals;
using orvgames::ORVUtility;
using ::testing::ElementsAre;

// The two results differ in how the rising key byte wraps: position i is XORed with (key + i)
// modulo 127 or 255, and the bytes are then encoded as Base64. With key 126 the bytes 01 02 meet
// 126 and 0 under modulo 127, giving 7F 02, but 126 and 127 under modulo 255, giving 7F 7D.
struct ScrambleVector {
    std::string text;
    int key;
    const char* mod127;
    const char* mod255;
};

// Worked out with a short script, independently of this code.
const ScrambleVector kScrambleVectors[] = {
    {"", 0x37, "", ""},
    {"7", 0x37, "AA==", "AA=="},    // scrambles to a zero byte
    {"x8y", 0x37, "TwBA", "TwBA"},  // zero byte in the middle
    {"12", 0x37, "Bgo=", "Bgo="},
    {"abc", 0x37, "Vlpa", "Vlpa"},
    {"1234", 0x37, "BgoKDg==", "BgoKDg=="},
    {"hello world", 200, "IS8nICJuOD8jPjc=", "oKymp6PtuaCivbY="},  // a key byte above 127
    {"\x01\x02", 126, "fwI=", "f30="},
    {"abc", 127, "YWNh", "HuLi"},
    {"\x7f\x80\xfe", 5, "eob5", "eob5"},
};

TEST(ORVUtility, ScramblerMatchesIndependentVectors)
{
    for (const ScrambleVector& v : kScrambleVectors) {
        SCOPED_TRACE("text \"" + v.text + "\", key " + std::to_string(v.key));
        // A key of 200 turns negative where char is signed, and the expected strings hold only if
        // it is then used as the byte 200.
        const char key = static_cast<char>(v.key);
        EXPECT_EQ(ORVUtility::simpleEncrypt(v.text.c_str(), key), v.mod127);
        // Zero bytes in the scrambled form survive the C string parameter because Base64 carries
        // them as letters.
        EXPECT_EQ(ORVUtility::simpleDecrypt(v.mod127, key), v.text);
        EXPECT_EQ(ORVUtility::simpleEncrypt255(v.text.c_str(), key), v.mod255);
        EXPECT_EQ(ORVUtility::simpleDecrypt255(v.mod255, key), v.text);
    }
}

TEST(ORVUtility, ScramblerRoundTripsBytesWithoutZeros)
{
    // The fixed seed gives the same texts and keys on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text(static_cast<std::size_t>(random() % 64), ' ');
        for (char& c : text) {
            // This yields 1 to 255. Zero is left out because the text is passed as a C string and
            // would end there.
            c = static_cast<char>(1 + random() % 255);
        }
        const char key = static_cast<char>(random() % 256);
        EXPECT_EQ(ORVUtility::simpleDecrypt(ORVUtility::simpleEncrypt(text.c_str(), key).c_str(), key), text);
        EXPECT_EQ(ORVUtility::simpleDecrypt255(ORVUtility::simpleEncrypt255(text.c_str(), key).c_str(), key), text);
    }
}

TEST(ORVUtility, UnscramblingBadInputNeverFails)
{
    EXPECT_EQ(ORVUtility::simpleDecrypt(nullptr, 0x37), "");
    // Decoding stops at the first space, so both calls unscramble the same bytes.
    EXPECT_EQ(ORVUtility::simpleDecrypt("not base64 at all!", 0x37), ORVUtility::simpleDecrypt("not", 0x37));
    EXPECT_EQ(ORVUtility::simpleDecrypt("AA==", 0x37), "7");
    EXPECT_EQ(ORVUtility::simpleDecrypt("Nw==", 0x37), "");  // descrambles to a zero byte: empty text
    EXPECT_EQ(ORVUtility::simpleEncrypt(nullptr, 0x37), "");
}

TEST(ORVUtility, Base64FollowsTheStandardAndStopsAtTheFirstStrayCharacter)
{
    const std::pair<std::string, std::string> encodings[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\x00\xff\x10"s, "AP8Q"},
    };
    // The last pair needs the s suffix on its literal; without it the string would end at its
    // leading zero byte and be empty.
    for (const auto& [plain, encoded] : encodings) {
        EXPECT_EQ(ORVUtility::base64Encode(plain), encoded);
        EXPECT_EQ(ORVUtility::base64Decode(encoded), plain);
    }
    const std::pair<std::string, std::string> decodings[] = {
        {"Zm9vYg", "foob"},    // padding may be missing
        {"Zm9vY", "foo"},      // a lone last character holds no whole byte
        {"Zm9v*YmFy", "foo"},  // stops at a stray character
        {"Zm9v\nYmFy", "foo"}, {"Zg==Zm9v", "f"}, {" Zm9v", ""}, {"\x80Zm9v"s, ""},
    };
    // Decoding keeps the whole bytes gathered before the stop. In "Zm9vY" the last letter holds
    // six bits, too few for a byte, so "foo" remains, and a stray character at the front leaves
    // nothing.
    for (const auto& [encoded, plain] : decodings) {
        EXPECT_EQ(ORVUtility::base64Decode(encoded), plain) << encoded;
    }
}

TEST(ORVUtility, KeyTextXorAndByteShift)
{
    // The key text repeats along the input: 'h' ^ 'k' is 03, 'e' ^ 'e' is 00 and 'l' ^ 'y' is 15,
    // which encode to "AwAV".
    EXPECT_EQ(ORVUtility::encrypt("hello, world", "key"), "AwAVBwpVSxIWGQkd");
    EXPECT_EQ(ORVUtility::decrypt("AwAVBwpVSxIWGQkd", "key"), "hello, world");
    EXPECT_EQ(ORVUtility::decrypt(ORVUtility::encrypt("key\x01"s, "key"), "key"), "key\x01"s);  // zeros kept
    EXPECT_EQ(ORVUtility::encrypt("abc", ""), "YWJj");  // an empty key changes nothing

    // Each byte moves up by one and wraps, so FF becomes 00 and comes back as FF.
    EXPECT_EQ(ORVUtility::simpleEncrypt2("abz\xff"s), "bc{\x00"s);
    EXPECT_EQ(ORVUtility::simpleDecrypt2("bc{\x00"s), "abz\xff"s);
}

TEST(ORVUtility, RandomNumberDrawsFromThe48BitGenerator)
{
    // The seed must be set right before the draws, since the expected values depend on their
    // order. The result is the lower bound plus the draw modulo the size of the range: 1 +
    // 1598855263 % 100 = 64, then 1 + 735945821 % 100 = 22 with the bounds swapped.
    srand48(42);  // lrand48 then gives 1598855263, 735945821, 238553827
    EXPECT_EQ(ORVUtility::randomNumber(1, 100), 64);
    EXPECT_EQ(ORVUtility::randomNumber(100, 1), 22);
    EXPECT_EQ(ORVUtility::randomNumber(0, 0), 0);
    EXPECT_EQ(ORVUtility::randomNumber(-5, -5), -5);
    for (int i = 0; i < 1000; ++i) {
        const int n = ORVUtility::randomNumber(0, 2);
        EXPECT_TRUE(n >= 0 && n <= 2) << n;
        // These bounds span 2^32 values, one more than a 32-bit unsigned number can hold.
        const int wide = ORVUtility::randomNumber(INT_MAX, INT_MIN);
        EXPECT_TRUE(wide >= INT_MIN && wide <= INT_MAX);
    }
}

TEST(ORVUtility, CurrentDateIsLocalYearMonthDay)
{
    const std::string date = ORVUtility::getCurrentDate();
    // MatchesRegex compares the whole string, so a time after the date would fail.
    EXPECT_THAT(date, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}"));
}

TEST(ORVUtility, TrimAndAffixes)
{
    const std::pair<std::string, std::string> trims[] = {
        {"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\t a \n", "\t a \n"}, {"x", "x"},
    };
    // The pair is copied because trim changes its argument in place. Only blanks are removed; tabs
    // and newlines at the ends stay.
    for (auto [text, expected] : trims) {
        ORVUtility::trim(text);
        EXPECT_EQ(text, expected);
    }
    EXPECT_TRUE(ORVUtility::beginWith("orv-icon-list", "orv-"));
    EXPECT_FALSE(ORVUtility::beginWith("or", "orv-"));
    EXPECT_TRUE(ORVUtility::endWith("logo.png", ".png"));
    EXPECT_FALSE(ORVUtility::endWith("png", ".png"));
    EXPECT_TRUE(ORVUtility::endWith("png", ""));
}

TEST(ORVUtility, SplitKeepsEmptyPiecesAndReadsNumbersLikeAStream)
{
    std::vector<std::string> pieces;
    ORVUtility::split("a,,b", ",", &pieces);
    EXPECT_THAT(pieces, ElementsAre("a", "", "b"));
    pieces = {"kept"};
    // Pieces are appended to what the vector holds. Empty text still adds one empty piece, and a
    // separator at the end adds one after it.
    ORVUtility::split("", ",", &pieces);
    ORVUtility::split("x,", ",", &pieces);
    EXPECT_THAT(pieces, ElementsAre("kept", "", "x", ""));
    pieces.clear();
    ORVUtility::split("a, b, c", ", ", &pieces);  // resumes one character after each match
    EXPECT_THAT(pieces, ElementsAre("a", " b", " c"));
    pieces.clear();
    ORVUtility::split("a,b", "", &pieces);
    EXPECT_THAT(pieces, ElementsAre("a,b"));

    std::vector<float> numbers;
    // A piece without a leading number, or an empty one, becomes 0 instead of being dropped, so
    // positions stay aligned with the text.
    ORVUtility::split("1.5,abc,2x, 7,,-3", ",", &numbers);
    EXPECT_THAT(numbers, ElementsAre(1.5f, 0.0f, 2.0f, 7.0f, 0.0f, -3.0f));
}

TEST(ORVUtility, RemovesInstalledAppsFromBothListsInStep)
{
    LogCapture log;
    std::vector<std::string> packages = {"com.a", "com.b", "com.c", "com.d"};
    // One url fewer than packages on purpose, so that removing "com.d" at index 3 meets a list
    // without that index.
    std::vector<std::string> urls = {"1", "2", "3"};
    ORVUtility::removeInstalledAppFrom2vector(packages, urls);  // nothing installed yet
    EXPECT_EQ(packages.size(), 4u);

    RecordingPlatformCalls::install()->installed = {"com.b", "com.d"};
    ORVUtility::removeInstalledAppFrom2vector(packages, urls);
    // The installed calls are global and would otherwise stay in place for later tests.
    orvgames::setPlatformCalls(nullptr);
    EXPECT_THAT(packages, ElementsAre("com.a", "com.c"));
    EXPECT_THAT(urls, ElementsAre("1", "3"));  // "com.d" had no partner
    EXPECT_EQ(log.countContaining("ORVGAMES: this app is already installed:com.b"), 1);
    EXPECT_EQ(log.countContaining("ORVGAMES: this app is already installed:com.d"), 1);
    EXPECT_EQ(log.countContaining("ORVGAMES: removeInstalledAppFrom2vector end****"), 2);
}

}  // namespace
