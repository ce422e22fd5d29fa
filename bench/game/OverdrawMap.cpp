// Where each screen's fill cost comes from: every screen is drawn headless with the renderer
// counting fragments, once with every quad drawn whole and once with the hidden pixels cut, and
// the count per pixel is printed (mean, and the share of the screen drawn three times or more)
// and, with an output folder, written as heat map PNGs at half size ("overdraw-NAME-whole.png",
// "overdraw-NAME.png"): black 0, blue 1, green 2, yellow 3, orange 4, red 5, magenta 6, white 7+.
//
// With --nodes, each stop also lists the nodes that cost the most: the fragments per pixel saved
// when the node (and what it holds) is hidden, with the cuts, largest first.
//
// Usage: overdraw_map [--nodes] [DIR]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameApp.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "screentour/ScreenTour.h"

namespace {

// Launches the game headless, walks the tour's stops and draws each one twice into a software
// canvas whose pixels hold fragment counts instead of colours. Those counts are averaged for the
// table and, on request, turned into colours for the PNGs. The node listing then hides one node at
// a time, redraws, and compares with the mean of the second drawing. The canvas and its renderer
// settings are shared by all these steps, so each reading belongs to the latest drawScene() call.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The index is the fragment count of a pixel; the last entry also takes every higher count.
constexpr std::array<SDL_Color, 8> kRamp = {{
    {0, 0, 0, 255},
    {30, 60, 200, 255},
    {40, 170, 60, 255},
    {240, 220, 40, 255},
    {250, 140, 20, 255},
    {220, 30, 30, 255},
    {200, 40, 200, 255},
    {255, 255, 255, 255},
}};

// Reads one pixel from each 2x2 block rather than averaging the four, so every colour stands for a
// count that really occurred. Returns false when the surface cannot be made or the PNG cannot be
// written.
bool saveHeatMap(const engine::SoftwareCanvas& canvas, const std::string& path)
{
    SDL_Surface* map = SDL_CreateRGBSurfaceWithFormat(0, kWidth / 2, kHeight / 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (!map) {
        return false;
    }
    auto* pixels = static_cast<Uint8*>(map->pixels);
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
            // The red channel carries the count. A pixel drawn 9 times is clamped to index 7 and
            // comes out white.
            const SDL_Color& c = kRamp[std::min<std::size_t>(canvas.readPixel(x * 2, y * 2).r, kRamp.size() - 1)];
            // Rows are stepped by pitch, because SDL may pad a row beyond its width * 4 bytes.
            Uint8* out = pixels + y * map->pitch + x * 4;
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = 255;
        }
    }
    const bool ok = IMG_SavePNG(map, path.c_str()) == 0;
    SDL_FreeSurface(map);
    return ok;
}

// Averages the counts over the whole canvas. The number of pixels drawn three times or more is
// handed back only when the caller passes a pointer for it.
double fragmentsPerPixel(const engine::SoftwareCanvas& canvas, long* drawnThrice = nullptr)
{
    long total = 0;
    long often = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int count = canvas.readPixel(x, y).r;
            total += count;
            often += count >= 3 ? 1 : 0;
        }
    }
    if (drawnThrice) {
        *drawnThrice = often;
    }
    // The canvas has 921,600 pixels, so a total of 1,843,200 fragments gives 2.0.
    return static_cast<double>(total) / (static_cast<double>(kWidth) * kHeight);
}

struct NodeCost {
    std::string what;
    double saved;
};

// Builds one line of the listing, indented two spaces for each level of depth. typeid is applied
// to the dereferenced node, so it names the actual derived class, in whatever form the compiler
// spells it.
std::string describe(const engine::Node* node, int depth)
{
    std::string what(static_cast<std::size_t>(depth * 2), ' ');
    what += typeid(*node).name();
    what += " z" + std::to_string(node->getLocalZOrder());
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        // A sprite without a texture gets no picture part. The first size is the part of the
        // texture the sprite shows, the second the whole texture.
        if (const engine::Texture2D* texture = sprite->getTexture()) {
            const engine::Rect& rect = sprite->getTextureRect();
            what += " picture " + std::to_string(static_cast<int>(rect.size.width)) + "x" +
                    std::to_string(static_cast<int>(rect.size.height)) + " of " +
                    std::to_string(texture->getPixelsWide()) + "x" + std::to_string(texture->getPixelsHigh());
        }
    }
    return what;
}

// What hiding each node saves, down to `maxDepth` levels below the scene.
void listNodeCosts(engine::SceneDrawer& drawer, engine::SoftwareCanvas& canvas, engine::Node* node, double all,
                   int depth, int maxDepth, std::vector<NodeCost>& into)
{
    for (const auto& child : node->getChildren()) {
        // A hidden child adds nothing to the picture, and going on would switch it to visible at
        // the end of the measurement.
        if (!child->isVisible()) {
            continue;
        }
        child->setVisible(false);
        drawer.drawScene(engine::Director::getInstance()->getRunningScene());
        // If the full scene costs 2.50 and the scene without this child 2.10, the child saves
        // 0.40. With hidden pixels cut, removing a cover can bring back fragments below it, so
        // this is a net figure and the savings of several nodes need not add up.
        const double saved = all - fragmentsPerPixel(canvas);
        child->setVisible(true);
        // 0.01 per pixel is about 9,216 fragments on this canvas. A child below that is left out
        // together with its subtree, which also spares a full redraw for each node in it.
        if (saved >= 0.01) {
            into.push_back({describe(child.get(), depth), saved});
            if (depth < maxDepth) {
                // The child is visible again by now, so its own children are measured against the
                // same baseline.
                listNodeCosts(drawer, canvas, child.get(), all, depth + 1, maxDepth, into);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bool nodes = false;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--nodes") == 0) {
            nodes = true;
        } else {
            outDir = argv[i];
        }
    }
    if (!outDir.empty()) {
        std::filesystem::create_directories(outDir);
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "glintrail-overdraw-map";
    std::filesystem::create_directories(data);
    const std::string dataDirectory = data.string() + "/";
    screentour::prepareFiles(dataDirectory);

    engine::HeadlessHost::Options options;
    options.logToStderr = false;
    int status = 0;
    {
        engine::HeadlessHost host(options);
        GameLaunchSettings settings;
        settings.seed = 1;
        GameApp app(settings);
        if (!host.launch(app) || !screentour::passLoadingScreen()) {
            std::fprintf(stderr, "overdraw_map: the game did not reach its main menu\n");
            return 1;
        }
        std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(kWidth, kHeight);
        if (!canvas) {
            return 1;
        }
        engine::SceneDrawer drawer(canvas->getRenderer());
        drawer.fitToView(*host.getView());
        canvas->getRenderer().setCountingFragments(true);

        std::printf("%-16s %21s %21s %18s\n", "screen", "fragments/px whole", "fragments/px cut",
                    "px drawn 3+ whole/cut");
        for (const std::string& name : screentour::stopNames()) {
            if (!screentour::show(name)) {
                std::printf("%-16s did not build\n", name.c_str());
                status = 1;
                continue;
            }
            double mean[2] = {0, 0};
            double thrice[2] = {0, 0};
            for (const bool cutting : {false, true}) {
                canvas->getRenderer().setCuttingHiddenPixels(cutting);
                drawer.drawScene(engine::Director::getInstance()->getRunningScene());
                long often = 0;
                mean[cutting] = fragmentsPerPixel(*canvas, &often);
                const double pixels = static_cast<double>(kWidth) * kHeight;
                thrice[cutting] = 100.0 * static_cast<double>(often) / pixels;
                const std::string file = outDir + "/overdraw-" + name + (cutting ? "" : "-whole") + ".png";
                if (!outDir.empty() && !saveHeatMap(*canvas, file)) {
                    std::fprintf(stderr, "overdraw_map: cannot write %s\n", file.c_str());
                    status = 1;
                }
            }
            std::printf("%-16s %21.2f %21.2f %11.0f%% / %3.0f%%\n", name.c_str(), mean[0], mean[1], thrice[0],
                        thrice[1]);
            if (nodes) {
                constexpr int kDepth = 4;
                std::vector<NodeCost> costs;
                listNodeCosts(drawer, *canvas, engine::Director::getInstance()->getRunningScene(), mean[1], 0, kDepth,
                              costs);
                for (const NodeCost& cost : costs) {
                    std::printf("    %5.2f  %s\n", cost.saved, cost.what.c_str());
                }
            }
        }
    }
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
