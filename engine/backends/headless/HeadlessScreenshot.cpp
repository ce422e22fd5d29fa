/*
 * Draws a single frame of the host into a memory canvas by lending the host a temporary renderer,
 * then saves the canvas as PNG.
 */
#include "engine/backends/headless/HeadlessScreenshot.h"

#include <memory>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/director/View.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {

bool stepAndSaveScreenshot(HeadlessHost& host, const std::string& path)
{
    const Size frame = host.getView()->getFrameSize();
    std::unique_ptr<SoftwareCanvas> canvas =
        SoftwareCanvas::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!canvas) {
        return false;
    }
    SceneDrawer drawer(canvas->getRenderer());
    drawer.fitToView(*host.getView());
    host.setRenderer(&drawer);
    host.step();
    // The drawer is a local object, so the host must let go of it before this function returns.
    host.setRenderer(nullptr);
    return canvas->savePng(path);
}

}  // namespace engine
