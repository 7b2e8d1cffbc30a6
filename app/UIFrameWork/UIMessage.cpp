/*
 * Numbers each newly constructed message from one counter, starting at 1; copies keep their
 * number.
 */
#include "app/UIFrameWork/UIMessage.h"

#include <utility>

namespace UIFrameWork {

namespace {

std::uint64_t lastIdentity = 0;

}  // namespace

UIMessage::UIMessage(std::string name, std::any content)
    : _name(std::move(name)), _content(std::move(content)), identity(++lastIdentity) {}

}  // namespace UIFrameWork
