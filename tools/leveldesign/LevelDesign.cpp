#include "LevelDesign.h"

#include "Families.h"

#include "gameplay/track/LevelCatalogue.h"
#include "gameplay/track/TrackBuilder.h"

std::vector<CurvePoint> buildDesignTrack(const LevelDesign& design)
{
    std::vector<CurvePoint> track;
    buildTrack(design.controlPoints, track);
    const engine::Vec2 shift = LevelCatalogue::trackShift(design.level);
    for (CurvePoint& sample : track) {
        sample.position += shift;
    }
    return track;
}

LevelDesign catalogueDesign(int level)
{
    const LevelCatalogue::LevelRecord record = LevelCatalogue::levelRecord(level);
    LevelDesign design;
    design.level = level;
    design.family = familyName(familyOfLevel(level));
    // Copies the points, so changing the design leaves the record alone.
    design.controlPoints.assign(record.controlPoints.begin(), record.controlPoints.end());
    design.launcher = record.launcherPosition;
    return design;
}
