/*
 * Turns the positions a node is given into a fading textured ribbon. setPosition adds points at
 * the back of a queue, update ages them and removes expired ones from the front, and draw spreads
 * each point into a left and a right vertex joined by triangles. New points start at age zero and
 * all age together, so the queue stays ordered from oldest to newest. Updates are scheduled on
 * entering and stopped on leaving.
 */
#include "engine/render/MotionStreak.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    return texture ? create(fade, minSegment, stroke, color, texture) : nullptr;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture)
{
    return createWithInit<MotionStreak>(fade, minSegment, stroke, color, texture);
}

bool MotionStreak::init(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ZERO);
    // Kept above zero because draw divides by it.
    _fade = std::max(fade, 0.001f);
    _minSegment = std::max(0.0f, minSegment);
    _stroke = stroke;
    _texture = texture;
    setColor(color);
    return true;
}

void MotionStreak::reset()
{
    _points.clear();
    // Makes the next setPosition start a trail whatever the distance moved.
    _started = false;
}

void MotionStreak::setPosition(const Vec2& position)
{
    Node::setPosition(position);
    if (!_started) {
        _started = true;
        _points.push_back({position, 0.0f});
        return;
    }
    // The distance is taken from the last kept point, so short moves add up: steps of 3 along a
    // line with a minimum of 5 keep every second position. Once all points have faded, the next
    // call adds one at any distance.
    if (_points.empty() || _points.back().position.distance(position) >= _minSegment) {
        _points.push_back({position, 0.0f});
    }
}

void MotionStreak::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt)
{
    for (Point& point : _points) {
        point.age += dt;
    }
    // Stopping at the first point still young enough is sufficient, as those behind it are no
    // older.
    while (!_points.empty() && _points.front().age >= _fade) {
        _points.pop_front();
    }
}

void MotionStreak::draw(Renderer* renderer, const AffineTransform& transform)
{
    // The points, then the node itself as the head, so the ribbon reaches it.
    std::vector<Point> path(_points.begin(), _points.end());
    // Skipped when the newest point is already at the node, which would give a last segment of no
    // length.
    if (path.empty() || path.back().position != getPosition()) {
        path.push_back({getPosition(), 0.0f});
    }
    // A ribbon needs two points; this also keeps the divisor for u below at 1 or more.
    if (!renderer || path.size() < 2 || getDisplayedOpacity() == 0) {
        return;
    }
    // Points live in the parent's space; undo the node's own placement.
    const AffineTransform parentToPixels =
        renderer->getViewTransform().concat(transform.concat(getNodeToParentTransform().inverse()));
    const Color3B& color = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const float half = _stroke * 0.5f;
    std::vector<Vertex> vertices;
    vertices.reserve(path.size() * 2);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec2 before = path[i == 0 ? 0 : i - 1].position;
        const Vec2 after = path[i + 1 < path.size() ? i + 1 : i].position;
        // The direction runs from the previous point to the next, so the ribbon turns gradually at
        // bends; the two ends use their single neighbour. Turned a quarter and scaled, a direction
        // of (1, 0) with stroke 10 gives a side of (0, 5).
        const Vec2 along = (after - before).getNormalized();
        const Vec2 side{-along.y * half, along.x * half};
        // With a fade of 2 seconds, a point aged 0.5 has 0.75 of its life left and, at full
        // opacity, alpha 191.
        const float life = std::clamp(1.0f - path[i].age / _fade, 0.0f, 1.0f);
        const Color4B tint{color.r, color.g, color.b, static_cast<std::uint8_t>(255.0f * life * opacity)};
        // Spread by point number and not by length, from 0 at the tail to 1 at the head, so
        // unevenly spaced points stretch the texture unevenly.
        const float u = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        const Vec2 left = parentToPixels.apply(path[i].position + side);
        const Vec2 right = parentToPixels.apply(path[i].position - side);
        vertices.push_back({{left.x, left.y}, tint, {u, 0.0f}});
        vertices.push_back({{right.x, right.y}, tint, {u, 1.0f}});
    }
    std::vector<int> indices;
    indices.reserve((path.size() - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(path.size()); ++i) {
        // Point i owns vertices a and a + 1, the next point a + 2 and a + 3. Two triangles fill
        // the strip between them, so 3 points give 6 vertices and 12 indices.
        const int a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    renderer->drawTriangles(_texture.get(), BlendMode::Blend, vertices.data(), static_cast<int>(vertices.size()),
                            indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
