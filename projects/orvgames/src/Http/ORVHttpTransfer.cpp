#include "Http/ORVHttpTransfer.h"

#include "Http/CurlLibrary.h"

#include <algorithm>

namespace orvgames {

namespace {

// libcurl's own default from version 8.3 on; older versions follow a redirect loop for ever.
constexpr long kMaxRedirects = 30;

}  // namespace

// Where a body goes: a text, or a file, with a size limit.
struct ORVHttpTransfer::Sink {
    // One of text and file is set for a transfer; writeBody uses the file when text is null.
    std::string* text = nullptr;
    std::FILE* file = nullptr;
    std::uint64_t written = 0;
    std::uint64_t limit = 0;
    const Progress* progress = nullptr;
};

std::size_t ORVHttpTransfer::writeBody(char* bytes, std::size_t size, std::size_t count, void* context)
{
    auto* sink = static_cast<Sink*>(context);
    const std::size_t length = size * count;
    // The check comes before the write, so a chunk is taken whole or not at all: with a limit of
    // 10 and 8 bytes written, a chunk of 4 is refused and 8 bytes remain.
    if (sink->limit != 0 && sink->written + length > sink->limit) {
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->written += length;
    if (sink->text) {
        sink->text->append(bytes, length);
        return length;
    }
    // A short count, as from a full disk, differs from length, and libcurl takes that as a write
    // error too.
    return std::fwrite(bytes, 1, length, sink->file);
}

int ORVHttpTransfer::reportProgress(void* context, curl_off_t totalToDownload, curl_off_t nowDownloaded, curl_off_t,
                                    curl_off_t)
{
    auto* sink = static_cast<Sink*>(context);
    // Calling an empty std::function would throw, so it is tested first.
    if (*sink->progress &&
        !(*sink->progress)(static_cast<double>(totalToDownload), static_cast<double>(nowDownloaded))) {
        return 1;
    }
    return 0;
}

ORVHttpTransfer::ORVHttpTransfer() : ORVHttpTransfer(CurlLibrary::shared()) {}

ORVHttpTransfer::ORVHttpTransfer(const CurlLibrary& library)
    : _library(&library), _curl(library.isLoaded() ? library.easyInit() : nullptr)
{}

ORVHttpTransfer::~ORVHttpTransfer()
{
    if (_curl) {
        _library->easyCleanup(_curl);
    }
}

CURLcode ORVHttpTransfer::fetchText(const std::string& url, std::string& body, const ORVHttpTransferLimits& limits,
                                    const Progress& progress)
{
    Sink sink;
    sink.text = &body;
    sink.limit = limits.maxBodySize;
    return perform(url, sink, limits, progress);
}

CURLcode ORVHttpTransfer::downloadToFile(const std::string& url, std::FILE* file, const ORVHttpTransferLimits& limits,
                                         const Progress& progress)
{
    Sink sink;
    sink.file = file;
    sink.limit = limits.maxBodySize;
    return perform(url, sink, limits, progress);
}

CURLcode ORVHttpTransfer::perform(const std::string& url, Sink& sink, const ORVHttpTransferLimits& limits,
                                  const Progress& progress)
{
    if (!_curl) {
        return CURLE_FAILED_INIT;
    }
    sink.progress = &progress;
    const auto setopt = _library->easySetopt;
    _library->easyReset(_curl);
    setopt(_curl, CURLOPT_URL, url.c_str());
    // Addresses come from a server: nothing but the web, wherever a redirect points.
    setopt(_curl, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(_curl, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(_curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    setopt(_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    setopt(_curl, CURLOPT_NOSIGNAL, 1L);
    setopt(_curl, CURLOPT_FAILONERROR, 1L);
    if (limits.connectionTimeout != 0) {
        setopt(_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectionTimeout));
    }
    if (limits.lowSpeedTime != 0) {
        setopt(_curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::max(limits.lowSpeedLimit, 1u)));
        setopt(_curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime));
    }
    if (limits.deadline != 0) {
        setopt(_curl, CURLOPT_TIMEOUT, static_cast<long>(limits.deadline));
    }
    setopt(_curl, CURLOPT_WRITEFUNCTION, writeBody);
    setopt(_curl, CURLOPT_WRITEDATA, &sink);
    setopt(_curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    setopt(_curl, CURLOPT_XFERINFODATA, &sink);
    setopt(_curl, CURLOPT_NOPROGRESS, 0L);
    return _library->easyPerform(_curl);
}

}  // namespace orvgames
