#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#if GLINTRAIL_NATIVE_NETWORK
#include <curl/curl.h>
#else
// Builds without libcurl (the browser's) keep its result codes for the outcomes they report.
enum CURLcode {
    CURLE_OK = 0,
    CURLE_UNSUPPORTED_PROTOCOL = 1,
    CURLE_FAILED_INIT = 2,
    CURLE_COULDNT_CONNECT = 7,
    CURLE_HTTP_RETURNED_ERROR = 22,
    CURLE_WRITE_ERROR = 23,
};
using CURL = void;
using curl_off_t = long long;
#endif

namespace orvgames {

#if GLINTRAIL_NATIVE_NETWORK
struct CurlLibrary;
#endif

// The limits every transfer of the kit runs under, so a slow or hostile server cannot hold a
// thread for ever or fill the disk.
struct ORVHttpTransferLimits {
    unsigned connectionTimeout = 5;  // seconds to connect; 0 = libcurl's own
    // Abort when under lowSpeedLimit bytes/s arrive for lowSpeedTime seconds; 0 = never. A
    // trickle of a few bytes a second would otherwise hold the thread for ever.
    unsigned lowSpeedTime = 30;
    unsigned lowSpeedLimit = 1024;
    std::uint64_t maxBodySize = 0;  // bytes a download may write; 0 = no limit
    unsigned deadline = 0;          // seconds the whole transfer may take; 0 = no deadline
};

// One libcurl easy handle, over the library opened at the first transfer. GETs over http or https only (redirects too), without signals and
// with TLS peers verified. Not shared between threads.
class ORVHttpTransfer {
public:
    // Called with the bytes expected (0 while unknown) and received so far; returning false
    // aborts the transfer.
    using Progress = std::function<bool(double totalToDownload, double nowDownloaded)>;

    ORVHttpTransfer();
#if GLINTRAIL_NATIVE_NETWORK
    // Over another copy of libcurl than the system's; it must outlive the transfer.
    explicit ORVHttpTransfer(const CurlLibrary& library);
#endif
    ~ORVHttpTransfer();
    ORVHttpTransfer(const ORVHttpTransfer&) = delete;
    ORVHttpTransfer& operator=(const ORVHttpTransfer&) = delete;

    // False when libcurl could not make a handle; the transfers then fail at once.
    bool isValid() const
    {
        return _curl != nullptr;
    }

    // Appends the body to `body`. An HTTP status of 400 or above is a failure.
    CURLcode fetchText(const std::string& url, std::string& body, const ORVHttpTransferLimits& limits,
                       const Progress& progress);
    // Writes the body to `file`, failing when it passes limits.maxBodySize or a write fails.
    CURLcode downloadToFile(const std::string& url, std::FILE* file, const ORVHttpTransferLimits& limits,
                            const Progress& progress);

#if !GLINTRAIL_NATIVE_NETWORK
    // A build without threads cannot wait for an answer: the body (empty on failure) goes to
    // `done` on the main thread once it has all arrived. Web addresses only; no more than
    // limits.maxBodySize; the stall and connection limits bound the whole transfer.
    using Done = std::function<void(CURLcode result, std::string body)>;
    static void fetchLater(const std::string& url, const ORVHttpTransferLimits& limits, Done done,
                           Progress progress = nullptr);
#endif

private:
    struct Sink;
    static std::size_t writeBody(char* bytes, std::size_t size, std::size_t count, void* context);
    static int reportProgress(void* context, curl_off_t totalToDownload, curl_off_t nowDownloaded, curl_off_t,
                              curl_off_t);

    CURLcode perform(const std::string& url, Sink& sink, const ORVHttpTransferLimits& limits, const Progress& progress);

#if GLINTRAIL_NATIVE_NETWORK
    const CurlLibrary* _library = nullptr;
#endif
    CURL* _curl = nullptr;
};

}  // namespace orvgames
