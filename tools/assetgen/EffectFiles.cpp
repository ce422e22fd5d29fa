/*
 * Fills a pack with the game's effect pictures and particle systems. Small functions prepare
 * Emitter settings, either for effects that keep falling or rising or for one-shot bursts, and
 * buildEffectFiles joins each with a texture drawn in code and passes both to writeParticleFile.
 * The textures are white or pale, so the colours set here decide what is seen. A field that a
 * function leaves alone keeps Emitter's own default, so changing those defaults also changes these
 * effects.
 */
#include "tools/assetgen/EffectTextures.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/ParticleFile.h"

namespace assetgen {
namespace {

// The reference to an array of exactly four doubles makes a wrong length or a plain pointer a
// compile error.
void setColour(double (&target)[4], double r, double g, double b, double a)
{
    target[0] = r;
    target[1] = g;
    target[2] = b;
    target[3] = a;
}

// Glitter drifting down from five emitters above the top edge, 256 apart.
Emitter glitter()
{
    Emitter e;
    e.maxParticles = 36;
    e.life = 11;
    e.lifeVariance = 2;
    e.angle = 270;
    e.angleVariance = 18;
    e.speed = 80;
    e.speedVariance = 20;
    // Gravity adds to the fall: in 11 seconds at speed 80 a flake drops about 880 + 0.5 * 6 * 121
    // = 1243 units.
    e.gravityX = 4;
    e.gravityY = -6;
    // 128 to either side makes a strip 256 wide, the spacing of the emitters, so neighbouring
    // strips meet without a gap.
    e.positionVarianceX = 128;
    e.startSize = 22;
    e.startSizeVariance = 10;
    e.finishSize = 12;
    e.finishSizeVariance = 6;
    e.rotationEnd = 360;
    e.rotationEndVariance = 180;
    setColour(e.startColor, 1.0, 0.95, 0.75, 0.95);
    // Blue spans 0.5 to 1.0 and green 0.9 to 1.0 while red stays at 1, so flakes run from gold to
    // white and no channel leaves the range 0 to 1.
    setColour(e.startColorVariance, 0.0, 0.05, 0.25, 0.05);
    setColour(e.finishColor, 1.0, 0.9, 0.6, 0.25);
    return e;
}

// Leaves from the top centre, across the whole width, turning as they fall.
Emitter leaves()
{
    Emitter e;
    e.maxParticles = 40;
    e.life = 12;
    e.lifeVariance = 2;
    e.angle = 270;
    e.angleVariance = 12;
    e.speed = 72;
    e.speedVariance = 22;
    e.gravityX = 8;
    e.gravityY = -8;
    e.positionVarianceX = 680;
    e.startSize = 30;
    e.startSizeVariance = 8;
    e.finishSize = 26;
    e.finishSizeVariance = 8;
    e.rotationStartVariance = 180;
    e.rotationEnd = 540;
    e.rotationEndVariance = 240;
    setColour(e.startColor, 0.6, 0.8, 0.3, 1.0);
    // Red spans 0.25 to 0.95 and green 0.6 to 1.0, which mixes green leaves with yellow ones.
    setColour(e.startColorVariance, 0.35, 0.2, 0.1, 0.0);
    setColour(e.finishColor, 0.85, 0.55, 0.2, 0.5);
    setColour(e.finishColorVariance, 0.15, 0.2, 0.1, 0.0);
    return e;
}

// Bubbles rising from below the bottom edge.
Emitter bubbles()
{
    Emitter e;
    e.maxParticles = 26;
    e.life = 12;
    e.lifeVariance = 2;
    // Angles count upwards from the right, so 90 is straight up, and the positive gravity below
    // speeds the rise.
    e.angle = 90;
    e.angleVariance = 8;
    e.speed = 60;
    e.speedVariance = 18;
    e.gravityY = 6;
    e.tangentialAccelVariance = 6;
    e.positionVarianceX = 130;
    e.startSize = 14;
    e.startSizeVariance = 8;
    e.finishSize = 30;
    e.finishSizeVariance = 10;
    setColour(e.startColor, 0.85, 0.95, 1.0, 0.85);
    setColour(e.startColorVariance, 0.1, 0.05, 0.0, 0.1);
    setColour(e.finishColor, 0.9, 1.0, 1.0, 0.3);
    return e;
}

// Snow over the whole width.
Emitter snow()
{
    Emitter e;
    e.maxParticles = 110;
    e.life = 14;
    e.lifeVariance = 2;
    e.angle = 270;
    e.angleVariance = 15;
    e.speed = 52;
    e.speedVariance = 18;
    e.gravityX = 4;
    e.gravityY = -4;
    e.positionVarianceX = 680;
    e.startSize = 16;
    e.startSizeVariance = 8;
    e.finishSize = 12;
    e.finishSizeVariance = 6;
    e.rotationEnd = 180;
    e.rotationEndVariance = 180;
    setColour(e.startColor, 1.0, 1.0, 1.0, 0.95);
    setColour(e.finishColor, 0.95, 0.97, 1.0, 0.4);
    return e;
}

// The explosion's one-shot bursts: everything leaves in the first tenth of a second.
Emitter burst(int count, double life, double speed, double size, double finishSize)
{
    Emitter e;
    e.maxParticles = count;
    e.duration = 0.1;
    // The rate times the duration must give the count: 36 particles in 0.1 seconds need 360 per
    // second. Change both 0.1 values together.
    e.emissionRate = count / 0.1;
    e.life = life;
    e.lifeVariance = life * 0.3;
    e.angle = 90;
    // A variance of 180 covers the full circle, so the base angle has no effect on where particles
    // go.
    e.angleVariance = 180;
    e.speed = speed;
    e.speedVariance = speed * 0.35;
    e.startSize = size;
    e.startSizeVariance = size * 0.3;
    e.finishSize = finishSize;
    e.finishSizeVariance = finishSize * 0.3;
    e.additive = true;
    return e;
}

}  // namespace

void buildEffectFiles(Pack& pack)
{
    pack.addPicture("fog.png", drawFog());
    pack.addPicture("rain.png", drawRainDrop());
    pack.addPicture("1.png", drawGuideBloom());
    pack.addPicture("Light.png", drawStreak());
    pack.addPicture("ExplosionFrame.png", drawExplosionFrames());

    writeParticleFile(pack, "par/effect_1.plist", "effect_1.png", drawSparkle(), glitter());
    writeParticleFile(pack, "par/shuye.plist", "shuye.png", drawLeaf(), leaves());
    writeParticleFile(pack, "par/bubble.plist", "bubble.png", drawBubble(), bubbles());
    writeParticleFile(pack, "par/xiaxue.plist", "xiaxue.png", drawSnowflake(), snow());

    Emitter smoke = burst(36, 0.9, 110, 56, 120);
    // The pull back to the centre slows the puffs: from 110 to about 110 - 90 * 0.9 = 29 at the
    // end of a mean life, while they grow from 56 to 120.
    smoke.radialAcceleration = -90;
    setColour(smoke.startColor, 1.0, 0.6, 0.25, 0.7);
    setColour(smoke.startColorVariance, 0.0, 0.15, 0.1, 0.1);
    setColour(smoke.finishColor, 0.3, 0.25, 0.25, 0.0);
    writeParticleFile(pack, "Smoke.plist", "Smoke.png", drawPuff(), smoke);

    Emitter sparks = burst(60, 0.6, 320, 10, 2);
    sparks.gravityY = -300;
    setColour(sparks.startColor, 1.0, 0.9, 0.45, 1.0);
    setColour(sparks.finishColor, 1.0, 0.4, 0.1, 0.0);
    writeParticleFile(pack, "SmallParticle.plist", "SmallParticle.png", drawDot(), sparks);

    Emitter stars = burst(40, 0.8, 230, 20, 4);
    stars.tangentialAcceleration = 100;
    // 100 plus or minus 60 stays positive, so the stars all curl the same way round.
    stars.tangentialAccelVariance = 60;
    stars.rotationEnd = 360;
    stars.rotationEndVariance = 180;
    setColour(stars.startColor, 0.85, 0.92, 1.0, 1.0);
    // The zero alpha at the end lets a particle fade out instead of vanishing at once.
    setColour(stars.finishColor, 0.4, 0.6, 1.0, 0.0);
    writeParticleFile(pack, "SmallParticle2.plist", "SmallParticle2.png", drawSpark(), stars);
}

}  // namespace assetgen
