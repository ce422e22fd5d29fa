#include "engine/actions/ActionManager.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::update(float) {}

}  // namespace engine
