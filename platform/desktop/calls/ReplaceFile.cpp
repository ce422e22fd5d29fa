/*
 * Replaces a file in two steps, write then rename, through a temporary sibling.
 */
#include "platform/desktop/calls/ReplaceFile.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace glintrail::desktop {

bool replaceFile(const std::string& path, const std::string& text)
{
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string temporary = path + ".tmp";
    if (files.writeStringToFile(text, temporary) && files.renameFile(temporary, path)) {
        return true;
    }
    // Reached when either the write or the rename failed, so no half-written temporary is left
    // behind.
    files.removeFile(temporary);
    engine::logError("desktop: cannot write %s", path.c_str());
    return false;
}

}  // namespace glintrail::desktop
