/*
 * Declares two timed colour actions that share one shape: a goal, plus a _from colour that belongs
 * to a single run. TintTo aims at an absolute colour, while TintBy holds signed offsets and also
 * offers reverse().
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    // Packs the channels into a Color3B and forwards, so both overloads build through one path.
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return create(duration, Color3B{r, g, b});
    }
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to;
    Color3B _from;
};

// Adds signed amounts to each channel of the colour the target has when it starts.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaR, short deltaG, short deltaB);
    bool init(float duration, short deltaR, short deltaG, short deltaB);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Signed, so a channel can be darkened as well as brightened.
    short _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from;
};

}  // namespace engine
