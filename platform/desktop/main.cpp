#include <cstdio>
#include <cstring>

#include "GlintrailSettings.h"

namespace {

void printUsage()
{
    std::printf(
        "Usage: glintrail [options]\n"
        "  --help       show this text\n"
        "  --version    print the version\n");
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("glintrail %s\n", glintrail::settings::kVersion);
            return 0;
        }
        std::fprintf(stderr, "glintrail: unknown option %s (try --help)\n", argv[i]);
        return 2;
    }
    std::printf("glintrail %s\n", glintrail::settings::kVersion);
    return 0;
}
