#include "gameplay/track/TrackBuilder.h"

#include "gameplay/track/Bezier.h"

void buildTrack(std::span<const engine::Vec2> controlPoints, std::vector<CurvePoint>& track)
{
    track.clear();
    const std::size_t count = controlPoints.size();
    if (count < 3) {
        return;
    }
    for (std::size_t i = 0; i + 2 < count; ++i) {
        const engine::Vec2& a = controlPoints[i];
        const engine::Vec2& b = controlPoints[i + 1];
        const engine::Vec2& c = controlPoints[i + 2];
        const engine::Vec2 start = i == 0 ? a : (a + b) * 0.5f;
        const engine::Vec2 end = (b + c) * 0.5f;
        Bezier::init(start, b, end, kTrackStepLength);
        // The end point is left out: the next segment starts there.
        for (int j = 0; j < Bezier::step; ++j) {
            CurvePoint sample;
            double angle = 0.0;
            Bezier::getAnchorPoint(j, sample.position, angle);
            sample.angle = static_cast<float>(angle);
            track.push_back(sample);
        }
    }
}
