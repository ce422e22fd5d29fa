// Built only by the layering test, which expects it not to compile: the board's own headers resolve
// from gameplay, the screens' do not.
#include "gameplay/scene/GameLayer.h"
#include "screens/PauseLayer.h"
