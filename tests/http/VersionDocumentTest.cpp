/*
 * Feeds JSON texts to `readVersionDocument` and checks the fields it fills in an
 * ORVHttpVersionDocument, along with the lines it logs. The first test covers a complete document,
 * and the later ones cover values of the wrong type, a refused version code, naming the local
 * file, repeated reads and texts that are not a JSON object. Each test starts from a fresh
 * document, so an unchanged field shows its initial value or what the test put there.
 */
#include "Http/ORVHttpVersionDocument.h"

#include <gtest/gtest.h>

#include "http/LogCapture.h"

namespace orvgames {
namespace {

TEST(VersionDocumentTest, ReadsEveryKeyAndLogsIt)
{
    glintrail::test::LogCapture logs;
    ORVHttpVersionDocument document;
    // Numbers appear both as JSON numbers and as text, and some values carry outer spaces.
    // `Unknown` must be passed over without a log line.
    readVersionDocument(R"({"NotiTime": " 1, 2.5,x ", "MobileCore": "35", "Type": 4, "VersionCode": 12,
        "AppCurrentVersion": "9", "NotiTitle": "Title", "AppCurrentVersionUrl": "http://app", "NotiDesc": "Desc",
        "DestPackageName": "com.dest", "DestUrl": "http://dest", "DownloadFileUrl": "  http://h/files/pack.zip ",
        "IconList": "a,b", "IconUrlList": "ua,ub", "ImageList": "i", "ImageUrlList": "ui", "Unknown": 1})",
                        document);
    // The text is split at commas, and a piece that is no number becomes 0 and keeps its place: `
    // 1, 2.5,x ` gives 1, 2.5 and 0.
    EXPECT_EQ(document.notiTimes, (std::vector<float>{1.0f, 2.5f, 0.0f}));
    EXPECT_EQ(document.mobileCorePercentage, 35);
    EXPECT_EQ(document.type, 4);
    // The version code is kept as text, so the JSON number 12 becomes `12`.
    EXPECT_EQ(document._serverVersionCode, "12");
    EXPECT_EQ(document.appCurrentVersion, 9);
    EXPECT_EQ(document.notiTitle, "Title");
    EXPECT_EQ(document.appCurrentVersionUrl, "http://app");
    EXPECT_EQ(document.notiDesc, "Desc");
    EXPECT_EQ(document.destPackageName, "com.dest");
    EXPECT_EQ(document.destUrl, "http://dest");
    EXPECT_EQ(document.downloadFileUrl, "http://h/files/pack.zip");
    // An address ending in `.zip` gets this fixed local name; others keep their own file name, as
    // a later test shows.
    EXPECT_EQ(document._storageFileName, "orv-stagekit-update-temp-package.zip");
    EXPECT_EQ(document.iconList, "a,b");
    EXPECT_EQ(document.iconUrlList, "ua,ub");
    EXPECT_EQ(document.imageList, "i");
    EXPECT_EQ(document.imageUrlList, "ui");

    const std::vector<std::string> expected = {
        "ORVGAMES: ORVHTTP: begin to parse json data",
        "ORVGAMES: ORVHTTP: parse json data finished",
        "ORVGAMES: ORVHTTP: parse json data has no error",
        "ORVGAMES: ORVHTTP: NotiTime=[1, 2.5,x],vector.size=3",
        "ORVGAMES: ORVHTTP: MobileCore=[35]",
        "ORVGAMES: ORVHTTP: Type=[4]",
        "ORVGAMES: ORVHTTP: VersionCode=[12]",
        "ORVGAMES: ORVHTTP: AppCurrentVersion=[9]",
        "ORVGAMES: ORVHTTP: NotiTitle=[Title]",
        "ORVGAMES: ORVHTTP: AppCurrentVersionUrl=[http://app]",
        "ORVGAMES: ORVHTTP: NotiDesc=[Desc]",
        "ORVGAMES: ORVHTTP: DestPackageName=[com.dest]",
        "ORVGAMES: ORVHTTP: DestUrl=[http://dest]",
        "ORVGAMES: ORVHTTP: DownloadFileUrl before trim=[  http://h/files/pack.zip ]",
        "ORVGAMES: ORVHTTP: DownloadFileUrl after trim=[http://h/files/pack.zip]",
        "ORVGAMES: ORVHTTP: IconList=[a,b]",
        "ORVGAMES: ORVHTTP: IconUrlList=[ua,ub]",
        "ORVGAMES: ORVHTTP: ImageList=[i]",
        "ORVGAMES: ORVHTTP: ImageUrlList=[ui]",
    };
    // Comparing the whole list makes a missing, extra or reordered line fail, not just a wrong
    // one.
    EXPECT_EQ(logs.lines(), expected);
}

TEST(VersionDocumentTest, WrongTypesAndAbsentKeysKeepTheFields)
{
    ORVHttpVersionDocument document;
    // Set beforehand to show that a value of the wrong type leaves the earlier text alone and does
    // not clear it.
    document.notiTitle = "before";
    readVersionDocument(R"({"MobileCore": "3x", "Type": 2.5, "AppCurrentVersion": true, "VersionCode": 7.5,
        "NotiTitle": 5, "DownloadFileUrl": null})",
                        document);
    // `3x` is not read as 3; the percentage keeps its initial 50. In the same way, 2.5 is not cut
    // down to 2 for the type.
    EXPECT_EQ(document.mobileCorePercentage, 50);
    EXPECT_EQ(document.type, 0);
    EXPECT_EQ(document.appCurrentVersion, 1);
    EXPECT_EQ(document._serverVersionCode, "");
    EXPECT_EQ(document.notiTitle, "before");
    EXPECT_EQ(document.downloadFileUrl, "");
    EXPECT_TRUE(document.notiTimes.empty());
}

TEST(VersionDocumentTest, AVersionCodeWithAZeroByteIsRefused)
{
    glintrail::test::LogCapture logs;
    ORVHttpVersionDocument document;
    // In this raw string the escape reaches the JSON parser intact and decodes to three
    // characters: 7, a zero byte, 8. Read as a C string it would look like version 7, so the whole
    // value is refused.
    readVersionDocument(R"({"VersionCode": "7\u00008"})", document);
    EXPECT_EQ(document._serverVersionCode, "");
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: VersionCode holds a zero byte; ignored"));
}

TEST(VersionDocumentTest, AnAddressThatIsNotAZipNamesTheFile)
{
    glintrail::test::LogCapture logs;
    ORVHttpVersionDocument document;
    readVersionDocument(R"({"DownloadFileUrl": "  http://h:1/files/pack.bin  "})", document);
    EXPECT_EQ(document.downloadFileUrl, "http://h:1/files/pack.bin");
    // The name is what follows the last slash. The spaces around the address are trimmed first, so
    // none end up in the name.
    EXPECT_EQ(document._storageFileName, "pack.bin");
    EXPECT_TRUE(logs.contains(
        "ORVGAMES: ORVHTTP: download file is not zip,local storage file name changed to _storageFileName=[pack.bin]"));
}

TEST(VersionDocumentTest, NotiTimeAppends)
{
    ORVHttpVersionDocument document;
    readVersionDocument(R"({"NotiTime": "3"})", document);
    // The second read goes into the same document: 3 is kept, and 4 and 5 are added after it.
    readVersionDocument(R"({"NotiTime": "4,5"})", document);
    EXPECT_EQ(document.notiTimes, (std::vector<float>{3.0f, 4.0f, 5.0f}));
}

TEST(VersionDocumentTest, TextsThatAreNotAnObjectChangeNothing)
{
    // The first two texts are valid JSON but not objects, the next two do not parse, and the last
    // nests 100000 arrays, which must end in a parse error and not exhaust the stack. The unclosed
    // object has a complete `VersionCode` before the error, and even that must not reach the
    // document.
    const struct {
        std::string json;
        std::string log;
    } cases[] = {
        {"[1, 2]", "ORVGAMES: ORVHTTP: json data is not an object"},
        {"\"VersionCode\"", "ORVGAMES: ORVHTTP: json data is not an object"},
        {"{\"VersionCode\": \"7\"", "ORVGAMES: ORVHTTP: parse error: Missing a comma or '}' after an object member."},
        {"not json", "ORVGAMES: ORVHTTP: parse error: Invalid value."},
        {std::string(100000, '['), "ORVGAMES: ORVHTTP: parse error: "},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that the huge last case does not flood a failure message.
        SCOPED_TRACE(c.json.substr(0, 40));
        glintrail::test::LogCapture logs;
        ORVHttpVersionDocument document;
        readVersionDocument(c.json, document);
        EXPECT_EQ(document._serverVersionCode, "");
        EXPECT_TRUE(logs.contains(c.log));
    }
}

}  // namespace
}  // namespace orvgames
