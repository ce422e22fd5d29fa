#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its actions one after another within one duration, the sum of theirs. Each part starts
// when the one before it ends, in the same step; an instant part runs exactly once.
class Sequence : public ActionInterval {
public:
    // Takes the actions in order; a trailing null (or any null) is skipped.
    template <typename... Actions>
    static Sequence* create(Actions... actions)
    {
        return createWithActions({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithActions(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reversed parts in reverse order.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _starts;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace engine
