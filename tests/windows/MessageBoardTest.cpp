/*
 * Checks the message board, which holds two separate things under string names: mailboxes that
 * store messages until they are removed, and events whose handlers run when fired. An enumeration
 * member can be used in place of a name and leads to the same entry. The board is static and
 * shared by the whole process, so the fixture empties both parts after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/UIFrameWork/UIMessageManager.h"

namespace windows_test {

enum class Mailbox { RateUsWindow, SuccessWindow };

// Lies in the enumeration's own namespace, where argument-dependent lookup finds it. Any value but
// RateUsWindow gives "SuccessWindow", so a new member needs a branch of its own.
std::string_view EnumName(Mailbox member) { return member == Mailbox::RateUsWindow ? "RateUsWindow" : "SuccessWindow"; }

namespace {

using UIFrameWork::UIMessage;
using UIFrameWork::UIMessageManager;

class MessageBoardTest : public ::testing::Test {
protected:
    // Done in the destructor so that it also runs after a failed assertion has left the test
    // early.
    ~MessageBoardTest() override {
        UIMessageManager::RemoveAllMessage();
        UIMessageManager::RemoveAllMessageEvent();
    }
};

TEST_F(MessageBoardTest, MailboxKeepsMessagesInOrderAndRemovesTheOneGiven) {
    const UIMessage first("a", 1);
    const UIMessage second("a", 1);
    UIMessageManager::AddMessage("box", first);
    UIMessageManager::AddMessage("box", second);
    UIMessageManager::AddMessage("box", first);
    // One entry goes, not every match: first, second, first becomes second, first.
    UIMessageManager::RemoveMessage("box", first);
    std::vector<UIMessage>* messages = nullptr;
    ASSERT_TRUE(UIMessageManager::GetMessage("box", messages));
    ASSERT_EQ(messages->size(), 2u);
    EXPECT_EQ((*messages)[0], second);
    EXPECT_EQ((*messages)[1], first);
    // The live list, not a copy.
    messages->clear();
    EXPECT_EQ(UIMessageManager::GetMessageCount("box"), 0);
    // An emptied mailbox still exists; it disappears when it is removed by name.
    EXPECT_TRUE(UIMessageManager::ContainsMessage("box"));
    UIMessageManager::RemoveMessage("box");
    EXPECT_FALSE(UIMessageManager::ContainsMessage("box"));
}

TEST_F(MessageBoardTest, MissingMailboxIsEmpty) {
    std::vector<UIMessage>* messages = nullptr;
    EXPECT_FALSE(UIMessageManager::GetMessage("none", messages));
    // A failed look-up gives no list, so the result must be checked before the pointer is used.
    EXPECT_EQ(messages, nullptr);
    EXPECT_EQ(UIMessageManager::GetMessageCount("none"), 0);
    UIMessageManager::RemoveMessage("none", UIMessage("x", {}));
    // Removing from a missing mailbox does not create it.
    EXPECT_FALSE(UIMessageManager::ContainsMessage("none"));
}

TEST_F(MessageBoardTest, EnumerationFormsStandForTheMemberName) {
    UIMessageManager::AddMessage(Mailbox::RateUsWindow, UIMessage("rate", 5));
    // Stored by member, read by plain string: both reach one mailbox.
    EXPECT_EQ(UIMessageManager::GetMessageCount("RateUsWindow"), 1);
    EXPECT_TRUE(UIMessageManager::ContainsMessage(Mailbox::RateUsWindow));
    EXPECT_FALSE(UIMessageManager::ContainsMessage(Mailbox::SuccessWindow));
    std::vector<UIMessage> seen;
    UIMessageManager::RegisterMessageHandler(Mailbox::SuccessWindow,
                                             [&seen](const UIMessage& m) { seen.push_back(m); });
    UIMessageManager::FireMessageEvent("SuccessWindow", UIMessage("won", 3));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Name(), "won");
}

TEST_F(MessageBoardTest, HandlersRunInOrderAndMayRemoveThemselvesWhileFired) {
    std::vector<std::string> calls;
    int selfRemoving = 0;
    // The id is known only after registration returns, so the handler captures the variable by
    // reference and reads it when fired.
    selfRemoving = UIMessageManager::RegisterMessageHandler("tap", [&](const UIMessage&) {
        calls.push_back("first");
        UIMessageManager::RemoveMessageHandler("tap", selfRemoving);
    });
    UIMessageManager::RegisterMessageHandler("tap", [&](const UIMessage&) { calls.push_back("second"); });
    UIMessageManager::FireMessageEvent("tap", UIMessage("tap", {}));
    UIMessageManager::FireMessageEvent("tap", UIMessage("tap", {}));
    // First fire: "first" removes itself and "second" still gets its turn. Second fire: only
    // "second".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    UIMessageManager::RemoveMessageEvent("tap");
    UIMessageManager::FireMessageEvent("tap", UIMessage("tap", {}));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(MessageBoardTest, HandlerMayRemoveItsWholeEventWhileFired) {
    int calls = 0;
    UIMessageManager::RegisterMessageHandler("end", [&calls](const UIMessage&) {
        ++calls;
        UIMessageManager::RemoveAllMessageEvent();
    });
    UIMessageManager::RegisterMessageHandler("end", [&calls](const UIMessage&) { ++calls; });
    UIMessageManager::FireMessageEvent("end", UIMessage("end", {}));
    // The handlers of a fire in progress all run, even when the first one has removed the event.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace windows_test
