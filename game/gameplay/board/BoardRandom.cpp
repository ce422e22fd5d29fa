#include "gameplay/board/BoardRandom.h"

engine::Random48& boardRandom()
{
    static engine::Random48 generator;
    return generator;
}
