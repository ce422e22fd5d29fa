#pragma once

#include <deque>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A ribbon that follows the node's position: a new point is kept whenever the node has moved at
// least `minSegment` from the last one, and every point fades out over `fade` seconds. The
// ribbon is `stroke` wide, tinted by the node colour, and drawn in the parent's space.
class MotionStreak : public Node {
public:
    // Null (the texture cache logs why) when the texture file does not load.
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);
    bool init(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);

    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setStroke(float stroke) { _stroke = stroke; }
    float getStroke() const { return _stroke; }
    // Forgets the trail; it starts again from the current position.
    void reset();
    // The kept points (oldest first), in the parent's space.
    std::size_t getPointCount() const { return _points.size(); }

    using Node::setPosition;
    void setPosition(const Vec2& position) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    struct Point {
        Vec2 position;
        float age = 0.0f;
    };

    float _fade = 0.1f;
    float _minSegment = 0.0f;
    float _stroke = 1.0f;
    RefPtr<Texture2D> _texture;
    std::deque<Point> _points;
    bool _started = false;
};

}  // namespace engine
