#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its actions side by side; lasts as long as the longest. Shorter parts end at t = 1 and
// stay there; instant parts run once, on the first step.
class Spawn : public ActionInterval {
public:
    // A trailing null (or any null) is skipped.
    template <typename... Actions>
    static Spawn* create(Actions... actions)
    {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

}  // namespace engine
