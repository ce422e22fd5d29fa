#include "tools/assetgen/LevelTracks.h"

#include <mutex>

#include "gameplay/track/LevelCatalogue.h"

namespace assetgen {
namespace {

constexpr double kBoardHeight = 720.0;

}  // namespace

std::vector<BoardPoint> levelTrack(int level, int stride)
{
    std::vector<CurvePoint> samples;
    {
        // The track builder keeps its segment in class-wide state: one build at a time.
        static std::mutex builderMutex;
        std::lock_guard<std::mutex> lock(builderMutex);
        LevelCatalogue::buildLevelTrack(level, samples);
    }
    std::vector<BoardPoint> points;
    // The stride must be above zero, or the loop would not advance. Ten samples at a stride of 4
    // give samples 0, 4 and 8, and the step after the loop adds sample 9.
    for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(stride)) {
        points.push_back({samples[i].position.x, kBoardHeight - samples[i].position.y});
    }
    if (!samples.empty())
        points.push_back({samples.back().position.x, kBoardHeight - samples.back().position.y});
    return points;
}

BoardPoint launcherPosition(int level)
{
    const engine::Vec2 at = LevelCatalogue::levelRecord(level).launcherPosition;
    return {at.x, kBoardHeight - at.y};
}

}  // namespace assetgen
