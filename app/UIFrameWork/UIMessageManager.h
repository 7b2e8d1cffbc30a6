#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/UIFrameWork/UIMessage.h"

namespace UIFrameWork {

// An enumeration whose members have names: EnumName(member), found next to the enumeration, gives the
// text the enumeration forms of UIMessageManager stand for.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E member) {
    std::string(EnumName(member));
};

// A static message board: named events that handlers subscribe to, and named mailboxes of messages
// one window leaves for another. It lives for the run. The enumeration forms stand for the text of
// the member's name.
class UIMessageManager {
public:
    using Handler = std::function<void(const UIMessage&)>;

    // An event with one message argument; its listeners are called in the order they were added.
    class UIMessageEvent {
    public:
        // The token removes the listener again.
        int AddListener(Handler handler);
        void RemoveListener(int token);
        // Calls a copy of the listener list, so a listener may add or remove listeners.
        void Invoke(const UIMessage& message) const;

    private:
        std::vector<std::pair<int, Handler>> listeners;
        int lastToken = 0;
    };

    // Returns the token that removes the handler.
    static int RegisterMessageHandler(const std::string& eventName, Handler handler);
    static void RemoveMessageHandler(const std::string& eventName, int token);
    static void RemoveMessageEvent(const std::string& eventName);
    static void RemoveAllMessageEvent();
    static void FireMessageEvent(const std::string& messageName, const UIMessage& message);

    static void AddMessage(const std::string& messageName, UIMessage message);
    static void RemoveMessage(const std::string& messageName);
    // The first occurrence of that message.
    static void RemoveMessage(const std::string& messageName, const UIMessage& message);
    static void RemoveAllMessage();
    // The mailbox itself, not a copy; null and false when there is none.
    static bool GetMessage(const std::string& messageName, std::vector<UIMessage>*& messages);
    static bool ContainsMessage(const std::string& messageName);
    static int GetMessageCount(const std::string& messageName);

    template <NamedEnum E>
    static int RegisterMessageHandler(E eventName, Handler handler) {
        return RegisterMessageHandler(Text(eventName), std::move(handler));
    }
    template <NamedEnum E>
    static void RemoveMessageHandler(E eventName, int token) {
        RemoveMessageHandler(Text(eventName), token);
    }
    template <NamedEnum E>
    static void RemoveMessageEvent(E eventName) {
        RemoveMessageEvent(Text(eventName));
    }
    template <NamedEnum E>
    static void FireMessageEvent(E messageName, const UIMessage& message) {
        FireMessageEvent(Text(messageName), message);
    }
    template <NamedEnum E>
    static void AddMessage(E windowName, UIMessage message) {
        AddMessage(Text(windowName), std::move(message));
    }
    template <NamedEnum E>
    static void RemoveMessage(E windowName) {
        RemoveMessage(Text(windowName));
    }
    template <NamedEnum E>
    static void RemoveMessage(E windowName, const UIMessage& message) {
        RemoveMessage(Text(windowName), message);
    }
    template <NamedEnum E>
    static bool GetMessage(E windowName, std::vector<UIMessage>*& messages) {
        return GetMessage(Text(windowName), messages);
    }
    template <NamedEnum E>
    static bool ContainsMessage(E windowName) {
        return ContainsMessage(Text(windowName));
    }
    template <NamedEnum E>
    static int GetMessageCount(E messageName) {
        return GetMessageCount(Text(messageName));
    }

    static inline std::map<std::string, UIMessageEvent, std::less<>> UIMessageEventDic;
    static inline std::map<std::string, std::vector<UIMessage>, std::less<>> MessagesDic;

private:
    template <NamedEnum E>
    static std::string Text(E member) {
        return std::string(EnumName(member));
    }
};

}  // namespace UIFrameWork
