/*
 * Checks ORVHttpTransfer against a local peer, by the CURLcode it returns and the bytes it leaves
 * behind. Text transfers go through a small helper, and file downloads through a FILE the test
 * opens and closes. The cases cover redirects, HTTP and connection errors, stalls, size limits,
 * cancelling by callback, and a libcurl that cannot be loaded or lacks a function.
 */
#include "Http/ORVHttpTransfer.h"

#include <memory>

#include <gtest/gtest.h>

#include "Http/CurlLibrary.h"
#include "http/LogCapture.h"
#include "http/WebApiPeerTest.h"
#include "http/ZipBuilder.h"

namespace orvgames {
namespace {

class TransferTest : public glintrail::test::WebApiPeerTest {
protected:
    // Builds a new transfer for each call, so no case depends on the one before it.
    CURLcode fetch(const std::string& url, std::string& body, ORVHttpTransferLimits limits = {},
                   const ORVHttpTransfer::Progress& progress = {})
    {
        ORVHttpTransfer transfer;
        return transfer.fetchText(url, body, limits, progress);
    }
};

TEST_F(TransferTest, FetchesTextAndFollowsWebRedirects)
{
    peer->route(R"({"path": "/plain", "text": "hello"})");
    peer->route(R"({"path": "/moved", "redirect": "/plain"})");
    // The text already here must survive: a fetch appends to `body` and does not replace it.
    std::string body = "kept:";
    EXPECT_EQ(fetch(peer->url("/moved"), body), CURLE_OK);
    EXPECT_EQ(body, "kept:hello");
    EXPECT_EQ(peer->requests(), (std::vector<std::string>{"/moved", "/plain"}));
}

// A 404 must be an error and not a body. A `file:` address is refused both when given directly and
// when a web redirect leads to it, and a route that redirects to itself ends at the redirect
// limit.
TEST_F(TransferTest, FailuresAreErrors)
{
    peer->route(R"({"path": "/gone", "status": 404})");
    peer->route(R"({"path": "/to-file", "redirect": "file:///etc/hostname"})");
    peer->route(R"({"path": "/loop", "redirect": "/loop"})");
    const struct {
        std::string url;
        CURLcode expected;
    } cases[] = {
        {peer->url("/gone"), CURLE_HTTP_RETURNED_ERROR},     {glintrail::test::refusingUrl(), CURLE_COULDNT_CONNECT},
        {peer->url("/to-file"), CURLE_UNSUPPORTED_PROTOCOL}, {"file:///etc/hostname", CURLE_UNSUPPORTED_PROTOCOL},
        {peer->url("/loop"), CURLE_TOO_MANY_REDIRECTS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string body;
        EXPECT_EQ(fetch(c.url, body), c.expected);
    }
}

TEST_F(TransferTest, AStalledServerIsAbandoned)
{
    // The peer sends 4 of the 16 bytes and then goes quiet. The transfer gives up, yet the 4 bytes
    // already received stay in `body`.
    peer->route(R"({"path": "/stall", "text": "0123456789abcdef", "stall_after": 4})");
    std::string body;
    ORVHttpTransferLimits limits;
    limits.lowSpeedTime = 1;
    EXPECT_EQ(fetch(peer->url("/stall"), body, limits), CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(body, "0123");
}

TEST_F(TransferTest, DownloadsToAFileWithProgressAndLimit)
{
    const std::string content(300000, 'p');
    peer->route(R"({"path": "/big.bin", "text": ")" + content + R"("})");
    const std::string directory = glintrail::test::makeTemporaryDirectory();
    const std::string path = directory + "big.bin";

    double lastTotal = 0;
    double lastNow = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // One transfer object serves all three downloads, so the last one also shows that it still
    // works after a failed transfer.
    ORVHttpTransfer transfer;
    EXPECT_EQ(transfer.downloadToFile(peer->url("/big.bin"), file, {},
                                      [&](double total, double now) {
                                          lastTotal = total;
                                          lastNow = now;
                                          // Returning true lets the transfer go on; the last
                                          // download returns false and is aborted.
                                          return true;
                                      }),
              CURLE_OK);
    // Closing flushes the buffered bytes, so the file must be closed before it is read back.
    std::fclose(file);
    EXPECT_EQ(glintrail::test::readFile(path), content);
    EXPECT_EQ(lastTotal, 300000.0);
    EXPECT_EQ(lastNow, 300000.0);

    ORVHttpTransferLimits limits;
    limits.maxBodySize = 100000;
    // Mode `wb` empties the file again, so the size checked below comes from this limited download
    // alone. A body of 300000 bytes against a limit of 100000 may leave a part, but no more than
    // the limit.
    file = std::fopen(path.c_str(), "wb");
    EXPECT_EQ(transfer.downloadToFile(peer->url("/big.bin"), file, limits, {}), CURLE_WRITE_ERROR);
    std::fclose(file);
    EXPECT_LE(glintrail::test::readFile(path).size(), 100000u);

    file = std::fopen(path.c_str(), "wb");
    EXPECT_EQ(transfer.downloadToFile(peer->url("/big.bin"), file, {}, [](double, double) { return false; }),
              CURLE_ABORTED_BY_CALLBACK);
    std::fclose(file);
    glintrail::test::removeTree(directory);
}

// The first name matches no library, while the second is zlib, which loads but has no curl
// functions. Both must leave a transfer that fails cleanly with a logged reason.
TEST_F(TransferTest, WithoutAUsableLibcurlTransfersFailAndTheLogSaysWhy)
{
    peer->route(R"({"path": "/plain", "text": "hello"})");
    const struct {
        std::string soname;
        std::string logged;
    } cases[] = {
        {"libcurl-missing.so.4", "can not load libcurl (libcurl-missing.so.4)"},
        {"libz.so.1", "libcurl lacks curl_global_init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soname);
        glintrail::test::LogCapture log;
        const CurlLibrary library(c.soname);
        EXPECT_FALSE(library.isLoaded());
        EXPECT_TRUE(log.contains(c.logged));
        ORVHttpTransfer transfer(library);
        EXPECT_FALSE(transfer.isValid());
        std::string body;
        EXPECT_EQ(transfer.fetchText(peer->url("/plain"), body, {}, {}), CURLE_FAILED_INIT);
        EXPECT_EQ(body, "");
    }
    // Neither case got as far as the network, although the route was ready to answer.
    EXPECT_TRUE(peer->requests().empty());
}

}  // namespace
}  // namespace orvgames
