/*
 * Keeps one entry per target that has actions, held in a list for order and in a map for lookup.
 * Adding creates the entry when needed, and every removal goes through remove() and then
 * dropIfEmpty(), which keeps list and map in step. update() walks a snapshot of shared records, so
 * actions may add or remove others while being stepped; the `removed` flag tells the walk which
 * records are no longer live.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace engine {

// Shared between the entry and update()'s snapshot, so a record can outlive its removal and still
// be asked whether it was removed.
struct ActionManager::Running {
    RefPtr<Action> action;
    TargetEntry* entry = nullptr;  // valid while !removed
    bool removed = false;
};

struct ActionManager::TargetEntry {
    RefPtr<Node> target;
    bool paused = false;
    std::vector<std::shared_ptr<Running>> actions;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const
{
    const auto it = _targetIndex.find(target);
    return it == _targetIndex.end() ? nullptr : it->second;
}

// An existing entry keeps its own paused state, and the argument is then ignored. A null argument
// or an action already on this target asserts in debug builds and does nothing in release builds.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    assert(action && target && "addAction needs an action and a target");
    if (!action || !target) {
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_unique<TargetEntry>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        _targets.push_back(std::move(created));
        _targetIndex.emplace(target, entry);
    }
    const bool alreadyRunning = std::any_of(entry->actions.begin(), entry->actions.end(),
                                            [&](const auto& r) { return r->action.get() == action; });
    assert(!alreadyRunning && "the action already runs on this target");
    if (alreadyRunning) {
        return;
    }
    auto running = std::make_shared<Running>();
    running->action = action;
    running->entry = entry;
    entry->actions.push_back(running);
    // The action is listed before it starts, and its original target is set here, which
    // removeAction() needs to find it.
    action->startWithTarget(target);
}

// The caller must follow up with dropIfEmpty(), because this may leave the entry without actions.
// The local copy of the record keeps the action alive after the erase, so that stop() can still be
// called on it.
void ActionManager::remove(TargetEntry& entry, std::size_t index)
{
    const std::shared_ptr<Running> running = entry.actions[index];
    running->removed = true;
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    running->action->stop();
}

// Does nothing while actions remain. Otherwise the entry goes, and with it the manager's hold on
// the target.
void ActionManager::dropIfEmpty(const Node* target)
{
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->actions.empty()) {
        return;
    }
    _targetIndex.erase(target);
    const auto it = std::find_if(_targets.begin(), _targets.end(), [&](const auto& e) { return e.get() == entry; });
    // Erase first: releasing the target may destroy it, and its destructor may call back in here.
    std::unique_ptr<TargetEntry> dead = std::move(*it);
    _targets.erase(it);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    // The original target is used because stop() clears the current one. An action that was never
    // started has null here, which matches no entry.
    const Node* target = action->getOriginalTarget();
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // The manager may own the last reference; this one keeps the action valid until the function
    // returns.
    const RefPtr<Action> hold(action);
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]->action.get() == action) {
            remove(*entry, i);
            dropIfEmpty(target);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    TargetEntry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // stop() runs no user code, so the entry stays put while it empties.
    while (!entry->actions.empty()) {
        // Taking the last one each time avoids shifting the rest.
        remove(*entry, entry->actions.size() - 1);
    }
    dropIfEmpty(target);
}

void ActionManager::removeAllActions()
{
    // The targets are collected first because removing a target's last action erases from
    // _targets, which would invalidate a loop over it.
    std::vector<const Node*> targets;
    for (const auto& entry : _targets) {
        targets.push_back(entry->target.get());
    }
    for (const Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const TargetEntry* entry = findEntry(target);
    if (!entry) {
        return nullptr;
    }
    const auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                                 [&](const auto& r) { return r->action->getTag() == tag; });
    return it == entry->actions.end() ? nullptr : (*it)->action.get();
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const TargetEntry* entry = findEntry(target);
    return entry ? entry->actions.size() : 0;
}

// Has no effect on a target without actions, and nothing is remembered for later; addAction()'s
// `paused` argument covers that case.
void ActionManager::pauseTarget(const Node* target)
{
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt)
{
    // Walk a copy, so what actions add waits for the next frame and what they remove is skipped.
    std::vector<std::shared_ptr<Running>> pass;
    for (const auto& entry : _targets) {
        pass.insert(pass.end(), entry->actions.begin(), entry->actions.end());
    }
    for (const auto& running : pass) {
        // `removed` must be tested first, since the entry may already be destroyed once it is set.
        // The pause is read per action, so if a target's first action pauses it, its second is
        // skipped in this same frame.
        if (running->removed || running->entry->paused) {
            continue;
        }
        // A step may remove this action or the target's whole entry, so both objects are held
        // until the pass is finished with them.
        const RefPtr<Node> target = running->entry->target;
        const RefPtr<Action> action = running->action;
        action->step(dt);
        // Checked again after the step: an action that removed itself was already stopped, and its
        // entry pointer can no longer be used.
        if (running->removed || !action->isDone()) {
            continue;
        }
        TargetEntry& entry = *running->entry;
        // The position is looked up now because the step may have changed the list. With A, B and
        // C running, if C's step removes A and C is done, C has moved from index 2 to 1.
        const auto it = std::find(entry.actions.begin(), entry.actions.end(), running);
        remove(entry, static_cast<std::size_t>(it - entry.actions.begin()));
        dropIfEmpty(target.get());
    }
}

}  // namespace engine
