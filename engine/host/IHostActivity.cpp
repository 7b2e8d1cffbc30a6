/*
 * Guards the way from the game to a host: Call finds the method's signature, checks the arguments,
 * runs the derived class's Handle and checks the kind of its answer, logging whatever goes wrong.
 */
#include "engine/host/IHostActivity.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/host/HostContract.h"

namespace engine::host {

IHostActivity::~IHostActivity() = default;

HostValue IHostActivity::Call(std::string_view method, const std::vector<HostValue>& arguments) {
    const HostSignature* call = HostContract::Find(method);
    if (!call) {
        core::Log::Error("Host call " + std::string(method) +
                         ": the host contract has no such method; nothing was sent");
        // Without a signature there is no result kind to take a neutral value from, so the answer
        // is None.
        return HostValue();
    }
    // Made up front because refused arguments, a wrong answer and an exception all end in it.
    const HostValue neutral = HostValue::Neutral(call->result);
    if (!call->Accepts(arguments)) {
        core::Log::Error("Host call " + std::string(method) + ": takes " + call->Describe() + ", was given " +
                         HostSignature::DescribeKinds(arguments) + "; nothing was sent");
        return neutral;
    }
    try {
        HostValue answer = Handle(*call, arguments);
        // Kinds must be equal: an Int32 answer to an Int64 method is logged and replaced by 0L.
        if (answer.kind() == call->result) return answer;
        core::Log::Error("Host call " + std::string(method) + ": the host answered " +
                         std::string(HostValue::KindName(answer.kind())) + " instead of " +
                         std::string(HostValue::KindName(call->result)));
    } catch (const std::exception& error) {
        core::Log::Error("Host call " + std::string(method) + ": the host failed: " + error.what());
    } catch (...) {
        // Catches thrown objects not derived from std::exception, which have no message to log.
        core::Log::Error("Host call " + std::string(method) + ": the host failed");
    }
    return neutral;
}

}  // namespace engine::host
