// Local sockets: private to the user, and closed unread when another user is at the other end.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/PeerCredentials.h"
#include "tests/platform/ipc/IpcTestSupport.h"

namespace {

std::optional<plat::PeerCredentials> SomeoneElse(int fd) {
    return plat::PeerCredentials{1, ::geteuid() + 1, ::getegid()};
}

class ForeignPeers {
public:
    ForeignPeers() : previous_(plat::SetPeerCredentialsReader(SomeoneElse)) {}
    ~ForeignPeers() { plat::SetPeerCredentialsReader(previous_); }

private:
    plat::PeerCredentialsReader previous_;
};

// Whether the connection was closed by the other end (it reads its end), within the time.
bool ClosedByPeer(int fd) {
    if (!plat::WaitReadable(fd, 2000)) {
        return false;
    }
    // A connection closed with bytes of ours unread ends in a reset.
    char byte = 0;
    const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno == ECONNRESET);
}

TEST(LocalSocketTest, ListensMode0600ReplacingOnlyASocketLeftBehind) {
    test::TempFolder folder;
    std::string problem;
    {
        plat::UniqueFd first = plat::ListenLocal(folder / "a.kyx", &problem);
        ASSERT_TRUE(first) << problem;
    }
    // The first one's file stays behind when it ends without removing it.
    plat::UniqueFd listener = plat::ListenLocal(folder / "a.kyx", &problem);
    ASSERT_TRUE(listener) << problem;
    struct stat info = {};
    ASSERT_EQ(::lstat((folder / "a.kyx").c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::ofstream(folder / "b.kyx") << "not a socket";
    EXPECT_FALSE(plat::ListenLocal(folder / "b.kyx", &problem));
    EXPECT_NE(problem.find("in the way"), std::string::npos) << problem;
}

TEST(LocalSocketTest, AnotherUsersPeerIsClosedBeforeAByteOfItIsRead) {
    test::TempFolder folder;
    std::string problem;
    plat::UniqueFd listener = plat::ListenLocal(folder / "s.kyx", &problem);
    ASSERT_TRUE(listener) << problem;
    {
        // The client's bytes wait unread when the server closes the connection.
        plat::UniqueFd client = plat::ConnectLocal(folder / "s.kyx", 1000);
        ASSERT_TRUE(client);
        const uint8_t request[4] = {1, 2, 3, 4};
        ASSERT_TRUE(plat::SendPacket(client.Get(), request));
        ForeignPeers foreign;
        EXPECT_FALSE(plat::AcceptLocal(listener.Get()));
        EXPECT_TRUE(ClosedByPeer(client.Get()));
        // A client does not talk to another user's server either.
        EXPECT_FALSE(plat::ConnectLocal(folder / "s.kyx", 1000));
    }
    if (::geteuid() != 0) {
        return;
    }
    // As root the other user is real: a child that became nobody reaches the socket through a
    // folder and socket opened for it, and the server still refuses it.
    listener = plat::ListenLocal(folder / "root.kyx", &problem);
    ASSERT_TRUE(listener) << problem;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod((folder / "root.kyx").c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(3);
        }
        // The server is root, another user to the child: its own check refuses it as well,
        // so the child connects by hand.
        plat::UniqueFd socket(::socket(AF_UNIX, SOCK_SEQPACKET, 0));
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (folder / "root.kyx").c_str(),
                     sizeof address.sun_path - 1);
        if (::connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(4);
        }
        ::send(socket.Get(), "x", 1, MSG_NOSIGNAL);
        ::_exit(ClosedByPeer(socket.Get()) ? 0 : 5);
    }
    ASSERT_TRUE(plat::WaitReadable(listener.Get(), 2000));
    EXPECT_FALSE(plat::AcceptLocal(listener.Get()));
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(LocalSocketTest, APacketCarriesItsDescriptorAndAnEndIsSeen) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    plat::UniqueFd a(pair[0]);
    plat::UniqueFd b(pair[1]);
    const uint8_t bytes[3] = {7, 8, 9};
    ASSERT_TRUE(plat::SendPacket(a.Get(), bytes, a.Get()));
    uint8_t buffer[2];
    plat::ReceivedPacket packet;
    ASSERT_EQ(plat::ReceivePacket(b.Get(), buffer, &packet), plat::Received::Packet);
    EXPECT_TRUE(packet.truncated);
    EXPECT_EQ(packet.descriptors.size(), 1u);
    EXPECT_EQ(plat::ReceivePacket(b.Get(), buffer, &packet), plat::Received::Nothing);
    a.Reset();
    EXPECT_EQ(plat::ReceivePacket(b.Get(), buffer, &packet), plat::Received::Closed);
}

}  // namespace
