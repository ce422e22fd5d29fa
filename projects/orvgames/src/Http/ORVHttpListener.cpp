/*
 * The selector passes through create into init by move, and an event likewise takes over its
 * listener's reference and the body without copying them.
 */
#include "Http/ORVHttpListener.h"

#include <utility>

namespace orvgames {

ORVHttpListener* ORVHttpListener::create(Selector selector)
{
    return engine::createWithInit<ORVHttpListener>(std::move(selector));
}

bool ORVHttpListener::init(Selector newSelector)
{
    selector = std::move(newSelector);
    return true;
}

ORVHttpEvent::ORVHttpEvent(engine::RefPtr<ORVHttpListener> listener, ORVHttpEventCode code, std::string data)
    : _listener(std::move(listener)), _code(code), _data(std::move(data))
{}

}  // namespace orvgames
