// Several processes on one indexed file: sharing letters, user slots, readers waiting for a
// writer, record locks of live and dead processes, eight writers with four readers, and writers
// killed in the middle of an update. Every test arms an alarm so that a hang fails it.
#include "etc/IsamFile.h"
#include "tests/etc/IsamFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace isamtest;

namespace {

// Works on one indexed file from several control blocks and processes and checks what each is
// allowed to do and sees. Child forks a process whose return value becomes its exit code, Pipe
// puts steps of parent and child in order, and ExitCode waits for the child and tells a signal
// from a normal end. MakeFile builds the starting file; Names, Counter and IsamCheck judge the
// result. In the crash tests the writer dies by SIGKILL, and the next open for writing has to
// bring the file back to whole updates before its records are compared.
struct Alarm {
    explicit Alarm(unsigned seconds) { ::alarm(seconds); }
    ~Alarm() { ::alarm(0); }
};

// A forked child does not inherit the parent's pending alarm, so it sets its own.
template <typename Body>
pid_t Child(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        // The child begins with a copy of the parent's memory, including whatever the cache held,
        // and has to start without it.
        ResetIsamCache();
        // _exit skips the exit handlers and stdio buffers copied from the parent, so the child
        // does not run the test program's own shutdown.
        _exit(body());
    }
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit codes go up to 255, so adding 1000 keeps signals apart from them: a child ended by
    // SIGKILL, signal 9, gives 1009.
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void Signal() { EXPECT_EQ(::write(fd[1], "x", 1), 1); }
    // Blocks until a byte arrives, and returns false once all copies of the write end are closed.
    // A process that still holds its own write end gets no end of file, and a wait for a signal
    // that is not sent then lasts until the alarm.
    bool Wait() {
        char c;
        return ::read(fd[0], &c, 1) == 1;
    }
    void CloseRead() {
        if (fd[0] >= 0) ::close(fd[0]);
        // The -1 keeps the destructor from closing the same number again, which by then could
        // belong to another open file.
        fd[0] = -1;
    }
    void CloseWrite() {
        if (fd[1] >= 0) ::close(fd[1]);
        fd[1] = -1;
    }
};

std::string MakeFile(const Folder& folder, int records) {
    const std::string path = folder.Path("shared.lib");
    IsamControlBlock cb;
    EXPECT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    EXPECT_EQ(IsamBeginUpdate(&cb), 0);
    for (int i = 0; i < records; ++i) {
        char name[16];
        // The zero padding makes the order of the keys the order of the numbers.
        std::snprintf(name, sizeof name, "base%04d", i);
        EXPECT_EQ(Write(cb, 1, name, 0, std::string(120, char('a' + i % 26))), 0);
    }
    EXPECT_EQ(IsamEndUpdate(&cb, true), 0);
    EXPECT_EQ(IsamClose(&cb), 0);
    return path;
}

std::set<std::string> Names(IsamControlBlock& cb, int32_t key = 1) {
    std::set<std::string> names;
    for (int32_t rc = IsamFirstKey(&cb, key, nullptr, 0); rc == 0; rc = IsamNextKey(&cb, key, nullptr, 0))
        names.insert(Found(cb));
    return names;
}

// Takes the first four bytes of the file itself, so it shows what is on disk and not a header held
// by a control block.
int32_t Counter(const std::string& path) { return Le32(ReadBytes(path), 0); }

}  // namespace

TEST(IsamShare, SharingLettersAndUserSlots) {
    Alarm alarm(30);
    Folder folder;
    const std::string path = MakeFile(folder, 3);
    {
        IsamControlBlock alone, other;
        // 'E' shuts out even a shared reader. The same open succeeds once this one is closed.
        ASSERT_EQ(IsamOpen(&alone, path.c_str(), 'E', 2, nullptr), 0);
        EXPECT_EQ(IsamOpen(&other, path.c_str(), 'S', 1, nullptr), -1);
        IsamClose(&alone);
        EXPECT_EQ(IsamOpen(&other, path.c_str(), 'S', 1, nullptr), 0);
        IsamClose(&other);
    }
    {
        IsamControlBlock denyWrite, writer, reader;
        // 'D' refuses a second open for writing, mode 2, but lets one for reading, mode 1, go
        // ahead.
        ASSERT_EQ(IsamOpen(&denyWrite, path.c_str(), 'D', 2, nullptr), 0);
        EXPECT_EQ(IsamOpen(&writer, path.c_str(), 'S', 2, nullptr), -1);
        EXPECT_EQ(IsamOpen(&reader, path.c_str(), 'S', 1, nullptr), 0);
        IsamClose(&reader);
        IsamClose(&denyWrite);
    }
    std::vector<std::unique_ptr<IsamControlBlock>> users;
    for (int i = 0; i < 210; ++i) {
        users.push_back(std::make_unique<IsamControlBlock>());
        ASSERT_EQ(IsamOpen(users.back().get(), path.c_str(), 'S', 1, nullptr), 0) << i;
    }
    EXPECT_EQ(users.back()->userSlot, 209);
    IsamControlBlock last;
    // The 210 slots, 0 to 209, are all taken. Closing user 7 frees its slot, and the next open
    // gets that number.
    EXPECT_EQ(IsamOpen(&last, path.c_str(), 'S', 1, nullptr), -109);
    IsamClose(users[7].get());
    ASSERT_EQ(IsamOpen(&last, path.c_str(), 'S', 2, nullptr), 0);
    EXPECT_EQ(last.userSlot, 7);
    for (auto& user : users) IsamClose(user.get());
    IsamClose(&last);
}

TEST(IsamShare, ReaderArrivingDuringAnUpdateWaitsThenSeesTheNewCounter) {
    Alarm alarm(30);
    Folder folder;
    const std::string path = MakeFile(folder, 50);
    IsamControlBlock reader;
    ASSERT_EQ(IsamOpen(&reader, path.c_str(), 'S', 1, nullptr), 0);
    // Reading before the update leaves the reader with the old state, so finding "added" later
    // shows that it noticed the change.
    ASSERT_EQ(IsamFindKey(&reader, 1, "base0001", 0, nullptr, 0), 0);
    const int32_t before = reader.header.changeCounter;
    Pipe started;
    const pid_t writer = Child([&] {
        IsamControlBlock cb;
        if (IsamOpen(&cb, path.c_str(), 'S', 2, nullptr) != 0 || IsamBeginUpdate(&cb) != 0) return 1;
        Write(cb, 1, "added", 0, "new");
        // Sent only after the write, so the update is certainly open when the reader starts its
        // search.
        started.Signal();
        ::usleep(300000);
        return IsamEndUpdate(&cb, true) == 0 && IsamClose(&cb) == 0 ? 0 : 2;
    });
    ASSERT_TRUE(started.Wait());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(IsamFindKey(&reader, 1, "added", 0, nullptr, 0), 0);
    // The writer holds the update for 300 ms after its signal. Asking for only half of that allows
    // for a late start of the parent's clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(reader.header.changeCounter, before + 1);
    EXPECT_EQ(ExitCode(writer), 0);
    IsamClose(&reader);
}

TEST(IsamShare, RecordLocksOfLiveAndDeadProcesses) {
    Alarm alarm(30);
    Folder folder;
    const std::string path = MakeFile(folder, 20);
    Pipe locked, release;
    const pid_t holder = Child([&] {
        IsamControlBlock cb;
        if (IsamOpen(&cb, path.c_str(), 'S', 2, nullptr) != 0) return 1;
        if (IsamFindKey(&cb, 1, "base0005", 0, nullptr, 0) != 0 || IsamLockKey(&cb, 1) != 0) return 2;
        locked.Signal();
        release.Wait();
        _exit(0);  // dies holding the lock
    });
    ASSERT_TRUE(locked.Wait());
    IsamControlBlock cb;
    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 2, nullptr), 0);
    ASSERT_EQ(IsamFindKey(&cb, 1, "base0005", 0, nullptr, 0), 0);
    EXPECT_EQ(IsamLockKey(&cb, 1), -104);
    // Another process's lock stops a delete as well as a second lock, with the same code.
    EXPECT_EQ(IsamDeleteKey(&cb, 1, "base0005", 0), -104);
    release.Signal();
    EXPECT_EQ(ExitCode(holder), 0);
    ASSERT_EQ(IsamFindKey(&cb, 1, "base0005", 0, nullptr, 0), 0);
    // The holder ended without unlocking or closing; its lock no longer counts once the process is
    // gone.
    EXPECT_EQ(IsamLockKey(&cb, 1), 0);
    EXPECT_EQ(IsamDeleteCurrent(&cb, 1), 0);
    EXPECT_EQ(IsamUnlockKey(&cb, 1), 0);
    EXPECT_EQ(Names(cb, 20).size(), 0u);  // no lock entry left behind
    // A shared delete needs the record lock, except on keys 16, 18 and 20.
    for (int32_t key : {1, 15, 16, 17, 18}) {
        if (key != 1) {
            ASSERT_EQ(Write(cb, key, "x", 0, "d"), 0);
        }
        ASSERT_EQ(IsamFindKey(&cb, key, key == 1 ? "base0006" : "x", 0, nullptr, 0), 0);
        // No lock is taken in this loop, so keys 1, 15 and 17 give -107 while 16 and 18 delete at
        // once.
        EXPECT_EQ(IsamDeleteCurrent(&cb, key), key == 16 || key == 18 ? 0 : -107) << key;
    }
    EXPECT_EQ(IsamCheck(&cb).result, 0);
    IsamClose(&cb);
}

TEST(IsamShare, EightWritersAndFourReaders) {
    Alarm alarm(60);
    Folder folder;
    const std::string path = MakeFile(folder, 10);
    const int32_t before = Counter(path);
    constexpr int kWriters = 8, kUpdates = 200, kReaders = 4;
    Pipe done;
    std::vector<pid_t> readers, writers;
    for (int r = 0; r < kReaders; ++r)
        readers.push_back(Child([&] {
            // With its own write end open, the reader would not see the end of the pipe when the
            // parent closes its end.
            done.CloseWrite();
            ::fcntl(done.fd[0], F_SETFL, O_NONBLOCK);
            IsamControlBlock cb;
            if (IsamOpen(&cb, path.c_str(), 'S', 1, nullptr) != 0) return 1;
            char c;
            int walks = 0;
            // The pipe does not block: read gives -1 while a write end is open and 0 after the
            // last is closed. The second condition ensures at least one full walk even if the
            // writers finish first.
            while (::read(done.fd[0], &c, 1) < 0 || walks == 0) {
                std::string previous;
                for (int32_t rc = IsamFirstKey(&cb, 1, nullptr, 0); rc == 0;
                     rc = IsamNextKey(&cb, 1, nullptr, 0)) {
                    // The strict comparison catches a name met twice as well as one out of order.
                    if (!(previous < Found(cb))) return 3;  // out of order
                    previous = Found(cb);
                }
                ++walks;
            }
            return IsamClose(&cb) == 0 ? 0 : 4;
        }));
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(Child([&, w] {
            IsamControlBlock cb;
            if (IsamOpen(&cb, path.c_str(), 'S', 2, nullptr) != 0) return 1;
            for (int i = 0; i < kUpdates; ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "w%d-%03d", w, i);
                // There is no IsamBeginUpdate here, so each write is an update of its own and
                // raises the counter by one.
                if (Write(cb, 1, name, 0, std::string(40 + i % 200, char('A' + w))) != 0) return 2;
            }
            return IsamClose(&cb) == 0 ? 0 : 3;
        }));
    for (pid_t pid : writers) EXPECT_EQ(ExitCode(pid), 0);
    // Comes after the wait for the writers, whose inherited write ends closed when they exited.
    // This closes the last one and lets the readers stop.
    done.CloseWrite();
    for (pid_t pid : readers) EXPECT_EQ(ExitCode(pid), 0);
    // 8 writers with 200 updates each add 1600. An update lost between two writers would leave the
    // counter or the record count, 1610, short.
    EXPECT_EQ(Counter(path), before + kWriters * kUpdates);
    IsamControlBlock cb;
    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 1, nullptr), 0);
    EXPECT_EQ(Names(cb).size(), size_t(10 + kWriters * kUpdates));
    const IsamCheckReport report = IsamCheck(&cb);
    EXPECT_EQ(report.result, 0) << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_EQ(report.records, 10 + kWriters * kUpdates);
    IsamClose(&cb);
}

namespace {

struct KillAt {
    IsamHookPoint point;
    int occurrence;
};

// Counts down only at the chosen point, so {BlockWritten, 4} dies at the fourth block written.
// SIGKILL lets no destructor or handler tidy up first.
void KillHook(IsamHookPoint point, void* context) {
    auto* at = static_cast<KillAt*>(context);
    if (point == at->point && --at->occurrence == 0) ::kill(::getpid(), SIGKILL);
}

// One update that adds, replaces and deletes records across several leaves.
int UpdateOnce(const std::string& path, int round) {
    IsamControlBlock cb;
    if (IsamOpen(&cb, path.c_str(), 'S', 2, nullptr) != 0) return 1;
    if (IsamBeginUpdate(&cb) != 0) return 2;
    for (int i = 0; i < 30; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "r%07d-%02d", round, i);
        if (Write(cb, 1, name, 0, std::string(300, char('a' + i % 26))) != 0) return 3;
    }
    char name[16];
    std::snprintf(name, sizeof name, "base%04d", round % 60);
    // The result is not checked because rounds can name the same record: 0 and 60 both give
    // base0000, which is gone the second time.
    IsamDeleteKey(&cb, 1, name, 0);
    if (IsamEndUpdate(&cb, true) != 0) return 4;
    return IsamClose(&cb) == 0 ? 0 : 5;
}

// After a writer died: the records are those of before or after one of its updates.
void ExpectWholeUpdates(const std::string& path, const std::set<std::string>& before) {
    IsamControlBlock cb;
    // Opened for writing because a reader can be refused with -40 after a crash, as the next test
    // shows.
    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 2, nullptr), 0);
    const std::set<std::string> names = Names(cb);
    const IsamCheckReport report = IsamCheck(&cb);
    EXPECT_EQ(report.result, 0) << (report.problems.empty() ? "" : report.problems[0]);
    std::map<std::string, int> perRound;
    for (const std::string& n : names)
        if (n[0] == 'r') perRound[n.substr(0, 8)] += 1;
    // The first eight characters, such as r0000012, are the round. A round is there with all its
    // 30 records or not at all.
    for (auto& [round, count] : perRound) EXPECT_EQ(count, 30) << round;
    for (const std::string& n : before) {
        // Only records added by rounds must remain; the base records may have been deleted by a
        // later round.
        if (n[0] == 'r') {
            EXPECT_EQ(names.count(n), 1u) << n;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    IsamClose(&cb);
}

}  // namespace

TEST(IsamShare, WriterKilledAtEachPointOfAnUpdateLeavesBeforeOrAfter) {
    Alarm alarm(60);
    const KillAt points[] = {{IsamHookPoint::JournalSynced, 1}, {IsamHookPoint::BlockWritten, 1},
                             {IsamHookPoint::BlockWritten, 4}, {IsamHookPoint::HeaderWritten, 1}};
    for (const KillAt& point : points) {
        Folder folder;
        const std::string path = MakeFile(folder, 60);
        std::set<std::string> before;
        {
            IsamControlBlock cb;
            ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 1, nullptr), 0);
            before = Names(cb);
            IsamClose(&cb);
        }
        const pid_t writer = Child([&] {
            // The hook counts down in this copy, and it is set only in the child, so the parent's
            // own calls are not affected.
            KillAt at = point;
            SetIsamHook(KillHook, &at);
            return UpdateOnce(path, 1);
        });
        ASSERT_EQ(ExitCode(writer), 1000 + SIGKILL);
        // At the other points the kill comes after writing to the file has begun, and an open for
        // reading only is refused. The open for writing below succeeds.
        if (point.point != IsamHookPoint::JournalSynced) {
            IsamControlBlock reader;
            EXPECT_EQ(IsamOpen(&reader, path.c_str(), 'S', 1, nullptr), -40);
        }
        IsamControlBlock cb;
        ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 2, nullptr), 0);
        // The old records are expected at each of the four points, even when the header had
        // already been written.
        EXPECT_EQ(Names(cb), before);
        EXPECT_EQ(IsamCheck(&cb).result, 0);
        IsamClose(&cb);
    }
}

TEST(IsamShare, WriterKilledAtRandomMomentsLeavesWholeUpdates) {
    Alarm alarm(60);
    Folder folder;
    const std::string path = MakeFile(folder, 60);
    // The fixed seed repeats the same delays, from 5000 to 44999 microseconds; where in an update
    // the kill lands still varies.
    std::mt19937 random(5);
    std::set<std::string> before;
    for (int run = 0; run < 6; ++run) {
        const pid_t writer = Child([&, run] {
            // Each run's rounds are its own, however many a fast writer gets through.
            for (int round = run * 1000000;; ++round)
                if (UpdateOnce(path, round) != 0) return 9;
        });
        ::usleep(5000 + random() % 40000);
        ::kill(writer, SIGKILL);
        // An update that fails would end the child with code 9, not 1009, so a failing writer is
        // not mistaken for a killed one.
        ASSERT_EQ(ExitCode(writer), 1000 + SIGKILL);
        ExpectWholeUpdates(path, before);
        IsamControlBlock cb;
        ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 1, nullptr), 0);
        // The next run has to keep the rounds that survived this one, so losses are noticed across
        // several crashes.
        before = Names(cb);
        IsamClose(&cb);
    }
}
