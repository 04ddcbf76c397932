// The add-on channel under test in one process: a topic of the common kind, the registry's
// channel on a socket in a private folder served by a poll set, and a client of our own that
// writes its blocks and packets by hand, so that it can also write what no good client would.
#pragma once

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cmn/addon/CmnKyxTopicObj.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/MmfChannel.h"
#include "cmn/addon/MmfMgr.h"
#include "platform/ipc/AddonPacket.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/SharedBlock.h"

namespace test {

// The common topic with the viewer's share left empty; its walks are open to the tests.
class TestKyxTopic : public CmnKyxTopicObj {
public:
    // The same text that RawClient::MakeBlock writes by default, so a block made without a name of
    // its own carries this topic's name.
    TestKyxTopic() { SetName("MORVEL_KYX"); }
    void Cancel() override {
        SetCancelled(true);
        ResetSession();
    }
    int32_t GetLayerByName(const char*, Layer**) const override { return Kyx::kNotSupported; }
    DrawObj* FindObjectById(int32_t, int32_t) const override { return nullptr; }
    int32_t GetItemRecord(DrawObj*, std::vector<uint8_t>*) override { return Kyx::kNotFound; }
    // The count becomes 1 however often this runs, and CloseDesign leaves it there; a test that
    // needs another count sets it through SetOpenDesignCount.
    KYX_OPERATION(OpenDesign) override {
        SetOpenDesignCount(1);
        return Kyx::kDone;
    }
    KYX_OPERATION(CloseDesign) override { return Kyx::kDone; }
    KYX_OPERATION(GetFirstPrintJob) override { return Kyx::kNotSupported; }
    KYX_OPERATION(GetNextPrintJob) override { return Kyx::kNotSupported; }
    KYX_OPERATION(OutputPrintJobByName) override { return Kyx::kNotSupported; }
    KYX_OPERATION(OutputSelectedPrintJobs) override { return Kyx::kNotSupported; }
    KYX_OPERATION(SelectPrintJob) override { return Kyx::kNotSupported; }
    KYX_OPERATION(DeselectPrintJob) override { return Kyx::kNotSupported; }
    KYX_OPERATION(SelectAllPrintJobs) override { return Kyx::kNotSupported; }
    KYX_OPERATION(ModifyPrintJob) override { return Kyx::kNotSupported; }
    KYX_OPERATION(GetFirstComponent) override { return Kyx::kNotSupported; }
    KYX_OPERATION(GetNextComponent) override { return Kyx::kNotSupported; }
    KYX_OPERATION(GetCompByRefDes) override { return Kyx::kNotSupported; }
    KYX_OPERATION(GetFirstCompAttribute) override { return Kyx::kNotSupported; }

    using CmnKyxTopicObj::classToClassAttributes_;
    using CmnKyxTopicObj::classToClassRules_;
    using CmnKyxTopicObj::componentAttributes_;
    using CmnKyxTopicObj::designAttributes_;
    using CmnKyxTopicObj::grids_;
    using CmnKyxTopicObj::layerItems_;
    using CmnKyxTopicObj::layers_;
    using CmnKyxTopicObj::netAttributes_;
    using CmnKyxTopicObj::netClassAttributes_;
    using CmnKyxTopicObj::netClasses_;
    using CmnKyxTopicObj::netItems_;
    using CmnKyxTopicObj::netNodes_;
    using CmnKyxTopicObj::nets_;
    using CmnKyxTopicObj::selectedItems_;
    using KyxTopicObj::SetOpenDesignCount;
};

inline void Put32(std::vector<uint8_t>& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i) {
        // Low byte first: 258 becomes 02 01 00 00. The unsigned cast keeps the sign bit from
        // spreading in the shift, so -1 gives four FF bytes.
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
}

inline int32_t Get32(const uint8_t* at) {
    int32_t value = 0;
    // Copied rather than read through an int pointer, because fields that follow a name or data of
    // odd length are not aligned.
    std::memcpy(&value, at, 4);
    return value;
}

// A wire block of parameters.
inline std::vector<uint8_t> Arguments(const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& params) {
    // Count first, then id, size and data for each parameter, with no padding. One parameter with
    // id 9 and a four-byte value takes 4 + 4 + 4 + 4 = 16 bytes.
    std::vector<uint8_t> bytes;
    Put32(bytes, static_cast<int32_t>(params.size()));
    for (const auto& [id, data] : params) {
        Put32(bytes, id);
        Put32(bytes, static_cast<int32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

inline std::vector<uint8_t> Int32Bytes(int32_t value) {
    std::vector<uint8_t> bytes;
    Put32(bytes, value);
    return bytes;
}

// A client that the test drives step by step; each request is served by the poll set before
// its answer is read.
class RawClient {
public:
    bool Connect(const std::string& path) {
        socket_ = plat::ConnectLocal(path, 1000);
        return socket_.Valid();
    }
    // A block of the size, sealed against shrinking or not, with the name at its start.
    void MakeBlock(size_t size, bool sealed, const char* name = "MORVEL_KYX") {
        // Must come before size_ changes, since the old mapping is released with its old size.
        Unmap();
        block_ = sealed ? plat::CreateSealedBlock("test", size)
                        : plat::UniqueFd(::memfd_create("test", MFD_CLOEXEC));
        // A new memfd is empty, and touching mapped pages beyond its end raises SIGBUS, so it gets
        // its length before the name is written.
        if (!sealed) {
            ::ftruncate(block_.Get(), static_cast<off_t>(size));
        }
        size_ = size;
        // Shared, so that what is written here reaches the other holder of the descriptor and its
        // answer shows up in the same view.
        view_ = static_cast<uint8_t*>(
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, block_.Get(), 0));
        std::strcpy(reinterpret_cast<char*>(view_), name);
        struct stat info = {};
        ::fstat(block_.Get(), &info);
        // The inode number is the same through every descriptor of the block, so it can name the
        // block after the descriptor has been passed on.
        handle_ = info.st_ino;
    }
    ~RawClient() { Unmap(); }
    // Writes at offset 0, as WriteCall does, so whichever runs later replaces the start of what
    // the other wrote.
    void WriteName(const char* name) { std::strcpy(reinterpret_cast<char*>(view_), name); }

    // Sends the packet (and descriptor) and serves the channel until the answer is there.
    int64_t Send(plat::PollSet& server, std::span<const uint8_t> packet, int descriptor = -1) {
        // A return of 0 can mean a failed send, no packet received or an answer that does not
        // decode, as well as an answer of 0.
        if (!plat::SendPacket(socket_.Get(), packet, descriptor)) {
            return 0;
        }
        // Client and server share this thread, so waiting on the socket alone would block the
        // serving. The wait of 0 only looks, and the 200 rounds keep a missing answer from looping
        // forever.
        for (int round = 0; round < 200 && !plat::WaitReadable(socket_.Get(), 0); ++round) {
            server.PollOnce(10);
        }
        uint8_t answer[16];
        plat::ReceivedPacket received;
        if (plat::ReceivePacket(socket_.Get(), answer, &received) != plat::Received::Packet) {
            return 0;
        }
        // Cut to the received size, so that a short packet is decoded as it came and not with the
        // unused rest of the buffer.
        return plat::DecodeAddonAnswer(std::span<const uint8_t>(answer, received.size)).value_or(0);
    }
    // The handle is an argument, not taken from handle_, so a test can name a block other than its
    // own.
    int64_t Request(plat::PollSet& server, uint32_t operation, uint64_t handle, int descriptor = -1) {
        const auto packet = plat::EncodeAddonRequest(plat::AddonRequest{operation, handle});
        return Send(server, packet, descriptor);
    }
    // Passes the descriptor along with the handle, while Call sends the handle alone. MakeBlock
    // has to come first, as it sets both.
    int64_t Attach(plat::PollSet& server) {
        return Request(server, plat::kAddonAttach, handle_, block_.Get());
    }
    // Writes N, the name, S and the arguments, then calls.
    int64_t Call(plat::PollSet& server, const std::string& function,
                 const std::vector<uint8_t>& arguments) {
        // The name's length includes its terminating null: "OpenDesign" gives 11, which puts the
        // argument size at offset 15 and the arguments at 19.
        WriteCall(static_cast<int32_t>(function.size() + 1), function,
                  static_cast<int32_t>(arguments.size()), arguments);
        return Request(server, plat::kAddonCall, handle_);
    }
    // Both length fields are written as given, while the positions follow the real lengths, so a
    // test can write a call whose fields disagree with its content. The block must have room for 8
    // bytes, the name with its null, and the arguments.
    void WriteCall(int32_t nameField, const std::string& function, int32_t argumentSize,
                   const std::vector<uint8_t>& arguments) {
        std::memcpy(view_, &nameField, 4);
        std::memcpy(view_ + 4, function.c_str(), function.size() + 1);
        const size_t at = 4 + function.size() + 1;
        std::memcpy(view_ + at, &argumentSize, 4);
        std::memcpy(view_ + at + 4, arguments.data(), arguments.size());
    }
    // The answer block's parameters (id, size) and the int32 value of parameter 53.
    std::vector<std::pair<int32_t, int32_t>> AnswerParameters() const {
        std::vector<std::pair<int32_t, int32_t>> params;
        // The count is at offset 4 and the entries start at 8. Each takes 8 bytes plus its data,
        // so after a four-byte value at 8 the next entry is at 20. Meaningful only once an answer
        // has been written over the call.
        const int32_t count = Get32(view_ + 4);
        size_t at = 8;
        for (int32_t i = 0; i < count; ++i) {
            params.emplace_back(Get32(view_ + at), Get32(view_ + at + 4));
            at += 8 + static_cast<size_t>(Get32(view_ + at + 4));
        }
        return params;
    }
    int32_t Result() const {
        const int32_t count = Get32(view_ + 4);
        size_t at = 8;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t size = Get32(view_ + at + 4);
            // An entry with the right id but another size is passed over. Without a match the
            // result is -1, which looks the same as a stored -1.
            if (Get32(view_ + at) == Kyx::kResult && size == 4) {
                return Get32(view_ + at + 8);
            }
            at += 8 + static_cast<size_t>(size);
        }
        return -1;
    }
    // Closes only the connection; the block stays mapped, so View and Handle can still be used.
    void Disconnect() { socket_.Reset(); }

    // Null before the first MakeBlock; a pointer kept from here is invalid after the next one,
    // which unmaps the old block.
    uint8_t* View() const { return view_; }
    uint64_t Handle() const { return handle_; }
    int Block() const { return block_.Get(); }

private:
    void Unmap() {
        if (view_ != nullptr) {
            ::munmap(view_, size_);
            view_ = nullptr;
        }
    }
    plat::UniqueFd socket_;
    plat::UniqueFd block_;
    uint8_t* view_ = nullptr;
    size_t size_ = 0;
    uint64_t handle_ = 0;
};

// Runs both ends on the test's thread: a client's packet waits on the socket until polls_ is
// polled, then goes through channel_ and the deliver function to TheMmfMgr, where topic_ is
// registered.
class AddonChannelTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentor-kyx-XXXXXX").string();
        // Replaces the X's inside the string itself, so the folder's name is taken from pattern
        // only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ASSERT_TRUE(TheMmfMgr().Register(&topic_));
        // Set before the channel starts, so that the first request already has somewhere to go.
        channel_.SetDeliver([](uint32_t operation, plat::BlockHandle handle) {
            return TheMmfMgr().OnAppMessage(operation, handle);
        });
        std::string problem;
        ASSERT_TRUE(channel_.StartAt(SocketPath(), &problem)) << problem;
    }
    void TearDown() override {
        // Stopped before the topic is unregistered, so no request arrives for a topic that is
        // gone. The handle count is checked after both, when every block should have been let go.
        channel_.Stop();
        TheMmfMgr().Unregister(&topic_);
        EXPECT_EQ(plat::OpenBlockHandleCount(), 0u);
        std::error_code ignored;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string SocketPath() const { return folder_ + "/brasca-1.kyx"; }
    // A client connected and served until the channel took its connection.
    void Connect(RawClient& client) {
        // A failed assertion leaves only this helper; the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_TRUE(client.Connect(SocketPath()));
        polls_.PollOnce(100);
    }

    std::string folder_;
    TestKyxTopic topic_;
    plat::PollSet polls_;
    // Declared after polls_ because it is built from it; members are destroyed in reverse order,
    // so the channel goes before the poll set and the topic.
    MmfChannel channel_{polls_};
};

}  // namespace test
