#include "Http/ORVHttpTransfer.h"

// A build without libcurl: every transfer fails at once, as with a handle libcurl could not make.
namespace orvgames {

ORVHttpTransfer::ORVHttpTransfer() = default;
ORVHttpTransfer::~ORVHttpTransfer() = default;

CURLcode ORVHttpTransfer::fetchText(const std::string&, std::string&, const ORVHttpTransferLimits&, const Progress&)
{
    return CURLE_FAILED_INIT;
}

CURLcode ORVHttpTransfer::downloadToFile(const std::string&, std::FILE*, const ORVHttpTransferLimits&, const Progress&)
{
    return CURLE_FAILED_INIT;
}

#if !GLINTRAIL_NATIVE_NETWORK
void ORVHttpTransfer::fetchLater(const std::string&, const ORVHttpTransferLimits&, Done done, Progress)
{
    done(CURLE_FAILED_INIT, {});
}
#endif

}  // namespace orvgames
