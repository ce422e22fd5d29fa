#include "engine/render/AssetFailures.h"

namespace engine::assetfailures {

namespace {

Listener& listener()
{
    static Listener installed;
    return installed;
}

}  // namespace

void setListener(Listener newListener)
{
    listener() = std::move(newListener);
}

void report(const std::string& what, const std::string& file)
{
    // A copy: the listener may install another one.
    if (const Listener current = listener()) {
        current(what, file);
    }
}

}  // namespace engine::assetfailures
