// What every benchmark prints with: the milliseconds a piece of work takes, a digest of its
// results so that two runs can be compared for identical output, its goals met or MISSED, and
// the verdict of the run that is its exit status.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace bench {

// FNV-1a over the bytes of each value added.
class Digest {
public:
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint8_t>(v >> (8 * i));
            hash_ *= 1099511628211ull;
        }
    }
    // The length, then each byte.
    void AddText(std::string_view text) {
        Add(static_cast<int64_t>(text.size()));
        for (const char c : text) {
            Add(static_cast<uint8_t>(c));
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

template <typename F>
double Millis(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The processor time of the process over the work, which other loads on the machine leave
// nearly unchanged.
template <typename F>
double CpuMillis(F&& f) {
    const std::clock_t start = std::clock();
    f();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The fastest of the runs of an open (a result with `ok`, `digest` and `ms`); a run that opens
// otherwise than the first is reported instead.
template <typename Open>
auto BestOpen(int32_t runs, Open open) -> decltype(open()) {
    auto best = open();
    for (int32_t run = 1; run < runs; ++run) {
        const auto next = open();
        if (next.ok != best.ok || next.digest != best.digest) {
            return next;
        }
        if (next.ms < best.ms) {
            best = next;
        }
    }
    return best;
}

// The run's verdict. A wrong result (a digest that differs from its reference, a design that
// does not open, a step that fails) or an internal assertion fails the run, which then exits
// 1; a missed speed goal is printed and counted but leaves the exit status alone, since speed
// is read from the figures.
namespace verdict {
inline int64_t faults = 0;
inline std::string firstFault;
inline int32_t goalsMet = 0;
inline int32_t goalsMissed = 0;
// Set where the bench counts the assertion hub's reports (bench/benches/AssertionTally.h).
inline bool countingAssertions = false;
inline int64_t assertions = 0;
inline std::string firstAssertion;
// The hits at the sites of faults being mended elsewhere (bench/benches/AssertionTally.h), by site and
// owner.
inline std::map<std::string, int64_t> openFaultHits;
// The digest the run must end with (--digest=HEX).
inline std::optional<uint64_t> expectedDigest;
}  // namespace verdict

// Takes the options every bench understands out of its arguments, before the bench reads its
// own: --digest=HEX, the digest the run must end with (a run that ends with another fails, so
// that a run can be held to an earlier one's results).
inline void Start(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.rfind("--digest=", 0) == 0) {
            const std::string hex(argument.substr(9));
            char* end = nullptr;
            const unsigned long long value = std::strtoull(hex.c_str(), &end, 16);
            if (hex.empty() || *end != '\0') {
                std::fprintf(stderr, "%s: --digest takes a hexadecimal digest, not \"%s\"\n",
                             argv[0], hex.c_str());
                std::exit(2);
            }
            verdict::expectedDigest = value;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
}

// A wrong result: the run fails. Printed at once, in the figures' place.
inline void Fail(const std::string& what) {
    if (verdict::faults++ == 0) {
        verdict::firstFault = what;
    }
    std::printf("  FAILED: %s\n", what.c_str());
}

// Whether `ok`; a failure of the run otherwise.
inline bool Check(bool ok, const std::string& what) {
    if (!ok) {
        Fail(what);
    }
    return ok;
}

// "equal", or "DIFFERS" (a failure of the run) when the digest is not its reference.
inline const char* Compare(uint64_t digest, uint64_t reference, const std::string& what) {
    return Check(digest == reference, what + " differs from its reference") ? "equal" : "DIFFERS";
}

// "equal", "DIFFERS" or "NOT OPENED": a design opened and its digest against its reference.
inline const char* CompareOpened(bool opened, uint64_t digest, uint64_t reference,
                                 const std::string& what) {
    if (!Check(opened, what + " did not open")) {
        return "NOT OPENED";
    }
    return Compare(digest, reference, what);
}

// "met" or "MISSED", for a line that prints a figure beside its goal.
inline const char* Met(bool met) {
    ++(met ? verdict::goalsMet : verdict::goalsMissed);
    return met ? "met" : "MISSED";
}

// One goal on a line of its own: the figure, the goal and met or MISSED.
inline bool GoalAtMost(const char* what, double figure, double goal, const char* unit) {
    const bool met = figure <= goal;
    std::printf("  goal: %s %.3g %s, at most %.3g %s: %s\n", what, figure, unit, goal, unit,
                Met(met));
    return met;
}
inline bool GoalAtLeast(const char* what, double figure, double goal, const char* unit) {
    const bool met = figure >= goal;
    std::printf("  goal: %s %.3g %s, at least %.3g %s: %s\n", what, figure, unit, goal, unit,
                Met(met));
    return met;
}

// The closing lines (the goals met and missed, the assertions counted, the run's digest and
// the verdict) and the exit status: 1 when the run failed, else 0.
inline int Finish(uint64_t digest) {
    if (verdict::goalsMet + verdict::goalsMissed > 0) {
        std::printf("goals: %d met, %d MISSED\n", verdict::goalsMet, verdict::goalsMissed);
    }
    if (verdict::countingAssertions) {
        std::printf("assertions: %" PRId64 "%s%s\n", verdict::assertions,
                    verdict::assertions > 0 ? ", the first at " : "",
                    verdict::firstAssertion.c_str());
        if (verdict::assertions > 0) {
            Fail("internal assertions, the first at " + verdict::firstAssertion);
        }
        for (const auto& [site, hits] : verdict::openFaultHits) {
            std::printf("assertions at %s: %" PRId64 "\n", site.c_str(), hits);
        }
    }
    std::printf("digest %016" PRIx64 "\n", digest);
    if (verdict::expectedDigest && *verdict::expectedDigest != digest) {
        char expected[17];
        std::snprintf(expected, sizeof expected, "%016" PRIx64, *verdict::expectedDigest);
        Fail(std::string("the run's digest DIFFERS from the expected ") + expected);
    }
    std::fflush(stdout);
    if (verdict::faults > 0) {
        std::printf("verdict: FAILED (%" PRId64 " %s, the first: %s)\n", verdict::faults,
                    verdict::faults == 1 ? "failure" : "failures", verdict::firstFault.c_str());
        std::fflush(stdout);
        return 1;
    }
    std::printf("verdict: ok\n");
    return 0;
}

// The open benches' two goals: at most three times reading the file and exploding its blocks,
// at most 300 heap bytes per object.
inline void PrintOpenGoals(double openMs, double readMs, double bytesPerObject) {
    std::printf("  goals: open %.2f x read and explode, at most 3: %s; %.0f bytes/object, at most "
                "300: %s\n",
                readMs > 0 ? openMs / readMs : 0.0, Met(openMs <= 3 * readMs), bytesPerObject,
                Met(bytesPerObject <= 300));
}

// The run's own folders for its scratch files: made on first use, and removed with everything
// in them when the program ends (by the process that made them, not by a child that inherited
// them).
class ScratchFolder {
public:
    // In the system's temporary folder.
    static const std::filesystem::path& Temporary() {
        static const ScratchFolder folder(std::filesystem::temp_directory_path());
        return folder.path_;
    }
    // In /var/tmp, which stays on disk where the temporary folder may be held in memory: for
    // figures that must reach the disk.
    static const std::filesystem::path& OnDisk() {
        static const ScratchFolder folder("/var/tmp");
        return folder.path_;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    explicit ScratchFolder(const std::filesystem::path& base) {
        std::string pattern = (base / "bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "a scratch folder cannot be made in %s: %s\n",
                         base.string().c_str(), std::strerror(errno));
            std::exit(1);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        if (::getpid() == owner_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    std::filesystem::path path_;
    pid_t owner_ = ::getpid();
};

// A scratch file or folder of this run, in its own folder in the system's temporary folder.
inline std::filesystem::path ScratchPath(const std::string& name) {
    return ScratchFolder::Temporary() / name;
}

// The same on disk (in /var/tmp).
inline std::filesystem::path DiskScratchPath(const std::string& name) {
    return ScratchFolder::OnDisk() / name;
}

}  // namespace bench
