#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostCallbackQueue.h"
#include "engine/host/IHostActivity.h"

namespace engine::host {

// A host for tests: it writes every call into a journal, answers from canned answers, and posts the
// callbacks a test scripts, either during the call or on a chosen later frame or time. It does
// nothing on its own; its owner calls Advance once a frame, before the queue drains.
class ScriptedHost final : public IHostActivity {
public:
    struct JournalEntry {
        std::string method;
        std::vector<HostValue> arguments;
        int frame = 0;      // Time::frameCount() at the call
        double time = 0;    // unscaled time at the call
    };

    // The text of a reply, made from the arguments of the call that set it off; none for no text.
    using ReplyText = std::function<std::optional<std::string>(const std::vector<HostValue>& arguments)>;

    // A callback a call sets off: posted during the call (it arrives with the next drain), or once
    // `after` frames or unscaled seconds have passed since the call.
    struct Reply {
        enum class When { DuringCall, AfterFrames, AfterSeconds };

        std::string callback;
        ReplyText text;  // null: no text
        When when = When::DuringCall;
        double after = 0;

        static Reply DuringCall(std::string callback, std::optional<std::string> text = std::nullopt);
        static Reply AfterFrames(int frames, std::string callback, std::optional<std::string> text = std::nullopt);
        static Reply AfterSeconds(double seconds, std::string callback,
                                  std::optional<std::string> text = std::nullopt);
        // The same reply with its text made from the call's arguments.
        Reply WithText(ReplyText make) &&;
    };

    // The queue outlives the host.
    explicit ScriptedHost(HostCallbackQueue& callbacks);
    ~ScriptedHost() override;

    const std::vector<JournalEntry>& Journal() const { return journal; }
    std::vector<JournalEntry> CallsTo(std::string_view method) const;
    std::size_t CountOf(std::string_view method) const { return CallsTo(method).size(); }
    void ClearJournal() { journal.clear(); }

    // The answer to every later call of the method.
    void Answer(std::string method, HostValue answer);
    // An answer used once, before the sticky one; several are used in the order given.
    void AnswerOnce(std::string method, HostValue answer);
    // Set off by every later call of the method, after the replies added before it.
    void OnCall(std::string method, Reply reply);

    // A callback as if the host had sent it now; it arrives with the next drain.
    void Send(std::string method, std::optional<std::string> text = std::nullopt);

    // Posts the replies that are due by this frame and time.
    void Advance();

protected:
    HostValue Handle(const HostSignature& call, const std::vector<HostValue>& arguments) override;

private:
    struct Scheduled {
        std::string callback;
        std::optional<std::string> text;
        Reply::When when;
        double due;  // frame number or unscaled time
    };

    HostCallbackQueue& callbacks;
    std::vector<JournalEntry> journal;
    std::map<std::string, HostValue, std::less<>> sticky;
    std::map<std::string, std::deque<HostValue>, std::less<>> once;
    std::map<std::string, std::vector<Reply>, std::less<>> replies;
    std::vector<Scheduled> scheduled;
};

}  // namespace engine::host
