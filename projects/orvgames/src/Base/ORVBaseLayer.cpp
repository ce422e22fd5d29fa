/*
 * Works out the corner, edge and centre points of the visible area that derived screens place
 * their nodes from, and passes a four-part key to the engine. The geometry belongs to each layer
 * and is refreshed by init and by onVisibleRectChanged. The key parts are static, so all layers
 * share one key, and each init sends again what initKeyPart last stored.
 */
#include "Base/ORVBaseLayer.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/TextureArchiveKey.h"

namespace orvgames {

std::uint32_t ORVBaseLayer::_keyPart1 = 0;
std::uint32_t ORVBaseLayer::_keyPart2 = 0;
std::uint32_t ORVBaseLayer::_keyPart3 = 0;
std::uint32_t ORVBaseLayer::_keyPart4 = 0;

ORVBaseLayer* ORVBaseLayer::create()
{
    return engine::createWithInit<ORVBaseLayer>();
}

engine::Scene* ORVBaseLayer::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (ORVBaseLayer* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool ORVBaseLayer::init()
{
    // Runs before the base init, so the geometry fields are filled even when that init fails.
    cacheVisibleGeometry();
    if (!Layer::init()) {
        return false;
    }
    handKeyToEngine();
    return true;
}

void ORVBaseLayer::onVisibleRectChanged()
{
    cacheVisibleGeometry();
    layoutScreen();
}

void ORVBaseLayer::cacheVisibleGeometry()
{
    const engine::Director* director = engine::Director::getInstance();
    _visibleSize = director->getVisibleSize();
    _visibleOrigin = director->getVisibleOrigin();
    // The origin must be added, as the visible area need not start at (0, 0): origin (0, 60) with
    // size 640 × 1016 gives centre (320, 568).
    _visibleCenter = _visibleOrigin + engine::Vec2{_visibleSize.width / 2, _visibleSize.height / 2};
    _visibleBottomCenter = {_visibleCenter.x, _visibleOrigin.y};
    _visibleBottomRight = {_visibleOrigin.x + _visibleSize.width, _visibleOrigin.y};
    _visibleTopLeft = {_visibleOrigin.x, _visibleOrigin.y + _visibleSize.height};
    _visibleTopCenter = {_visibleCenter.x, _visibleOrigin.y + _visibleSize.height};
    _contentScaleFactor = director->getContentScaleFactor();
}

void ORVBaseLayer::initKeyPart(unsigned part1, unsigned part2, unsigned part3, unsigned part4)
{
    _keyPart1 = part1;
    _keyPart2 = part2;
    _keyPart3 = part3;
    _keyPart4 = part4;
    handKeyToEngine();
}

void ORVBaseLayer::handKeyToEngine()
{
    engine::setTextureArchiveKeyPart(0, _keyPart1);
    engine::setTextureArchiveKeyPart(1, _keyPart2);
    engine::setTextureArchiveKeyPart(2, _keyPart3);
    engine::setTextureArchiveKeyPart(3, _keyPart4);
}

}  // namespace orvgames
