#include "Http/ORVHttpTransfer.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <utility>

// The browser build's transfers: no libcurl and no threads, so a transfer is the browser's own
// fetch, and its answer arrives later on the main thread. The browser follows redirects itself
// and checks TLS; the page's origin rules (CORS) decide which servers it may read.
namespace orvgames {

namespace {

struct Pending {
    ORVHttpTransfer::Done done;
    ORVHttpTransfer::Progress progress;
    std::uint64_t limit = 0;
};

bool isWebAddress(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void finished(emscripten_fetch_t* fetch)
{
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    CURLcode result = CURLE_OK;
    std::string body;
    if (fetch->status == 0) {
        result = CURLE_COULDNT_CONNECT;  // no answer, or one the page may not read
    } else if (fetch->status >= 400) {
        result = CURLE_HTTP_RETURNED_ERROR;
    } else if (pending->limit != 0 && fetch->numBytes > pending->limit) {
        result = CURLE_WRITE_ERROR;
    } else {
        body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    pending->done(result, std::move(body));
}

void progressed(emscripten_fetch_t* fetch)
{
    const auto* pending = static_cast<const Pending*>(fetch->userData);
    if (pending->progress) {
        pending->progress(static_cast<double>(fetch->totalBytes),
                          static_cast<double>(fetch->dataOffset + fetch->numBytes));
    }
}

}  // namespace

ORVHttpTransfer::ORVHttpTransfer() = default;
ORVHttpTransfer::~ORVHttpTransfer() = default;

// Waiting for an answer would block the page: these fail at once; fetchLater is the way.
CURLcode ORVHttpTransfer::fetchText(const std::string&, std::string&, const ORVHttpTransferLimits&, const Progress&)
{
    return CURLE_FAILED_INIT;
}

CURLcode ORVHttpTransfer::downloadToFile(const std::string&, std::FILE*, const ORVHttpTransferLimits&, const Progress&)
{
    return CURLE_FAILED_INIT;
}

void ORVHttpTransfer::fetchLater(const std::string& url, const ORVHttpTransferLimits& limits, Done done,
                                 Progress progress)
{
    if (!isWebAddress(url)) {
        done(CURLE_UNSUPPORTED_PROTOCOL, {});
        return;
    }
    auto pending = std::make_unique<Pending>();
    pending->done = std::move(done);
    pending->progress = std::move(progress);
    pending->limit = limits.maxBodySize;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A fetch has no stall limit; the whole transfer gets the connection and stall times.
    attributes.timeoutMSecs = (limits.connectionTimeout + limits.lowSpeedTime) * 1000u;
    attributes.onsuccess = finished;
    attributes.onerror = finished;
    attributes.onprogress = progressed;
    attributes.userData = pending.release();
    emscripten_fetch(&attributes, url.c_str());
}

}  // namespace orvgames
