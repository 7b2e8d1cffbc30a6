/*
 * Reads a whole file into memory behind an asynchronous interface. Get registers a frame system
 * that removes itself and then calls Run; no thread is started here. Run completes the request on
 * failure too, so callers must look at error() once it is done.
 */
#include "engine/net/StreamingAssetRequest.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/net/StreamingAssets.h"

namespace engine::net {

StreamingAssetRequest::StreamingAssetRequest() = default;
StreamingAssetRequest::~StreamingAssetRequest() = default;

std::shared_ptr<StreamingAssetRequest> StreamingAssetRequest::Get(std::string url) {
    auto request = std::make_shared<StreamingAssetRequest>();
    request->address = std::move(url);
    core::Application* application = core::Application::Current();
    if (application == nullptr) {
        // Without an application there is no frame to wait for, so the read is over before Get
        // returns.
        request->Run();
        return request;
    }
    // The read happens at the start of the next frame, as a download would finish later.
    auto id = std::make_shared<int>(0);
    *id = application->AddFrameSystem(core::FrameStage::Input, [request, id] {
        if (request->isDone()) return;
        // The id is known only after this lambda has been made and registered, hence the shared
        // int it is read from.
        if (core::Application* running = core::Application::Current()) running->RemoveFrameSystem(*id);
        request->Run();
    });
    return request;
}

void StreamingAssetRequest::Run() {
    std::string why;
    if (auto file = StreamingAssets::Resolve(address, why)) {
        std::error_code error;
        // A folder ends up here too. The error-code overload reports a failed lookup as false
        // instead of throwing.
        if (!std::filesystem::is_regular_file(*file, error)) {
            errorText = "no such file " + file->string();
        } else {
            std::ifstream in(*file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad()) {
                bytes.clear();
                errorText = "cannot read " + file->string();
            }
        }
    } else {
        errorText = why;
    }
    SetProgress(1);
    Complete();
}

void StreamingAssetRequest::Dispose() {
    // clear() alone would keep the capacity.
    bytes.clear();
    bytes.shrink_to_fit();
}

}  // namespace engine::net
