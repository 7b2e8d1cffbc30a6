#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace UIFrameWork {

// A named message with any content. Copies are the same message: a mailbox finds a message again by
// the identity it was made with, not by comparing contents.
class UIMessage {
public:
    UIMessage(std::string name, std::any content);

    const std::string& Name() const { return _name; }
    const std::any& Content() const { return _content; }

    bool operator==(const UIMessage& other) const { return identity == other.identity; }

private:
    std::string _name;
    std::any _content;
    std::uint64_t identity;
};

}  // namespace UIFrameWork
