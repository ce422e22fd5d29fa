// Drawing cost: the engine's batching renderer against the same quads sent by hand through
// SDL_RenderGeometry, on the accelerated renderer (Mesa under Xvfb here) and on SDL's software
// renderer, and a representative game frame. Needs a display: run bench/render/run.sh.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/Scene.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Times sprites and a composed game scene on SDL windows that are created on first use and then
// shared. The comparison feeds the same motion() and tint() values to hand-built vertices and to
// engine nodes, alternating the two within each iteration. The game scene is built once per run,
// warmed up, and then moved, drawn and presented for each sample. Both benchmarks keep their own
// samples and publish medians as counters, because the library's own time covers both ways of
// drawing together.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kPi = 3.1415926f;

// One window per kind of renderer, kept for the whole run.
struct Stage {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneDrawer> drawer;
};

// Creates the window and renderers for one kind on the first call and returns the same pointer
// afterwards. A failure is remembered as null too, so later benchmarks of that kind skip without
// trying again. The stages are never deleted.
Stage* stage(bool accelerated)
{
    static std::map<bool, Stage*> stages;
    if (const auto it = stages.find(accelerated); it != stages.end()) {
        return it->second;
    }
    Stage* s = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow(accelerated ? "bench accelerated" : "bench software", 0, 0, kWidth, kHeight, 0);
        SDL_Renderer* sdl =
            window ? SDL_CreateRenderer(window, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
                   : nullptr;
        if (sdl) {
            // drawer starts out null because it is built on the renderer that this struct has just
            // taken over.
            s = new Stage{window, sdl, makeSdlRenderer(sdl), nullptr};
            s->drawer = std::make_unique<SceneDrawer>(*s->renderer);
            // View and window have the same size, so one unit is one pixel and RawSprites can
            // write screen coordinates that match the engine's.
            s->renderer->setViewTransform(Renderer::makeViewTransform({kWidth, kHeight}, {kWidth, kHeight}, 1.0f));
        }
    }
    stages[accelerated] = s;
    return s;
}

// Draws a grey disc on a transparent square. The extra retain() keeps the texture alive when the
// autorelease pool is drained, so the caller owns one reference.
Texture2D* roundTexture(int size)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to the range -1 to 1: for size 32, x = 0 gives 0.5 / 32 * 2 - 1 =
            // -0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * size + x) * 4];
            // The grey falls from about 255 in the middle to 175 at the rim, where alpha drops
            // straight to 0.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 - 80 * std::min(1.0f, d));
            p[3] = d < 1.0f ? 255 : 0;
        }
    }
    Texture2D* texture = Texture2D::createWithRGBA(size, size, pixels.data());
    texture->retain();
    return texture;
}

// Where sprite i of n is at time t: spread over the screen, wandering and turning.
struct Motion {
    // The position is in view units with y pointing up; the angle is in degrees.
    float x, y, angle;
};
// Depends on nothing but its arguments, so both ways of drawing get identical sprites for the same
// t. x stays within 80 to 1200 and y within 60 to 660, which keeps the sprite centres on the
// screen.
Motion motion(int i, int n, float t)
{
    const float phase = static_cast<float>(i) / static_cast<float>(n) * 2 * kPi;
    return {640 + 560 * std::sin(phase * 7 + t * 0.9f), 360 + 300 * std::cos(phase * 5 + t * 1.3f),
            std::fmod(static_cast<float>(i) * 37 + t * 120, 360.0f)};
}

// Repeats after six colours, so neighbouring sprites differ in tint while sharing a texture. i
// must not be negative.
SDL_Color tint(int i)
{
    static const SDL_Color colours[] = {{78, 220, 227, 255}, {39, 241, 104, 255}, {243, 34, 255, 255},
                                        {238, 255, 26, 255}, {255, 34, 119, 255}, {29, 66, 234, 255}};
    return colours[i % 6];
}

double elapsedMs(Uint64 start)
{
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Takes the samples by value, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: index 2 of 4.
double median(std::vector<double> samples)
{
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The quads written by hand: corners, tint and texture coordinates, one call for all.
class RawSprites {
public:
    // The indices never change and are written here once; frame() rewrites only the vertices.
    RawSprites(Stage& stage, Texture2D* texture, int n) : _stage(stage), _n(n)
    {
        // Asks for the SDL texture of the same Texture2D the engine sprites use, so both ways draw
        // the same picture.
        _texture = getSdlTexture(*texture, stage.sdl);
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        _vertices.resize(static_cast<std::size_t>(n) * 4);
        _indices.resize(static_cast<std::size_t>(n) * 6);
        for (int i = 0; i < n; ++i) {
            const int b = i * 4;
            // Two triangles share the edge between corners 1 and 2. Sprite 2 starts at vertex 8
            // and gets 8, 9, 10 and 10, 9, 11.
            const int quad[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy_n(quad, 6, &_indices[static_cast<std::size_t>(i) * 6]);
        }
    }
    // Does the whole job of a frame by hand, transform, clear, draw and present, so that its time
    // can be set against EngineSprites::frame().
    void frame(float t)
    {
        static const SDL_FPoint corners[4] = {{-16, 16}, {16, 16}, {-16, -16}, {16, -16}};  // y down
        static const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < _n; ++i) {
            const Motion m = motion(i, _n, t);
            // Clockwise turn on screen, as the engine's rotation.
            const float c = std::cos(m.angle * kPi / 180), sn = std::sin(m.angle * kPi / 180);
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = _vertices[static_cast<std::size_t>(i) * 4 + k];
                // With y down, this matrix turns clockwise: at 90 degrees the offset (16, 0)
                // becomes (0, 16), from right to below. kHeight - m.y converts from y up, so 60
                // becomes 660.
                v.position = {m.x + c * corners[k].x - sn * corners[k].y,
                              (kHeight - m.y) + sn * corners[k].x + c * corners[k].y};
                v.color = tint(i);
                v.tex_coord = uv[k];
            }
        }
        SDL_SetRenderDrawColor(_stage.sdl, 0, 0, 0, 255);
        SDL_RenderClear(_stage.sdl);
        // 500 sprites go out as 2,000 vertices and 3,000 indices in a single call.
        SDL_RenderGeometry(_stage.sdl, _texture, _vertices.data(), _n * 4, _indices.data(), _n * 6);
        SDL_RenderPresent(_stage.sdl);
    }

private:
    Stage& _stage;
    int _n;
    SDL_Texture* _texture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

// The same sprites as nodes of a scene, moved through their setters and drawn by the engine.
class EngineSprites {
public:
    // Builds the node tree outside the timed part. The sprites are kept as plain pointers, valid
    // as long as _scene holds them.
    EngineSprites(Stage& stage, Texture2D* texture, int n) : _stage(stage), _scene(Scene::create())
    {
        for (int i = 0; i < n; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            const SDL_Color c = tint(i);
            sprite->setColor({c.r, c.g, c.b});
            _scene->addChild(sprite);
            _sprites.push_back(sprite);
        }
        // Releases the pool's references now, so that this work does not fall into a timed frame;
        // the scene keeps its children alive.
        AutoreleasePool::getInstance().drain();
    }
    // The setter calls are timed together with the drawing, as the vertex arithmetic is in
    // RawSprites::frame().
    void frame(float t)
    {
        const int n = static_cast<int>(_sprites.size());
        for (int i = 0; i < n; ++i) {
            const Motion m = motion(i, n, t);
            _sprites[static_cast<std::size_t>(i)]->setPosition(m.x, m.y);
            _sprites[static_cast<std::size_t>(i)]->setRotation(m.angle);
        }
        _stage.drawer->drawScene(_scene);
        SDL_RenderPresent(_stage.sdl);
    }

private:
    Stage& _stage;
    RefPtr<Scene> _scene;
    std::vector<Sprite*> _sprites;  // held by the scene
};

// Moving, rotating, tinted 32-unit sprites drawn both ways in alternation, so both see the same
// machine load; the counters are the medians and their ratio.
void BM_EngineVersusRaw(benchmark::State& state, bool accelerated)
{
    Stage* s = stage(accelerated);
    if (!s) {
        state.SkipWithError("no display: run bench/render/run.sh");
        return;
    }
    // Created once and shared by every sprite count and both kinds of renderer.
    static Texture2D* ball = roundTexture(32);
    const int n = static_cast<int>(state.range(0));
    RawSprites raw(*s, ball, n);
    EngineSprites engine(*s, ball, n);
    std::vector<double> rawSamples;
    std::vector<double> engineSamples;
    float t = 0;
    bool rawFirst = true;
    for (auto _ : state) {
        // Time advances once for both passes, so they draw the same positions.
        t += 1.0f / 60.0f;
        for (int pass = 0; pass < 2; ++pass) {
            // When rawFirst is true, pass 0 is raw and pass 1 is the engine; when it is false, the
            // order is reversed.
            const bool doRaw = (pass == 0) == rawFirst;
            const Uint64 start = SDL_GetPerformanceCounter();
            if (doRaw) {
                raw.frame(t);
                rawSamples.push_back(elapsedMs(start));
            } else {
                engine.frame(t);
                engineSamples.push_back(elapsedMs(start));
            }
        }
        // Swapping the order each iteration keeps either way from always running on what the other
        // left behind, such as warm caches or queued driver work.
        rawFirst = !rawFirst;
    }
    const double rawMs = median(rawSamples);
    const double engineMs = median(engineSamples);
    state.counters["sprites"] = n;
    state.counters["raw_ms"] = rawMs;
    state.counters["engine_ms"] = engineMs;
    // 1.0 means equal cost; 1.2 means the engine takes 20 percent longer. Without raw samples the
    // ratio is reported as 0.
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0.0;
    // RawSprites calls SDL directly, so its single draw call does not show up here.
    state.counters["draw_calls"] = s->renderer->getStats().drawCalls;
}

// A busy frame of play: background, 300 rolling balls, 200 other sprites, 1,500 additive
// particles, a streak behind a flying ball and a few labels. Reports median and 99th percentile.
void BM_GameFrame(benchmark::State& state, bool accelerated)
{
    Stage* s = stage(accelerated);
    if (!s) {
        state.SkipWithError("no display: run bench/render/run.sh");
        return;
    }
    // Set before the emitters are made and warmed up, so that whatever they take from the engine's
    // random numbers repeats from run to run.
    setRandomSeed(5);
    std::vector<std::uint8_t> backgroundPixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &backgroundPixels[static_cast<std::size_t>(y * kWidth + x) * 4];
            // The gradient stays within a byte: red ends at 40 + 127 = 167 and green at 60 + 119 =
            // 179.
            p[0] = static_cast<std::uint8_t>(40 + x / 10);
            p[1] = static_cast<std::uint8_t>(60 + y / 6);
            p[2] = 120;
            p[3] = 255;
        }
    }
    RefPtr<Texture2D> background = Texture2D::createWithRGBA(kWidth, kHeight, backgroundPixels.data());
    // A sheet of eight 56-unit rolling frames, like the balls' own sheet.
    std::vector<std::uint8_t> sheetPixels(static_cast<std::size_t>(448) * 56 * 4);
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 448; ++x) {
            // x % 56 restarts the disc in every 56-pixel cell.
            const float dx = (static_cast<float>(x % 56) + 0.5f) / 28 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / 28 - 1;
            std::uint8_t* p = &sheetPixels[static_cast<std::size_t>(y * 448 + x) * 4];
            // A checkerboard of 7-pixel squares. A cell is eight squares wide, so all eight frames
            // look alike and switching between them changes only the part of the sheet being
            // drawn.
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(((x / 7 + y / 7) % 2) ? 255 : 200);
            p[3] = dx * dx + dy * dy < 1 ? 255 : 0;
        }
    }
    RefPtr<Texture2D> sheet = Texture2D::createWithRGBA(448, 56, sheetPixels.data());
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int f = 0; f < 8; ++f) {
        frames.emplace_back(SpriteFrame::createWithTexture(sheet, Rect(56.0f * static_cast<float>(f), 0, 56, 56)));
    }
    // These two are static so that repeated runs reuse them instead of retaining new textures each
    // time.
    static Texture2D* icon = roundTexture(40);
    static Texture2D* plate = roundTexture(64);

    // From back to front the z orders are backdrop 0, icons 2, streak 298, balls 300, particles
    // 500, and plates and labels 599. Changing them changes which textures follow one another, and
    // with that how well the renderer can batch.
    RefPtr<Scene> scene = Scene::create();
    Sprite* backdrop = Sprite::createWithTexture(background);
    // Anchored at its corner, the backdrop covers the view from the origin without being
    // positioned.
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(backdrop, 0);
    std::vector<Sprite*> balls;
    for (int i = 0; i < 300; ++i) {
        Sprite* ball = Sprite::createWithSpriteFrame(frames[static_cast<std::size_t>(i % 8)]);
        const SDL_Color c = tint(i);
        ball->setColor({c.r, c.g, c.b});
        scene->addChild(ball, 300);
        balls.push_back(ball);
    }
    for (int i = 0; i < 200; ++i) {
        // The first 120 are icons behind the balls, the other 80 plates in front. The grid has 20
        // columns and 10 rows; its last sprite sits at (1218, 620).
        Sprite* other = Sprite::createWithTexture(i < 120 ? icon : plate);
        other->setPosition(40.0f + static_cast<float>(i % 20) * 62, 80.0f + static_cast<float>(i / 20) * 60);
        other->setOpacity(200);
        scene->addChild(other, i < 120 ? 2 : 599);
    }
    std::vector<ParticleSystem*> emitters;
    for (int e = 0; e < 3; ++e) {
        ParticleConfig config;
        config.totalParticles = 500;
        config.life = 2.0f;
        // 250 particles a second living 2 seconds settle at 500, just the limit set above.
        config.emissionRate = 250.0f;
        config.speed = 120;
        config.speedVar = 40;
        config.angle = 90;
        config.angleVar = 180;
        config.startSize = 24;
        config.startSizeVar = 8;
        config.endSize = 4;
        config.startSpinVar = 90;
        config.endSpin = 180;
        config.startColor = {1.0f, 0.6f, 0.2f, 0.8f};
        config.endColor = {1.0f, 0.2f, 0.1f, 0.0f};
        config.blendFunc = BlendFunc::ADDITIVE;
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(320.0f + 320.0f * static_cast<float>(e), 400);
        scene->addChild(system, 500);
        emitters.push_back(system);
        // 180 steps make 3 seconds, longer than a particle's life, so each emitter is at its
        // steady load before the first sample.
        for (int warm = 0; warm < 180; ++warm) {
            system->update(1.0f / 60.0f);
        }
    }
    Texture2D* light = roundTexture(32);
    MotionStreak* streak = MotionStreak::create(0.1f, 10, 50, {255, 34, 119}, light);
    scene->addChild(streak, 298);
    for (const char* words : {"Level 12", "Score 012345", "Gold 678", "Combo x3"}) {
        Label* label = Label::createWithTTF(words, FontCache::DEFAULT_FALLBACK_FONT, 28);
        // The scene already holds 505 children, and 505 % 4 = 1 puts the first label at x = 480;
        // the next ones land at 760, 1040 and 200.
        label->setPosition(200.0f + 280.0f * static_cast<float>(scene->getChildrenCount() % 4), 690);
        scene->addChild(label, 599);
    }
    // Runs after everything is attached or held by a RefPtr; an object held by nothing but the
    // pool would be freed here.
    AutoreleasePool::getInstance().drain();

    std::vector<double> samples;
    float t = 0;
    for (auto _ : state) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // The scene advances by a fixed step however long a frame takes, so every run animates the
        // same sequence.
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const Motion m = motion(static_cast<int>(i), 300, t * 0.2f);
            balls[i]->setPosition(m.x, m.y);
            balls[i]->setRotation(m.angle);
            // Moves each ball on by one frame per step: ball 3 at t = 0.11 shows (3 + 6) % 8 = 1.
            balls[i]->setSpriteFrame(frames[(i + static_cast<std::size_t>(t * 60)) % 8]);
        }
        for (ParticleSystem* system : emitters) {
            // The emitters and the streak are stepped by hand, since this loop draws the scene
            // directly and runs no Director loop.
            system->update(1.0f / 60.0f);
        }
        streak->setPosition(640 + 500 * std::sin(t * 3), 200 + 100 * std::cos(t * 2));
        streak->update(1.0f / 60.0f);
        s->drawer->drawScene(scene);
        SDL_RenderPresent(s->sdl);
        samples.push_back(elapsedMs(start));
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_ms"] = samples[samples.size() / 2];
        // With 900 samples the median is index 450 and the 99th percentile index 891.
        state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    }
    state.counters["draw_calls"] = s->renderer->getStats().drawCalls;
    // The three emitters share one configuration and are stepped alike, so the first one's count
    // stands for each.
    state.counters["particles"] = static_cast<double>(emitters[0]->getParticleCount() * 3);
    // Gives back the reference that roundTexture() took; unlike icon and plate, this texture is
    // made anew on every run.
    light->release();
}

// The comparison runs on both kinds of renderer at three sprite counts, the game frame on the
// accelerated one only.
void registerAll()
{
    for (const bool accelerated : {true, false}) {
        const std::string name = std::string("EngineVersusRaw/") + (accelerated ? "accelerated" : "software");
        benchmark::RegisterBenchmark(name.c_str(), BM_EngineVersusRaw, accelerated)
            ->Arg(500)
            ->Arg(2000)
            ->Arg(6000)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(accelerated ? 3.0 : 4.0);
    }
    // The fixed 900 iterations are 15 seconds of play at 1/60 second each, so every run measures
    // the same stretch of the animation.
    benchmark::RegisterBenchmark("GameFrame/accelerated", BM_GameFrame, true)
        ->Iterations(900)
        ->Unit(benchmark::kMillisecond);
}

// Initialising this constant runs the registration before main() starts, so the benchmarks are
// known when the library looks for them.
const bool registered = (registerAll(), true);

}  // namespace
