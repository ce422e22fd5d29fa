#include <filesystem>
#include <map>

#include "Data/ORVUtility.h"
#include "http/HttpManagerFixture.h"

namespace glintrail::test {
namespace {

using orvgames::ORVHttpManager;
namespace fs = std::filesystem;

// The name under which a zip package lies in storage between download and unpacking. One test
// expects it gone after an update, another puts a file there to pass for an earlier download.
constexpr const char* kPackageFile = "orv-stagekit-update-temp-package.zip";

class HttpManagerTest : public HttpManagerFixture {};

// Routes are JSON text and cannot carry raw picture bytes, so pictures travel in them as base64.
std::string base64Of(const std::string& bytes)
{
    return orvgames::ORVUtility::base64Encode(bytes);
}

TEST_F(HttpManagerTest, ANewVersionIsDownloadedUnpackedAndPutInFront)
{
    writeFile(builtin + "pic.png", pngOf(4, 4));
    const std::string picture = pngOf(128, 128, true);  // big enough for several progress reports
    const std::string ball = pngOf(8, 8);
    peer->route(R"({"path": "/files/pack.zip", "zip": [
        {"name": "images/", "text": ""}, {"name": "pic.png", "base64": ")" +
                base64Of(picture) + R"("},
        {"name": "images/ball.png", "base64": ")" +
                base64Of(ball) + R"("}]})");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(",
        "NotiTitle": "Title", "NotiDesc": "Desc", "DestPackageName": "com.dest", "DestUrl": "http://dest",
        "IconList": "i1,i2", "IconUrlList": "u1,u2", "ImageList": "m1", "ImageUrlList": "mu1",
        "MobileCore": 35, "AppCurrentVersion": 4, "AppCurrentVersionUrl": "http://app", "Type": 2)");
    EXPECT_EQ(engine::FileUtils::getInstance().fullPathForFilename("pic.png"), builtin + "pic.png");

    manager->update(true);
    runUpdateToTheEnd();

    EXPECT_EQ(delegate.successes, 1);
    EXPECT_TRUE(delegate.errors.empty());
    ASSERT_FALSE(delegate.progress.empty());
    EXPECT_EQ(delegate.progress.back(), 100);
    ASSERT_NE(active(), "");
    EXPECT_EQ(readFile(active() + "images/ball.png"), ball);
    EXPECT_EQ(engine::FileUtils::getInstance().fullPathForFilename("pic.png"), active() + "pic.png");
    EXPECT_FALSE(fs::exists(storage + kPackageFile));
    EXPECT_TRUE(storageLeadsTheSearchPaths());
    EXPECT_FALSE(manager->isSearchPathRemoved());

    const std::vector<std::pair<const char*, std::string>> settings = {
        {"orv-current-version-code", "7"},
        {"orv-downloaded-version-code", ""},
        {"orv-key-of-noti-title", "Title"},
        {"orv-key-of-noti-desc", "Desc"},
        {"orv-key-of-dest-packagename", "com.dest"},
        {"orv-key-of-dest-url", "http://dest"},
        {"orv-icon-list", "i1,i2"},
        {"orv-key-icon-url-list", "u1,u2"},
        {"orv-image-list", "m1"},
        {"orv-key-image-url-list", "mu1"},
        {"orv-key-mc-percentage", "35"},
        {"orv-app-current-version", "4"},
        {"orv-app-current-version-url", "http://app"},
    };
    for (const auto& [key, value] : settings) {
        EXPECT_EQ(setting(key), value) << key;
    }
    EXPECT_EQ(manager->getVersion(), "7");
    EXPECT_EQ(manager->getAppCurrentVersion(), 4);
    EXPECT_EQ(manager->getDocument().type, 2);

    EXPECT_EQ(peer->requests(),
              (std::vector<std::string>{
                  "/api?action=getapi&gameid=glintrail&ver=samsung&channel=samsung&orientation=landscape&language=en",
                  "/files/pack.zip"}));
    // The pump hands out one message a frame, on the main thread.
    for (std::size_t i = 1; i < delegate.callbackFrames.size(); ++i) {
        EXPECT_LT(delegate.callbackFrames[i - 1], delegate.callbackFrames[i]);
    }
    EXPECT_EQ(delegate.callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: there is a new version: 7"));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: **********************path REMOVED! path=[" + storage + "]"));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: successfully remove downloaded zip file " + storage + kPackageFile));
}

TEST_F(HttpManagerTest, DocumentValuesAreReadWithTheirAcceptedTypes)
{
    // The first case replaces the usual prefix with five other characters, and the document is
    // still read. A version code may be text or a number and ends up as text; the percentage may
    // be text and ends up as a number. When the document does not name a percentage, it is 50.
    const struct {
        std::string prefix;
        std::string members;
        std::function<void(const orvgames::ORVHttpVersionDocument&)> check;
    } cases[] = {
        {"#%&!?", R"("VersionCode": "7")", [](const auto& d) { EXPECT_EQ(d._serverVersionCode, "7"); }},
        {"ORV01", R"("VersionCode": 12)", [](const auto& d) { EXPECT_EQ(d._serverVersionCode, "12"); }},
        {"ORV01", R"("MobileCore": "35")", [](const auto& d) { EXPECT_EQ(d.mobileCorePercentage, 35); }},
        {"ORV01", R"("Type": 1)", [](const auto& d) { EXPECT_EQ(d.mobileCorePercentage, 50); }},
        {"ORV01", R"("NotiTime": "1, 2.5,x")",
         [](const auto& d) {
             // The text "1, 2.5,x" is split at its commas. The blank before 2.5 does no harm, and
             // x, which is no number, becomes 0 instead of being left out, so the later entries
             // would keep their places.
             EXPECT_EQ(d.notiTimes, (std::vector<float>{1.0f, 2.5f, 0.0f}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // A new manager starts with a fresh document. Otherwise the 35 read in one case could pass
        // for the default that the next case expects to be 50.
        restartManager();
        serveDocument(c.members, c.prefix);
        // This check runs on the calling thread, so the document can be read right after it
        // without running frames.
        manager->checkUpdate();
        c.check(manager->getDocument());
    }
}

TEST_F(HttpManagerTest, APackageThatIsNotAZipStaysAsItIs)
{
    peer->route(R"({"path": "/files/pack.bin", "text": "PK not really a zip"})");
    serveDocument(R"("VersionCode": "8", "DownloadFileUrl": "   )" + packageUrl("/files/pack.bin") + R"(  ")");
    manager->update(true);
    runUpdateToTheEnd();

    EXPECT_EQ(delegate.successes, 1);
    EXPECT_EQ(manager->getDocument()._storageFileName, "pack.bin");
    EXPECT_EQ(readFile(storage + "pack.bin"), "PK not really a zip");
    EXPECT_EQ(readFile(active() + "pack.bin"), "PK not really a zip");
    EXPECT_FALSE(logs.contains("ORVGAMES: ORVHTTP: start uncompressing"));
    EXPECT_EQ(setting("orv-current-version-code"), "8");
    EXPECT_TRUE(storageLeadsTheSearchPaths());
}

TEST_F(HttpManagerTest, TheVersionAppliedLastIsNoNewVersion)
{
    // The stored version equals the one the server offers, so the update ends after the document:
    // one request and no download. Storage still has to lead the search paths, since the files of
    // the applied version are in it.
    storeSetting("orv-current-version-code", "7");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->update(true);
    runUpdateToTheEnd();

    EXPECT_EQ(delegate.errors, (std::vector{ORVHttpManager::NoNewVersion}));
    EXPECT_EQ(peer->requests().size(), 1u);
    EXPECT_TRUE(storageLeadsTheSearchPaths());
    EXPECT_TRUE(
        logs.contains("ORVGAMES: ORVHTTP: there is no new version or server version code is empty: "
                      "server version code=7"));
}

TEST_F(HttpManagerTest, AForcedUpdateOnTheCallingThreadFetchesTheAppliedVersionAgain)
{
    storeSetting("orv-current-version-code", "7");
    peer->route(R"({"path": "/files/pack.zip", "zip": [{"name": "again.txt", "text": "again"}]})");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->forceUpdate(false);
    EXPECT_EQ(manager->getDocument()._serverVersionCode, "7");  // the check ran before the call returned
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: We check server in stage main thread!"));
    runUpdateToTheEnd();
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_EQ(readFile(active() + "again.txt"), "again");
    EXPECT_EQ(manager->getVersion(), "7");
}

TEST_F(HttpManagerTest, ASecondUpdateWhileOneRunsOnlyWarns)
{
    // The delay of half a second keeps the first update busy, so the second call surely meets a
    // running one. The empty version code then ends the first update without a download.
    peer->route(R"({"path": "/api", "delay": 0.5, "document": {"VersionCode": ""}})");
    manager->update(true);
    manager->update(true);
    EXPECT_EQ(logs.count("ORVGAMES: ORVHTTP: WARNNING:update thread already started,dont try to start again!"), 1);
    runUpdateToTheEnd();
    EXPECT_EQ(delegate.errors, (std::vector{ORVHttpManager::NoNewVersion}));
    EXPECT_EQ(peer->requests().size(), 1u);
}

TEST_F(HttpManagerTest, FaultsEndInTheirErrorAndRestoreTheSearchPath)
{
    const std::string document = R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")";
    // An empty route means that the valid document is served. The package "-" means that the
    // document names a package for which the server has no route, so the download itself fails. A
    // document that arrives but cannot be read counts as no new version, not as a network error.
    const struct {
        const char* name;
        std::string route;  // for /api unless it names another path
        std::string package;
        ORVHttpManager::ErrorCode expected;
    } cases[] = {
        {"connection refused", "", "", ORVHttpManager::Network},
        {"404", R"({"path": "/api", "status": 404})", "", ORVHttpManager::Network},
        {"not base64", R"({"path": "/api", "text": "ORV01***not base64***"})", "", ORVHttpManager::NoNewVersion},
        {"not json", R"({"path": "/api", "json_text": "VersionCode: 7"})", "", ORVHttpManager::NoNewVersion},
        {"not an object", R"({"path": "/api", "json_text": "[\"VersionCode\", 7]"})", "", ORVHttpManager::NoNewVersion},
        {"package missing", "", "-", ORVHttpManager::Network},
        {"truncated zip", "",
         R"({"path": "/files/pack.zip", "truncate": 60, "zip": [{"name": "a.png", "text": "aaaa"}]})",
         ORVHttpManager::Uncompress},
        {"entry leaves the directory", "",
         R"({"path": "/files/pack.zip", "zip": [{"name": "ok.png", "text": "ok"}, {"name": "../escaped.txt", "text": "x"}]})",
         ORVHttpManager::Uncompress},
        {"stalls mid-download", "",
         R"({"path": "/files/pack.zip", "stall_after": 30, "zip": [{"name": "a.png", "size": 5000, "fill": "a"}]})",
         ORVHttpManager::Network},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartManager();
        // Routes of the case before would otherwise answer, for example a package where this case
        // needs it to be missing.
        peer->reset();
        // A leftover from an earlier run. Each fault has to clear it, even one that strikes before
        // a download begins.
        storeSetting("orv-downloaded-version-code", "stale");
        if (c.route.empty()) {
            serveDocument(document);
        } else {
            peer->route(c.route);
        }
        if (!c.package.empty() && c.package != "-") {
            peer->route(c.package);
        }
        if (std::string(c.name) == "connection refused") {
            manager->setVersionFileUrl(refusingUrl().c_str());
        }
        manager->update(true);
        runUpdateToTheEnd();

        EXPECT_EQ(delegate.errors, (std::vector{c.expected}));
        EXPECT_EQ(delegate.successes, 0);
        EXPECT_EQ(setting("orv-downloaded-version-code"), "");
        EXPECT_EQ(setting("orv-current-version-code"), "");
        EXPECT_TRUE(storageLeadsTheSearchPaths());
        EXPECT_FALSE(manager->isSearchPathRemoved());
        // The entry ../escaped.txt would land directly in the writable directory, one level above
        // storage, and show up here.
        EXPECT_EQ(strayFiles(), std::vector<std::string>{});
    }
}

TEST_F(HttpManagerTest, TheUpdateInUseIsOutOfTheSearchPathsWhileDownloading)
{
    peer->route(R"({"path": "/files/six.zip", "zip": [{"name": "six.txt", "text": "6"}]})");
    serveDocument(R"("VersionCode": "6", "DownloadFileUrl": ")" + packageUrl("/files/six.zip") + R"(")");
    manager->update(true);
    runUpdateToTheEnd();
    const std::string six = active();
    ASSERT_NE(six, "");
    delegate = RecordingDelegate();
    peer->route(R"({"path": "/files/pack.zip", "stall_after": 30, "zip": [{"name": "a.png", "size": 5000}]})");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->update(true);
    ASSERT_TRUE(runFramesUntil([&] { return manager->isSearchPathRemoved(); }));
    EXPECT_EQ(countInSearchPaths(six), 0);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{builtin});
    runUpdateToTheEnd();
    EXPECT_EQ(active(), six);
    EXPECT_TRUE(storageLeadsTheSearchPaths());
}

TEST_F(HttpManagerTest, APackageDownloadedEarlierIsUnpackedWithoutDownloading)
{
    fs::create_directories(storage);
    ASSERT_TRUE(writeZip(storage + kPackageFile, {{"resumed.txt", "from the last run"}}));
    storeSetting("orv-downloaded-version-code", "9");
    serveDocument(R"("VersionCode": "9", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->update(true);
    runUpdateToTheEnd();

    EXPECT_EQ(delegate.successes, 1);
    EXPECT_EQ(readFile(active() + "resumed.txt"), "from the last run");
    EXPECT_EQ(peer->requests().size(), 1u);  // the document only
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: local downloaded version is same with server"));
    EXPECT_EQ(setting("orv-current-version-code"), "9");
    EXPECT_EQ(setting("orv-downloaded-version-code"), "");
}

TEST_F(HttpManagerTest, ADownloadedVersionIsRememberedUntilApplied)
{
    // The package arrives, then unpacking fails: in between the download was recorded.
    peer->route(R"({"path": "/files/pack.zip", "text": "not a zip"})");
    serveDocument(R"("VersionCode": "5", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    std::vector<std::string> downloadedSeen;
    manager->update(true);
    // The downloaded version is stored only between the end of the download and the failed
    // unpacking. Reading the setting before each frame catches it in that span; a look after the
    // end would find it empty.
    ASSERT_TRUE(runFramesUntil([&] {
        downloadedSeen.push_back(setting("orv-downloaded-version-code"));
        return delegate.finished() && !manager->isUpdating();
    }));
    EXPECT_NE(std::find(downloadedSeen.begin(), downloadedSeen.end(), "5"), downloadedSeen.end());
    EXPECT_EQ(delegate.errors, (std::vector{ORVHttpManager::Uncompress}));
    EXPECT_EQ(setting("orv-downloaded-version-code"), "");
}

TEST_F(HttpManagerTest, TheUnpackedSizeLimitIsASetting)
{
    // The default is 256 MiB, or 268435456 bytes.
    EXPECT_EQ(manager->getUncompressSizeLimit(), 256ull * 1024 * 1024);
    manager->setUncompressSizeLimit(100000);
    // The entry unpacks to 2000000 bytes, twenty times the limit set above.
    peer->route(R"({"path": "/files/pack.zip", "zip": [{"name": "huge.bin", "size": 2000000}]})");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->update(true);
    runUpdateToTheEnd();
    EXPECT_EQ(delegate.errors, (std::vector{ORVHttpManager::Uncompress}));
    // What was unpacked before the limit struck is not left on disk.
    EXPECT_FALSE(fs::exists(storage + "huge.bin"));
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

// Every file below the storage directory with its content.
std::map<std::string, std::string> filesBelow(const std::string& directory)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            // With the path as key and the content as value, comparing two such maps finds files
            // that were added, removed or changed. Directories are skipped, so an empty one makes
            // no difference.
            files[entry.path().string()] = readFile(entry.path().string());
        }
    }
    return files;
}

TEST_F(HttpManagerTest, ABadPackageLeavesThePreviousUpdateExactlyAsItWas)
{
    const std::string goodPicture = pngOf(8, 8);
    const std::string zip = R"({"path": "/files/pack.zip", )";
    const struct {
        const char* name;
        std::string package;
        std::string url;
        ORVHttpManager::ErrorCode expected;
    } cases[] = {
        {"cut off halfway", zip + R"("cut_after": 200, "zip": [{"name": "welcomelayer.png", "size": 5000}]})",
         packageUrl(), ORVHttpManager::Uncompress},
        {"an entry fails its checksum",
         zip + R"("zip": [{"name": "logo.png", "base64": ")" + base64Of(goodPicture) +
             R"("}, {"name": "welcomelayer.png", "text": "changed on the way", "corrupt": true}]})",
         packageUrl(), ORVHttpManager::Uncompress},
        {"unpacks past the limit", zip + R"("zip": [{"name": "logo.png", "size": 300000}]})", packageUrl(),
         ORVHttpManager::Uncompress},
        {"a picture that promises 16384x16384",
         zip + R"("zip": [{"name": "welcomelayer.png", "huge_png": [16384, 16384]}]})", packageUrl(),
         ORVHttpManager::Uncompress},
        {"a picture that does not decode", zip + R"("zip": [{"name": "images/ball.png", "text": "no picture"}]})",
         packageUrl(), ORVHttpManager::Uncompress},
        {"a lone picture cut off",
         R"({"path": "/files/welcomelayer.png", "cut_after": 40, "base64": ")" + base64Of(goodPicture) + R"("})",
         packageUrl("/files/welcomelayer.png"), ORVHttpManager::Network},
        {"a lone picture too large", R"({"path": "/files/welcomelayer.png", "huge_png": [16384, 16384]})",
         packageUrl("/files/welcomelayer.png"), ORVHttpManager::Network},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier update left, in the layout of old: its pictures and its version, which
        // the manager takes in as a version folder of its own.
        fs::remove_all(storage);
        fs::create_directories(storage + "images");
        writeFile(storage + "welcomelayer.png", goodPicture);
        writeFile(storage + "images/ball.png", goodPicture);
        storeSetting("orv-current-version-code", "6");
        restartManager();
        manager->setUncompressSizeLimit(200000);
        peer->reset();
        ASSERT_EQ(readFile(active() + "images/ball.png"), goodPicture);
        const auto before = filesBelow(storage);
        peer->route(c.package);
        serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + c.url + R"(")");

        manager->update(true);
        runUpdateToTheEnd();

        EXPECT_EQ(delegate.errors, (std::vector{c.expected}));
        EXPECT_EQ(delegate.successes, 0);
        EXPECT_EQ(filesBelow(storage), before);
        EXPECT_EQ(strayFiles(), std::vector<std::string>{});
        EXPECT_EQ(setting("orv-current-version-code"), "6");
        EXPECT_TRUE(storageLeadsTheSearchPaths());
    }
}

TEST_F(HttpManagerTest, ADownloadTrickledAtTwoBytesASecondIsAbandoned)
{
    // Data keeps coming here, unlike in the stalled download, but too slowly. The low speed time
    // of 1 set by the fixture has to end this as well; at two bytes a second the package would
    // take far longer than the test waits.
    peer->route(R"({"path": "/files/pack.zip", "trickle": 2, "zip": [{"name": "a.png", "size": 5000}]})");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->update(true);
    runUpdateToTheEnd();
    EXPECT_EQ(delegate.errors, (std::vector{ORVHttpManager::Network}));
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

TEST_F(HttpManagerTest, AVersionDocumentOverOneMegabyteIsRefused)
{
    // 1100000 bytes lie above one megabyte whether that is counted as 1000000 or 1048576. The
    // result is a network error, whereas a document of bad content within the limit gives no new
    // version.
    peer->route(R"({"path": "/api", "size": 1100000, "fill": "A"})");
    manager->update(true);
    runUpdateToTheEnd();
    EXPECT_EQ(delegate.errors, (std::vector{ORVHttpManager::Network}));
}

TEST_F(HttpManagerTest, WithoutAnAddressTheManagerStaysQuiet)
{
    manager->setVersionFileUrl("");
    EXPECT_EQ(manager->getVersionFileUrl(), "");
    manager->update(true);
    // The delegate never hears of this update, so waiting for its outcome would run into the time
    // limit. The end of the thread is the only sign, and the frames after it give a late message
    // the chance to show up.
    ASSERT_TRUE(runFramesUntil([&] { return !manager->isUpdating(); }));
    runFrames(5);
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: json file url is empty"));
    EXPECT_FALSE(delegate.finished());
    EXPECT_TRUE(peer->requests().empty());
}

TEST_F(HttpManagerTest, TheWebApiAddressComesFromTheSetterOrTheEnvironment)
{
    setenv("GLINTRAIL_WEB_API", "http://from-environment", 1);
    EXPECT_EQ(ORVHttpManager::getWebApiAddress(), "http://from-environment");
    // An address given through the setter wins over the environment, and an empty one gives way to
    // it again. Both outlive the manager, so the test ends with the two of them cleared.
    ORVHttpManager::setWebApiAddress("http://from-command-line");
    EXPECT_EQ(ORVHttpManager::getWebApiAddress(), "http://from-command-line");
    ORVHttpManager::setWebApiAddress("");
    EXPECT_EQ(ORVHttpManager::getWebApiAddress(), "http://from-environment");
    unsetenv("GLINTRAIL_WEB_API");
    EXPECT_EQ(ORVHttpManager::getWebApiAddress(), "");
}

TEST_F(HttpManagerTest, DestroyingTheManagerCutsARunningDownloadShort)
{
    // With 120 seconds of patience the stalled download does not end by itself within the 60
    // seconds checked below, so a quick return has to come from the destruction.
    manager->setLowSpeedTime(120);
    peer->route(R"({"path": "/files/pack.zip", "stall_after": 30, "zip": [{"name": "a.png", "size": 5000}]})");
    serveDocument(R"("VersionCode": "7", "DownloadFileUrl": ")" + packageUrl() + R"(")");
    manager->update(true);
    // The second request is the one for the package, so the download has begun by then.
    ASSERT_TRUE(runFramesUntil([&] { return peer->requests().size() == 2; }));
    const auto started = std::chrono::steady_clock::now();
    // The fixture's manager pointer must not be used from here on.
    ORVHttpManager::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: error when download package"));
    runFrames(5);  // nothing is delivered to the delegate any more
    EXPECT_TRUE(delegate.errors.empty());
}

TEST_F(HttpManagerTest, DelegatesAreOwnedOnlyWhenMadeByTheManager)
{
    // This takes out the fixture's delegate. The manager then has none, and the next getDelegate
    // makes a default one that belongs to the manager.
    manager->removeDelegate();
    orvgames::ORVHttpManagerDelegateProtocol* made = manager->getDelegate();
    EXPECT_NE(made, &delegate);
    EXPECT_NE(dynamic_cast<orvgames::ORVDefaultHttpManagerDelegate*>(made), nullptr);
    manager->removeDelegate();  // a default one stays
    EXPECT_EQ(manager->getDelegate(), made);
    manager->setDelegate(&delegate);  // deletes the default one (the sanitizer sees a leak otherwise)
    // Setting the same delegate twice must not delete it: it is a member of the fixture and was
    // not allocated by the manager.
    manager->setDelegate(&delegate);
    EXPECT_EQ(manager->getDelegate(), &delegate);
}

TEST(DefaultHttpManagerDelegateTest, LogsEveryOutcome)
{
    LogCapture logs;
    orvgames::ORVDefaultHttpManagerDelegate delegate;
    delegate.onError(ORVHttpManager::CreateFile);
    delegate.onError(ORVHttpManager::Network);
    delegate.onError(ORVHttpManager::NoNewVersion);
    delegate.onError(ORVHttpManager::Uncompress);
    // A value without a named error has to reach the fallback message instead of passing in
    // silence.
    delegate.onError(static_cast<ORVHttpManager::ErrorCode>(9));
    delegate.onProgress(42);
    delegate.onSuccess();
    // The whole log is compared, so each of the seven calls has to write exactly one line, in the
    // order of the calls.
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                                "ORVGAMES: ORVHTTP: create file error",
                                "ORVGAMES: ORVHTTP: network error",
                                "ORVGAMES: ORVHTTP: no new version",
                                "ORVGAMES: ORVHTTP: uncompress error",
                                "ORVGAMES: ORVHTTP: unkown error",
                                "ORVGAMES: ORVHTTP: download progress 42%",
                                "ORVGAMES: ORVHTTP: download succeed",
                            }));
}

}  // namespace
}  // namespace glintrail::test
