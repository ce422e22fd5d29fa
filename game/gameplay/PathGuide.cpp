/*
 * Creates a guide node and stores its texture name once creation has succeeded.
 */
#include "gameplay/PathGuide.h"

PathGuide* PathGuide::create(const std::string& texture)
{
    PathGuide* guide = engine::createWithInit<PathGuide>();
    if (guide) {
        guide->_texture = texture;
    }
    return guide;
}
