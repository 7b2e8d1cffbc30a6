#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/host/HostSignature.h"
#include "engine/host/HostValue.h"

namespace engine::host {

// The host activity the game is embedded in, called by method name with typed arguments. It answers
// at once; whatever it has to say later it posts as a callback to a HostCallbackQueue, never calling
// back into the game inside the call. It is an engine Object, so the bridge holds it by Ref and sees
// when it is gone.
class IHostActivity : public core::Object {
public:
    ~IHostActivity() override;

    // Checks the call against the host contract first: a method the contract lacks, or arguments
    // of other kinds, are logged as an error naming the method and nothing reaches the host. The
    // answer is of the contract's result kind (its neutral value when the call is refused, the host
    // answers another kind, or the host throws). Never throws.
    HostValue Call(std::string_view method, const std::vector<HostValue>& arguments = {});

protected:
    IHostActivity() = default;

    // Only calls that match their signature arrive here.
    virtual HostValue Handle(const HostSignature& call, const std::vector<HostValue>& arguments) = 0;
};

}  // namespace engine::host
