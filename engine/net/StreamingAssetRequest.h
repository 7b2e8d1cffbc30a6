#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine::net {

// A GET of a streaming-asset file by its address, finished on a later frame: then the bytes, or an
// error text (a file outside StreamingAssets::Root, a missing or unreadable file, another scheme).
class StreamingAssetRequest final : public core::AsyncOperation {
public:
    static std::shared_ptr<StreamingAssetRequest> Get(std::string url);

    StreamingAssetRequest();
    ~StreamingAssetRequest() override;

    const std::string& url() const { return address; }
    // Empty on success.
    const std::string& error() const { return errorText; }
    const std::vector<std::uint8_t>& data() const { return bytes; }
    // Hands the bytes over; data() is empty afterwards.
    std::vector<std::uint8_t> TakeData() { return std::move(bytes); }
    // Lets go of the bytes early.
    void Dispose();

private:
    void Run();

    std::string address;
    std::string errorText;
    std::vector<std::uint8_t> bytes;
};

}  // namespace engine::net
