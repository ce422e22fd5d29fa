/*
 * Declares one opacity blend and two presets of it that reverse into each other.
 */
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// From the opacity the target has when the action starts.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Fixed at init and passed on by clone(), unlike _from, which is read anew at each start.
    std::uint8_t _to = 255;
    std::uint8_t _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    // Overridden so that the copy keeps its own type and with it the reverse() that FadeTo does
    // not declare.
    FadeIn* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override { return create(_duration); }
    FadeTo* reverse() const override { return FadeIn::create(_duration); }
};

}  // namespace engine
