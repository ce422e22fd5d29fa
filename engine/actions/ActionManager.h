#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame (step 2 of the frame), targets in the order they
// got their first action, each target's actions in the order they were run.
//
// Safe to run and stop actions from inside an action (a call-back, remove-self): actions
// added during a pass start stepping next frame, actions removed are skipped from then on.
// The manager retains each action and its target until the action is done or removed.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. `paused` applies when the target has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    // Removing an action stops it.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // The first running action with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target's actions keep their state and skip the time that passes.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Running;
    struct TargetEntry;

    TargetEntry* findEntry(const Node* target) const;
    void remove(TargetEntry& entry, std::size_t index);
    void dropIfEmpty(const Node* target);

    std::vector<std::unique_ptr<TargetEntry>> _targets;  // first-action order
    std::unordered_map<const Node*, TargetEntry*> _targetIndex;
};

}  // namespace engine
