// The C interface of libKyxClient over the client of the add-on channel.
#include "programs/addon/KyxClient.h"

#include <memory>
#include <string>

#include "programs/addon/KyxClientCore.h"

// Wraps the C++ channel client in an opaque handle with plain C functions. kyx_open connects and
// attaches, kyx_call packs the caller's parameters into a block and has the stored answer
// replaced, and the answer functions read that stored block. Failures come back as NULL, 0 or -1,
// and kyx_open alone leaves a text, kept per thread.
struct kyx_client {
    KyxClient channel;
    ParameterBlock answer;
};

namespace {

constexpr int32_t kResultParameter = 53;

thread_local std::string lastError;

}  // namespace

extern "C" {

kyx_client* kyx_open(const char* viewer, int32_t pid) {
    auto client = std::make_unique<kyx_client>();
    std::string problem;
    if (!client->channel.Open(viewer != nullptr ? viewer : "brasca", pid, &problem)) {
        lastError = problem;
        return nullptr;
    }
    const int64_t status = client->channel.Attach();
    if (status != KyxClient::kDone) {
        lastError = "the viewer refused the attach (" + std::to_string(status) + ")";
        return nullptr;
    }
    lastError.clear();
    // Until here the unique_ptr owns the client, so the failed returns above destroy it and close
    // its connection. From here on the caller owns it.
    return client.release();
}

int64_t kyx_call(kyx_client* client, const char* function, const kyx_param* params,
                 int32_t count) {
    if (client == nullptr || function == nullptr || count < 0 ||
        (count > 0 && params == nullptr)) {
        return KyxClient::kNoAnswer;
    }
    ParameterBlock arguments;
    for (int32_t i = 0; i < count; ++i) {
        // Null data is allowed with size 0. A negative size, or null data with a size, refuses the
        // whole call before anything is sent.
        if (params[i].size < 0 || (params[i].size > 0 && params[i].data == nullptr) ||
            !arguments.Add(params[i].id, params[i].data, params[i].size)) {
            return KyxClient::kNoAnswer;
        }
    }
    return client->channel.Call(function, arguments, &client->answer);
}

int32_t kyx_answer_count(const kyx_client* client) {
    return client != nullptr ? client->answer.Count() : 0;
}

int kyx_answer_param(const kyx_client* client, int32_t position, kyx_param* param) {
    if (client == nullptr || param == nullptr || position < 0 ||
        position >= client->answer.Count()) {
        return 0;
    }
    const std::span<const uint8_t> data = client->answer.DataAt(position);
    param->id = client->answer.IdAt(position);
    param->size = static_cast<int32_t>(data.size());
    param->data = data.data();
    return 1;
}

int32_t kyx_result(const kyx_client* client) {
    int32_t result = -1;
    // The value is read only when it has exactly the 4 bytes of an int32, so a missing or
    // odd-sized parameter gives -1.
    if (client == nullptr ||
        client->answer.SizeOf(kResultParameter) != static_cast<int32_t>(sizeof result)) {
        return -1;
    }
    client->answer.GetById(kResultParameter, &result, sizeof result);
    return result;
}

void kyx_close(kyx_client* client) {
    if (client != nullptr) {
        // Comes before the delete because the destructor closes the connection without sending a
        // detach.
        client->channel.Detach();
        delete client;
    }
}

const char* kyx_error(void) {
    return lastError.c_str();
}

}  // extern "C"
