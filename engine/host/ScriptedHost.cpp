/*
 * Plays the host from a script. A call that passes the contract check reaches Handle, which
 * journals it, sets off the replies registered for the method, and then picks an answer: a
 * one-time answer first, then the sticky one, then the neutral value. Replies either go straight
 * to the callback queue or wait in the scheduled list until Advance finds them due. Frame numbers
 * and unscaled time come from core::Time, so delayed replies move only when that clock does and
 * Advance is called.
 */
#include "engine/host/ScriptedHost.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Time.h"

namespace engine::host {

namespace {

// No text becomes a null function, which Handle tests before calling. Otherwise the lambda returns
// a copy each time, so one reply can serve many calls.
ScriptedHost::ReplyText FixedText(std::optional<std::string> text) {
    if (!text) return nullptr;
    return [text = std::move(*text)](const std::vector<HostValue>&) -> std::optional<std::string> { return text; };
}

// Timed replies are compared a hair early, so a reply due at 2 s is not a frame late when the
// frames' sum lands a rounding step short of it.
constexpr double timeSlack = 1e-9;

}  // namespace

ScriptedHost::Reply ScriptedHost::Reply::DuringCall(std::string callback, std::optional<std::string> text) {
    return {std::move(callback), FixedText(std::move(text)), When::DuringCall, 0};
}

ScriptedHost::Reply ScriptedHost::Reply::AfterFrames(int frames, std::string callback,
                                                     std::optional<std::string> text) {
    // The frame count is stored as a double so both delays share one field; a double holds every
    // int exactly.
    return {std::move(callback), FixedText(std::move(text)), When::AfterFrames, static_cast<double>(frames)};
}

ScriptedHost::Reply ScriptedHost::Reply::AfterSeconds(double seconds, std::string callback,
                                                      std::optional<std::string> text) {
    return {std::move(callback), FixedText(std::move(text)), When::AfterSeconds, seconds};
}

// Replaces any text given earlier. It works on an rvalue, so it chains directly onto the factories
// above.
ScriptedHost::Reply ScriptedHost::Reply::WithText(ReplyText make) && {
    text = std::move(make);
    return std::move(*this);
}

ScriptedHost::ScriptedHost(HostCallbackQueue& queue) : callbacks(queue) {}

ScriptedHost::~ScriptedHost() = default;

// Returns copies, so the result outlives a later ClearJournal or further calls.
std::vector<ScriptedHost::JournalEntry> ScriptedHost::CallsTo(std::string_view method) const {
    std::vector<JournalEntry> found;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(found),
                 [method](const JournalEntry& call) { return call.method == method; });
    return found;
}

void ScriptedHost::Answer(std::string method, HostValue answer) {
    sticky.insert_or_assign(std::move(method), std::move(answer));
}

void ScriptedHost::AnswerOnce(std::string method, HostValue answer) {
    once[std::move(method)].push_back(std::move(answer));
}

void ScriptedHost::OnCall(std::string method, Reply reply) { replies[std::move(method)].push_back(std::move(reply)); }

void ScriptedHost::Send(std::string method, std::optional<std::string> text) {
    callbacks.Post(std::move(method), std::move(text));
}

void ScriptedHost::Advance() {
    const int frame = core::Time::frameCount();
    const double now = core::Time::unscaledTimeAsDouble();
    std::vector<Scheduled> waiting;
    for (Scheduled& reply : scheduled) {
        // Frames compare exactly; only seconds get the slack. A reply due at 2 s goes out at
        // 1.9999999995, since that is past 1.999999999.
        const bool due = reply.when == Reply::When::AfterFrames ? frame >= reply.due : now >= reply.due - timeSlack;
        if (due) callbacks.Post(std::move(reply.callback), std::move(reply.text));
        else waiting.push_back(std::move(reply));
    }
    // What is not yet due is kept in its old order, so replies falling due in the same Advance are
    // posted in the order they were scheduled.
    scheduled.swap(waiting);
}

HostValue ScriptedHost::Handle(const HostSignature& call, const std::vector<HostValue>& arguments) {
    const std::string method(call.method);
    // Calls refused by IHostActivity::Call never get here, so the journal lacks them.
    journal.push_back({method, arguments, core::Time::frameCount(), core::Time::unscaledTimeAsDouble()});

    if (const auto found = replies.find(method); found != replies.end()) {
        for (const Reply& reply : found->second) {
            // The text is made now even for a delayed reply, because only the callback name, text
            // and due point are kept, not the arguments.
            std::optional<std::string> text = reply.text ? reply.text(arguments) : std::nullopt;
            switch (reply.when) {
                case Reply::When::DuringCall:
                    callbacks.Post(reply.callback, std::move(text));
                    break;
                case Reply::When::AfterFrames:
                    scheduled.push_back({reply.callback, std::move(text), reply.when,
                                         core::Time::frameCount() + reply.after});
                    break;
                case Reply::When::AfterSeconds:
                    scheduled.push_back({reply.callback, std::move(text), reply.when,
                                         core::Time::unscaledTimeAsDouble() + reply.after});
                    break;
            }
        }
    }

    // A used-up queue stays in the map, so finding the method is not enough: front() on an empty
    // deque is undefined.
    if (const auto queued = once.find(method); queued != once.end() && !queued->second.empty()) {
        HostValue answer = std::move(queued->second.front());
        queued->second.pop_front();
        return answer;
    }
    if (const auto found = sticky.find(method); found != sticky.end()) return found->second;
    // Gives an unscripted method an answer of the right kind, which Call then accepts.
    return HostValue::Neutral(call.result);
}

}  // namespace engine::host
