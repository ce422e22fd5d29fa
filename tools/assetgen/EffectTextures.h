#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// "fog.png": a translucent band whose left and right edges join, drawn at scale 2 by the game.
Canvas drawFog();
// "rain.png": one soft raindrop streak.
Canvas drawRainDrop();
// "1.png": the glowing bloom of the path guide.
Canvas drawGuideBloom();
// "Light.png": the streak behind a fired ball; across its width a soft white core.
Canvas drawStreak();
// "ExplosionFrame.png": 16 cells of 64 × 64 in a 4 × 4 grid, flash to fire to smoke.
Canvas drawExplosionFrames();

// Particle textures.
Canvas drawSparkle();
Canvas drawLeaf();
Canvas drawBubble();
Canvas drawSnowflake();
Canvas drawPuff();
Canvas drawDot();
Canvas drawSpark();

}  // namespace assetgen
