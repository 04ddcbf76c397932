// The add-on channel's client.
#include "programs/addon/KyxClientCore.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/ipc/AddonPacket.h"
#include "platform/ipc/LittleEndian.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/SharedBlock.h"
#include "platform/ipc/SocketFolder.h"

namespace {

// Connects to a viewer's local socket, shares one memory block with it, and sends small request
// packets while names, arguments and answers travel in the block. Open chooses the socket and
// Connect sets up the connection, the block, its mapping and its handle, which Close drops again.
// The order is connect, Attach, Call. Attach and Call both write from the start of the same block,
// so one request has to end before the next is prepared.
constexpr int kConnectTimeoutMs = 1000;
constexpr const char* kTakesNothing =
    "runs but takes no connection now: it is at its connection limit, out of descriptors, "
    "stopped or busy";

}  // namespace

KyxClient::~KyxClient() {
    Close();
}

bool KyxClient::Open(const std::string& viewer, int32_t pid, std::string* problem) {
    // The name becomes part of a path: a program's name and nothing else.
    if (viewer.empty() || viewer.size() > 32 ||
        viewer.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        *problem = "\"" + viewer + "\" is no viewer";
        return false;
    }
    const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
    if (!folder) {
        *problem = folder.problem;
        return false;
    }
    // An id of 0 or less goes on to the search.
    if (pid > 0) {
        return Connect(folder.path + "/" + plat::AddonSocketName(viewer, pid), problem);
    }
    // The newest that answers: one that ended without removing its socket is passed over, one
    // that runs but takes no connection now is named if no other answers.
    int32_t busy = 0;
    for (const plat::FoundSocket& socket : plat::FindSockets(folder.path, viewer, ".kyx", -1)) {
        int error = 0;
        if (Connect(socket.path, problem, &error)) {
            return true;
        }
        // Keeps the first busy process found. The search still goes on, since a later socket may
        // connect.
        if (error == EAGAIN && busy == 0) {
            busy = socket.pid;
        }
    }
    *problem = busy != 0 ? viewer + " (process " + std::to_string(busy) + ") " + kTakesNothing
                         : "no " + viewer + " is running for this user";
    return false;
}

// Drops any earlier connection first, so one client can try socket after socket. view_ is set only
// once the mapping and fstat have both succeeded, which is why Attach and Call take a null view_
// to mean that there is no block.
bool KyxClient::Connect(const std::string& socketPath, std::string* problem, int* error) {
    Close();
    int why = 0;
    socket_ = plat::ConnectLocal(socketPath, kConnectTimeoutMs, &why);
    if (error != nullptr) {
        *error = why;
    }
    if (!socket_) {
        *problem = why == EAGAIN ? socketPath + " " + kTakesNothing : "cannot reach " + socketPath;
        return false;
    }
    block_ = plat::CreateSealedBlock("kyx-block", plat::kAddonBlockSize);
    void* view = block_ ? ::mmap(nullptr, plat::kAddonBlockSize, PROT_READ | PROT_WRITE,
                                 MAP_SHARED, block_.Get(), 0)
                        : MAP_FAILED;
    struct stat info = {};
    if (view == MAP_FAILED || ::fstat(block_.Get(), &info) != 0) {
        *problem = "cannot make the shared block";
        Close();
        return false;
    }
    view_ = static_cast<uint8_t*>(view);
    // The inode names the same memfd in both processes, whereas descriptor numbers differ between
    // them.
    handle_ = info.st_ino;
    return true;
}

int64_t KyxClient::Request(uint32_t operation, uint64_t handle, int descriptor) {
    closedUnanswered_ = false;
    if (!socket_) {
        return kNoAnswer;
    }
    const auto request = plat::EncodeAddonRequest(plat::AddonRequest{operation, handle});
    if (!plat::SendPacket(socket_.Get(), request, descriptor)) {
        closedUnanswered_ = true;
        return kNoAnswer;
    }
    for (;;) {
        if (!plat::WaitReadable(socket_.Get(), timeoutMs_)) {
            return kNoAnswer;
        }
        // One byte longer than an answer, so that an overlong packet cannot pass for one of the
        // right size.
        uint8_t answer[plat::kAddonAnswerSize + 1];
        plat::ReceivedPacket packet;
        const plat::Received received = plat::ReceivePacket(socket_.Get(), answer, &packet);
        if (received == plat::Received::Nothing) {
            continue;
        }
        // A cut packet is no answer either, but only a real close sets the flag.
        if (received == plat::Received::Closed || packet.truncated) {
            closedUnanswered_ = received == plat::Received::Closed;
            return kNoAnswer;
        }
        return plat::DecodeAddonAnswer(std::span<const uint8_t>(answer, packet.size))
            .value_or(kNoAnswer);
    }
}

int64_t KyxClient::Attach(const char* endpoint) {
    if (view_ == nullptr) {
        return kNoAnswer;
    }
    std::memset(view_, 0, 100);
    // At most 99 characters are copied into the 100 zeroed bytes, so the name always ends in a
    // zero. The first Call writes over it.
    std::strncpy(reinterpret_cast<char*>(view_), endpoint, 99);
    return Request(plat::kAddonAttach, handle_, block_.Get());
}

int64_t KyxClient::Detach() {
    return Request(plat::kAddonDetach, handle_);
}

// The request is the name's length with its zero, the name, the arguments' size and the arguments.
// For KYX_TGetNetById the length is 16: the name starts at offset 4, the size at 20, the arguments
// at 24. The viewer's answer is read from offset 0 of the same block, so the request is gone by
// then. The answer must not be the block passed as arguments, because it is emptied first.
int64_t KyxClient::Call(const char* function, const ParameterBlock& arguments,
                        ParameterBlock* answer) {
    answer->Clear();
    if (view_ == nullptr) {
        return kNoAnswer;
    }
    const size_t nameField = std::strlen(function) + 1;
    const int64_t argumentSize = arguments.SerializedSize();
    if (static_cast<int64_t>(nameField) + 8 + argumentSize >
        static_cast<int64_t>(plat::kAddonBlockSize)) {
        return kNoAnswer;
    }
    plat::PutLittle<int32_t>(view_, static_cast<int32_t>(nameField));
    std::memcpy(view_ + 4, function, nameField);
    plat::PutLittle<int32_t>(view_ + 4 + nameField, static_cast<int32_t>(argumentSize));
    arguments.Serialize(view_ + 8 + nameField, argumentSize);
    const int64_t status = Request(plat::kAddonCall, handle_);
    if (status == kDone) {
        const int32_t size = plat::GetLittle<int32_t>(view_);
        // The size comes from shared memory and is checked before use; 4 bytes of the block are
        // taken by the size itself. If it does not fit or parse, the answer is left empty while
        // the status stays -1.
        if (size < 0 || size > static_cast<int32_t>(plat::kAddonBlockSize) - 4 ||
            !answer->Parse(view_ + 4, size)) {
            answer->Clear();
        }
    }
    return status;
}

// May be called repeatedly or on a client that never connected. It sends no detach, and the
// timeout stays as set.
void KyxClient::Close() {
    if (view_ != nullptr) {
        ::munmap(view_, plat::kAddonBlockSize);
        view_ = nullptr;
    }
    block_.Reset();
    socket_.Reset();
    handle_ = 0;
}
