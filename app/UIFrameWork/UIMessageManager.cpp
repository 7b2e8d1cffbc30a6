/*
 * Keeps two independent maps keyed by name: one turns a fired event into immediate calls on its
 * handlers, the other stores messages until they are removed. Firing leaves nothing in a mailbox,
 * and adding a message calls no handler. The first registration or the first added message creates
 * the entry; lookups and removals of an unknown name create nothing.
 */
#include "app/UIFrameWork/UIMessageManager.h"

#include <algorithm>

namespace UIFrameWork {

// Tokens count from 1 within one event. Removing the event and registering again restarts the
// count, so a token must not be kept beyond its event.
int UIMessageManager::UIMessageEvent::AddListener(Handler handler) {
    listeners.emplace_back(++lastToken, std::move(handler));
    return lastToken;
}

void UIMessageManager::UIMessageEvent::RemoveListener(int token) {
    std::erase_if(listeners, [token](const auto& listener) { return listener.first == token; });
}

void UIMessageManager::UIMessageEvent::Invoke(const UIMessage& message) const {
    // A listener removed during the calls still gets this message; one added waits for the next.
    const auto called = listeners;
    for (const auto& listener : called)
        if (listener.second) listener.second(message);
}

int UIMessageManager::RegisterMessageHandler(const std::string& eventName, Handler handler) {
    return UIMessageEventDic[eventName].AddListener(std::move(handler));
}

void UIMessageManager::RemoveMessageHandler(const std::string& eventName, int token) {
    const auto found = UIMessageEventDic.find(eventName);
    if (found != UIMessageEventDic.end()) found->second.RemoveListener(token);
}

void UIMessageManager::RemoveMessageEvent(const std::string& eventName) { UIMessageEventDic.erase(eventName); }

void UIMessageManager::RemoveAllMessageEvent() { UIMessageEventDic.clear(); }

void UIMessageManager::FireMessageEvent(const std::string& messageName, const UIMessage& message) {
    const auto found = UIMessageEventDic.find(messageName);
    if (found == UIMessageEventDic.end()) return;
    // A copy: a handler may remove this very event.
    const UIMessageEvent event = found->second;
    event.Invoke(message);
}

void UIMessageManager::AddMessage(const std::string& messageName, UIMessage message) {
    MessagesDic[messageName].push_back(std::move(message));
}

void UIMessageManager::RemoveMessage(const std::string& messageName) { MessagesDic.erase(messageName); }

void UIMessageManager::RemoveMessage(const std::string& messageName, const UIMessage& message) {
    const auto found = MessagesDic.find(messageName);
    if (found == MessagesDic.end()) return;
    auto& messages = found->second;
    const auto first = std::find(messages.begin(), messages.end(), message);
    // The last removal leaves an empty mailbox behind: ContainsMessage still gives true while
    // GetMessageCount gives 0.
    if (first != messages.end()) messages.erase(first);
}

void UIMessageManager::RemoveAllMessage() { MessagesDic.clear(); }

// The pointer survives changes to other mailboxes, as map nodes do not move, but not the removal
// of this one.
bool UIMessageManager::GetMessage(const std::string& messageName, std::vector<UIMessage>*& messages) {
    const auto found = MessagesDic.find(messageName);
    messages = found == MessagesDic.end() ? nullptr : &found->second;
    return messages != nullptr;
}

bool UIMessageManager::ContainsMessage(const std::string& messageName) { return MessagesDic.contains(messageName); }

int UIMessageManager::GetMessageCount(const std::string& messageName) {
    const auto found = MessagesDic.find(messageName);
    return found == MessagesDic.end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace UIFrameWork
