/*
 * Feeds small plist documents to the parser and checks the tree it returns: order and type of
 * values, lenient conversion between types, and defaults for absent keys. Malformed or too deeply
 * nested text must give no tree and a reason. The geometry strings that plists carry are checked
 * separately, since their parsers take plain text and need no document.
 */
#include <gtest/gtest.h>

#include "engine/render/Plist.h"

using engine::PlistValue;

namespace {

// Adds the XML declaration and the plist root, so that a test states just the value it is about.
std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(Plist, ReadsEveryValueTypeInOrder)
{
    std::string error;
    const auto root = engine::parsePlist(wrap(R"(<dict>
        <key>name</key><string>sheet.png</string>
        <key>count</key><integer>42</integer>
        <key>ratio</key><real>-0.25</real>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>list</key><array><integer>1</integer><dict><key>deep</key><string>x</string></dict></array>
        <key>blob</key><data>AAEC</data>
    </dict>)"),
                                         &error);
    ASSERT_TRUE(root) << error;
    ASSERT_EQ(root->entries().size(), 7u);
    // Entries keep the order of the document, so they can be walked by index as well as looked up
    // by key.
    EXPECT_EQ(root->entries()[0].first, "name");
    EXPECT_EQ(root->stringFor("name"), "sheet.png");
    EXPECT_EQ(root->intFor("count"), 42);
    EXPECT_FLOAT_EQ(root->floatFor("ratio"), -0.25f);
    EXPECT_TRUE(root->boolFor("yes"));
    // The default is true, so false can only come from the element itself and not from a failed
    // lookup.
    EXPECT_FALSE(root->boolFor("no", true));
    const PlistValue* list = root->find("list");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 2u);
    EXPECT_EQ(list->items()[1].stringFor("deep"), "x");
    // Data is kept as its base64 text. Decoding it is left to the caller.
    EXPECT_EQ(root->stringFor("blob"), "AAEC");
    EXPECT_EQ(root->find("absent"), nullptr);
    EXPECT_EQ(root->intFor("absent", 7), 7);
}

// Values are converted when they are read: a number may be stored as a string, a flag as 1 or as
// the word true, and an integer can be read back as text.
TEST(Plist, ConvertsLeniently)
{
    const auto root =
        engine::parsePlist(wrap("<dict><key>n</key><string>12.5</string><key>b</key><integer>1</integer>"
                                "<key>t</key><string>true</string><key>w</key><string>word</string></dict>"),
                           nullptr);
    ASSERT_TRUE(root);
    EXPECT_FLOAT_EQ(root->floatFor("n"), 12.5f);
    EXPECT_TRUE(root->boolFor("b"));
    EXPECT_TRUE(root->boolFor("t"));
    // Text that is no number gives the caller's default, just as an absent key does.
    EXPECT_EQ(root->intFor("w", -1), -1);
    EXPECT_EQ(root->stringFor("b"), "1");
}

TEST(Plist, RejectsMalformedInput)
{
    const struct {
        const char* text;
        const char* reasonContains;
    } cases[] = {
        {"", "not XML"},
        {"<plist><dict><key>a</key>", "not XML"},
        {"<other/>", "no <plist>"},
        {"<plist></plist>", "no <plist>"},
        {"<plist><dict><string>a</string></dict></plist>", "expected <key>"},
        {"<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"<plist><dict><key>a</key><color>red</color></dict></plist>", "unknown element"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parsePlist(c.text, &error)) << c.text;
        // The message only has to contain the reason, so it may also name the element or key
        // concerned.
        EXPECT_NE(error.find(c.reasonContains), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(Plist, RejectsNestingBeyondTheLimit)
{
    std::string deep;
    // 200 levels of properly closed arrays: the text is valid XML, so depth is the sole ground for
    // refusing it.
    for (int i = 0; i < 200; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 200; ++i) {
        deep += "</array>";
    }
    std::string error;
    EXPECT_FALSE(engine::parsePlist(wrap(deep), &error));
    EXPECT_EQ(error, "nesting too deep");
}

TEST(Plist, ParsesGeometryStrings)
{
    EXPECT_EQ(engine::parseVec2String("{3,-4.5}"), engine::Vec2(3.0f, -4.5f));
    EXPECT_EQ(engine::parseSizeString("{ 56, 56 }"), engine::Size(56.0f, 56.0f));
    EXPECT_EQ(engine::parseRectString("{{2,130},{64,32}}"), engine::Rect(2.0f, 130.0f, 64.0f, 32.0f));
    // Numbers that are missing at the end count as zero, here the width and height.
    EXPECT_EQ(engine::parseRectString("{{1,2}}"), engine::Rect(1.0f, 2.0f, 0.0f, 0.0f));
    // Text without numbers gives the zero vector and reports no error.
    EXPECT_EQ(engine::parseVec2String("garbage"), engine::Vec2());
}

}  // namespace
