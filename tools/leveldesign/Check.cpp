#include "Check.h"

#include "Playability.h"
#include "Rules.h"
#include "TrackMetrics.h"

#include <string>

int checkLevels(const std::vector<LevelDesign>& levels, std::FILE* out)
{
    std::vector<LevelSummary> summaries;
    int faulty = 0;
    std::fprintf(
        out,
        "level family         points samples onboard stretch  hole launcher turn/ball wind  bends sharp hairpin"
        "  fill  to-hole controls  ball-gap    under\n");
    for (const LevelDesign& design : levels) {
        const std::vector<CurvePoint> track = buildDesignTrack(design);
        const TrackMetrics m = measureTrack(track, design.launcher);
        const NoShotRun run = playWithoutShots(design);
        const float clear = track.empty() ? 0.0f : holeClearanceFromControls(design.level, track.back().position).clear;
        const float under = trackClearanceFromControls(design.level, track).clear;
        summaries.push_back({design.level, m});
        std::fprintf(
            out,
            "%5d %-14s %6zu %7d %7d %7.1f %5.1f %8.1f %9.1f %4.2f %6d %5d %7d %4.0f%% %6.1fs %8.0f %5.1f-%4.1f %6.0f\n",
            design.level, design.family.c_str(), design.controlPoints.size(), m.samples, m.onBoardSamples,
            m.closestStretches, m.holeClearance, m.launcherClearance, m.turningPerBall(), m.launcherWindingNet, m.bends,
            m.sharpTurns, m.hairpins, run.rollInFill * 100.0, run.secondsToHole, clear, m.ballGapMin, m.ballGapMax,
            under);
        std::vector<std::string> faults = levelFaults(design, track, m);
        for (std::string& fault : playabilityFaults(design, track, run)) {
            faults.push_back(std::move(fault));
        }
        for (const std::string& fault : faults) {
            std::fprintf(out, "      %s: %s\n", isGivenLevel(design.level) ? "note (given level)" : "FAULT",
                         fault.c_str());
        }
        if (!isGivenLevel(design.level) && !faults.empty()) {
            ++faulty;
        }
    }
    const std::vector<std::string> progression = progressionFaults(summaries);
    for (const std::string& fault : progression) {
        std::fprintf(out, "FAULT: %s\n", fault.c_str());
    }
    if (faulty > 0 || !progression.empty()) {
        std::fprintf(out, "%d of %d levels break a rule; %zu progression faults\n", faulty,
                     static_cast<int>(levels.size()), progression.size());
        return 1;
    }
    std::fprintf(out, "all %zu levels keep every rule\n", levels.size());
    return 0;
}
