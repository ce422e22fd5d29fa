// assetgen: draws Glintrail's asset pack from code.
//
//   assetgen --out DIR [--fonts DIR] [--jobs N] [--only NAME]... [--contact-sheet FILE]
//   assetgen --scale 2 --plain PLAIN --out DIR [...]
//   assetgen --encrypt-from PLAIN --out DIR
//
// The same sources always give the same bytes: every random choice comes from a fixed seed and
// no file carries a time stamp.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Encrypt.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/Pack.h"
#include "tools/assetgen/Text.h"

namespace {

// The parsed command line. An empty string means the option was not given, and `main` tests for
// that instead of keeping separate flags; a non-empty `encryptFrom` switches the whole run to
// encryption.
struct Options {
    std::string out;
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
    std::string contactSheet;
    std::string encryptFrom;
    std::string plain;
    std::vector<std::string> only;
    // Zero stands for "not given": `main` then derives the count from the processor.
    unsigned jobs = 0;
    int scale = 1;
};

void printUsage()
{
    std::printf(
        "usage: assetgen --out DIR [--fonts DIR] [--jobs N] [--scale N --plain PLAIN] [--only NAME]... "
        "[--contact-sheet FILE]\n"
        "       assetgen --encrypt-from PLAIN --out DIR\n"
        "  --out DIR             write the pack under DIR\n"
        "  --fonts DIR           folder of the DejaVu TrueType files\n"
        "  --jobs N              drawing threads (default: the processor count, at most 8)\n"
        "  --scale N             draw the pictures only, at N pixels per design unit (the sharp pack)\n"
        "  --plain PLAIN         with --scale: the plain pack; the sharp sheets follow its frame lists\n"
        "  --only NAME           run only the named part (repeatable; for quick looks)\n"
        "  --contact-sheet FILE  also draw every frame and picture, labelled, on one PNG\n"
        "  --encrypt-from PLAIN  write an encrypted copy of the pack at PLAIN instead\n");
}

// Fills `options` from left to right, so a repeated option keeps its last value, while `--only`
// gathers all of them. On false the reason is already on stderr, and `main` adds the usage text
// and exits with 2.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value, so it skips its own branch and ends in the error
        // branch. A following word is taken as the value whatever it looks like: `--out --jobs`
        // sets `out` to "--jobs".
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printUsage();
            std::exit(0);
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--fonts" && hasValue) {
            options.fonts = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            options.contactSheet = argv[++i];
        } else if (arg == "--encrypt-from" && hasValue) {
            options.encryptFrom = argv[++i];
        } else if (arg == "--plain" && hasValue) {
            options.plain = argv[++i];
        } else if (arg == "--only" && hasValue) {
            options.only.push_back(argv[++i]);
        } else if (arg == "--scale" && hasValue) {
            // `atoi` gives 0 for text that is no number, so `--scale x` becomes 1, and `--scale 9`
            // becomes 4.
            options.scale = std::clamp(std::atoi(argv[++i]), 1, 4);
        } else if (arg == "--jobs" && hasValue) {
            // The lower limit is applied while the number is still signed; cast first, -3 would
            // turn into a huge count. It also keeps a given value apart from the 0 that means "not
            // given".
            options.jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else {
            std::fprintf(stderr, "assetgen: unknown or incomplete option '%s'\n", arg.c_str());
            return false;
        }
    }
    if (!options.encryptFrom.empty() && options.out.empty()) {
        std::fprintf(stderr, "assetgen: --encrypt-from needs --out DIR\n");
        return false;
    }
    // A contact sheet alone is enough, since `main` can draw the pack into a scratch folder.
    if (options.out.empty() && options.contactSheet.empty()) {
        std::fprintf(stderr, "assetgen: nothing to do: give --out DIR or --contact-sheet FILE\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        printUsage();
        return 2;
    }
    // Encryption works from a finished pack, so it returns before fonts, JPEG support or drawing
    // jobs are needed.
    if (!options.encryptFrom.empty()) {
        assetgen::Pack pack(options.out);
        const bool ok = assetgen::encryptPack(options.encryptFrom, pack);
        std::printf("assetgen: encrypted %zu files, %.1f MB\n", pack.fileCount(),
                    static_cast<double>(pack.byteCount()) / 1048576.0);
        return ok ? 0 : 1;
    }
    // The folder has to be set before the paths are checked. Checking both weights here ends a run
    // with a missing font before any drawing starts.
    assetgen::setFontDirectory(options.fonts);
    for (auto weight : {assetgen::FontWeight::Regular, assetgen::FontWeight::Bold}) {
        if (!std::filesystem::exists(assetgen::fontPath(weight))) {
            std::fprintf(stderr, "assetgen: no font %s (see --fonts)\n", assetgen::fontPath(weight).string().c_str());
            return 1;
        }
    }
    if (IMG_Init(IMG_INIT_JPG) == 0) {
        std::fprintf(stderr, "assetgen: no JPEG support: %s\n", IMG_GetError());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    // Without --out the pack goes to a scratch folder that is removed afterwards.
    const bool scratch = options.out.empty();
    // The process id keeps the scratch folders of two runs at the same time apart.
    const std::filesystem::path root =
        scratch ? std::filesystem::temp_directory_path() / ("assetgen-" + std::to_string(::getpid()))
                : std::filesystem::path(options.out);
    assetgen::Pack pack(root);
    // The settings from here to the plain root are made before the first worker starts, because
    // all workers draw into this one pack.
    pack.setKeepThumbnails(!options.contactSheet.empty());
    assetgen::setDrawingScale(options.scale);
    pack.setPicturesOnly(options.scale > 1);
    pack.setPlainRoot(options.plain);

    std::vector<assetgen::Job> jobs = assetgen::allJobs();
    if (options.scale > 1) {
        std::erase_if(jobs, [](const assetgen::Job& job) { return !job.drawsPictures; });
    }
    if (!options.only.empty()) {
        // "bg" picks every "bg/<level>" job.
        std::erase_if(jobs, [&](const assetgen::Job& job) {
            // A job stays if at least one given name fits. The slash belongs to the compared
            // prefix, so "bg" takes "bg/3" but not "bgx"; `rfind` from position 0 looks at the
            // start of the name only.
            return std::none_of(options.only.begin(), options.only.end(), [&](const std::string& only) {
                return job.name == only || job.name.rfind(only + "/", 0) == 0;
            });
        });
        // An unknown name among known ones goes unnoticed; the run stops only when no job is left.
        // At a larger scale this includes naming a part that draws no pictures.
        if (jobs.empty()) {
            std::fprintf(stderr, "assetgen: --only names no part of the pack\n");
            return 2;
        }
    }

    // `hardware_concurrency` may return 0 when the count is unknown, which the lower limit turns
    // into one thread. The cap of 8 does not apply to an explicit `--jobs`.
    const unsigned threads = options.jobs ? options.jobs : std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // The index of the next unclaimed job. `next++` hands out the old value in one atomic step, so
    // no two workers get the same job, and a slow job does not hold up the rest of the list.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::min<std::size_t>(threads, jobs.size()); ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                jobs[i].run(pack);
        });
    }
    // The workers hold references to `next`, `jobs` and `pack`, so they must end before the
    // results are read and before those variables go away.
    for (std::thread& worker : workers)
        worker.join();

    bool ok = !pack.failed();
    if (!options.contactSheet.empty()) {
        if (!assetgen::writeContactSheet(pack.takeThumbnails(), options.contactSheet)) {
            std::fprintf(stderr, "assetgen: could not write %s\n", options.contactSheet.c_str());
            ok = false;
        }
    }
    if (scratch) {
        // With an error code the removal does not throw, and a folder that cannot be removed
        // leaves the exit code as it is.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu files, %.1f MB in %.1f s%s\n", pack.fileCount(),
                static_cast<double>(pack.byteCount()) / 1048576.0, seconds, ok ? "" : " (with errors)");
    IMG_Quit();
    return ok ? 0 : 1;
}
