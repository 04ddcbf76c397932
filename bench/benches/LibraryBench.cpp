// The indexed-file engine beside SQLite on the same records: 10^5 records of 12-character names
// and 300 bytes of data, keyed by name and sequence. Figures: building inside one update of an
// exclusive opening (SQLite: one transaction), an ordered walk, random finds (with block
// expansions per find), the file sizes, durable one-record updates of a shared opening in a
// folder on disk (SQLite: one transaction each, synchronous=FULL), and eight writing processes.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "etc/IsamFile.h"

namespace {

// Name() repeats itself from i = 100000 on, so a larger count here would give duplicate keys,
// which the primary key of the SQLite table refuses.
constexpr int kRecords = 100000;
constexpr int kDataSize = 300;
constexpr int kFinds = 20000;
constexpr int kDurable = 200;
constexpr int kWriters = 8;
constexpr int kWriterUpdates = 50;

// Data() picks with a literal 14, the number of words here; the two have to change together.
const char* const kWords[] = {"pad",   "pin",  "body", "silk", "outline", "ref",   "value",
                              "SOIC8", "0603", "QFN",  "gate", "power",   "drill", "layer"};

// Always 12 characters, 13 with the terminator. Since 7919 shares no factor with 100000, the first
// number scatters neighbouring i over the key order without repeating: 1 gives P07919-00001, and
// 13 gives 13 * 7919 = 102947, so P02947-00013.
std::string Name(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%05d-%05d", (i * 7919) % 100000, i % 100000);
    return name;
}

// Component-like text: words and numbers, as library records hold.
std::string Data(int i) {
    // Seeded from i alone, so a record has the same data in every run and whatever the order of
    // the calls; the unsigned product simply wraps.
    std::mt19937 random(uint32_t(i) * 2654435761u);
    std::string data;
    while (data.size() < size_t(kDataSize)) {
        data += kWords[random() % 14];
        data += ' ';
        data += std::to_string(random() % 2000);
        data += ';';
    }
    // The loop stops at 300 characters or a little over, so this only ever cuts, perhaps in the
    // middle of a word or number.
    data.resize(kDataSize);
    return data;
}

// Takes a return code, where 0 is success, and ends the process at the first failure.
// bench::Check, used at the end of main, takes a condition that must be true and lets the run go
// on.
void Check(int rc, const char* what) {
    if (rc != 0) {
        std::fprintf(stderr, "library_bench: %s failed (%d)\n", what, rc);
        std::exit(1);
    }
}

void Sql(sqlite3* db, const char* text) {
    char* error = nullptr;
    if (sqlite3_exec(db, text, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "library_bench: %s: %s\n", text, error ? error : "");
        std::exit(1);
    }
}

sqlite3* OpenSql(const std::string& path, bool full) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::exit(1);
    Sql(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    // WITHOUT ROWID keeps the rows in the primary key's own tree, so a find or an ordered scan
    // goes through one tree and not an index plus a table.
    Sql(db, "CREATE TABLE IF NOT EXISTS r(k TEXT, s INTEGER, d BLOB, PRIMARY KEY(k, s)) WITHOUT ROWID");
    return db;
}

// SQLITE_STATIC makes SQLite keep the pointers without copying, so both strings must outlive the
// step. The reset readies the statement for the next record. Outside a BEGIN each call is a
// transaction of its own.
void SqlInsert(sqlite3_stmt* insert, const std::string& name, const std::string& data) {
    sqlite3_bind_text(insert, 1, name.c_str(), int(name.size()), SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, 0);
    sqlite3_bind_blob(insert, 3, data.data(), int(data.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(insert);
}

// A ratio below 1 means our figure is the smaller: 50 against 100 prints 0.50. It prints 0.00 when
// there is no SQLite figure to divide by.
void Line(const char* figure, double ours, double theirs, const char* unit) {
    std::printf("%-44s %10.2f %s   sqlite %10.2f %s   ratio %.2f\n", figure, ours, unit, theirs, unit,
                theirs > 0 ? ours / theirs : 0.0);
}

// FNV-1a of the built file's bytes: a faster build must write the very same file.
uint64_t FileDigest(const std::string& path) {
    // A file that does not open gives this starting value, the same as an empty one.
    uint64_t hash = 14695981039346656037ull;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c = std::getc(f); c != EOF; c = std::getc(f)) {
            hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        }
        std::fclose(f);
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const std::filesystem::path scratch = bench::ScratchPath("library_bench");
    // Durable figures need a folder on a disk; the system's temporary folder may be in memory.
    const std::filesystem::path disk = bench::DiskScratchPath("library_bench");
    std::filesystem::create_directories(scratch);
    std::filesystem::create_directories(disk);
    const std::string ours = (scratch / "parts.lib").string();
    const std::string theirs = (scratch / "parts.sqlite").string();
    std::vector<int> order(kRecords);
    for (int i = 0; i < kRecords; ++i) order[i] = i;
    // The fixed seed repeats the insertion order from run to run, and both engines are given that
    // same order.
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    // Made before any timing starts, so the figures hold no text generation.
    std::vector<std::string> names(kRecords), data(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        names[i] = Name(i);
        data[i] = Data(i);
    }
    bench::Digest digest;

    // Building.
    IsamControlBlock cb;
    const double buildOurs = bench::Millis([&] {
        Check(IsamCreate(&cb, ours.c_str(), 'E', 1, nullptr), "create");
        Check(IsamBeginUpdate(&cb), "begin");
        for (int i : order)
            Check(IsamWriteEntry(&cb, 1, names[i].c_str(), 0, data[i].data(), kDataSize), "write");
        Check(IsamEndUpdate(&cb, true), "end");
        Check(IsamClose(&cb), "close");
    });
    sqlite3* db = OpenSql(theirs, true);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO r VALUES(?, ?, ?)", -1, &insert, nullptr);
    const double buildTheirs = bench::Millis([&] {
        // Without the explicit transaction each insert would commit, and sync, by itself.
        Sql(db, "BEGIN");
        for (int i : order) SqlInsert(insert, names[i], data[i]);
        Sql(db, "COMMIT");
    });
    Line("build 10^5 records, one update", buildOurs, buildTheirs, "ms");

    // Ordered walk: alone on the file (as SQLite's one statement), then shared, where every
    // call takes and gives back its read lock.
    int64_t walked = 0, walkedShared = 0;
    char buffer[kDataSize + 16];
    // Works on whichever opening cb holds at the time. Any nonzero code ends the loop, the end of
    // the keys and a failure alike; a walk cut short shows in the comparison of counts at the end
    // of main.
    auto walk = [&](int64_t& count) {
        for (int32_t rc = IsamFirstKey(&cb, 1, buffer, sizeof buffer); rc == 0;
             rc = IsamNextKey(&cb, 1, buffer, sizeof buffer)) {
            ++count;
            digest.Add(buffer[cb.dataLength - 1]);
        }
    };
    Check(IsamOpen(&cb, ours.c_str(), 'E', 1, nullptr), "open");
    const double walkOurs = bench::Millis([&] { walk(walked); });
    IsamClose(&cb);
    // Keeps the shared walk from starting on what the exclusive one left in the cache.
    ResetIsamCache();
    // This opening stays in use for the random finds below.
    Check(IsamOpen(&cb, ours.c_str(), 'S', 1, nullptr), "open");
    const double walkShared = bench::Millis([&] { walk(walkedShared); });
    int64_t scanned = 0;
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT k, s, d FROM r ORDER BY k, s", -1, &scan, nullptr);
    const double walkTheirs = bench::Millis([&] {
        while (sqlite3_step(scan) == SQLITE_ROW) {
            ++scanned;
            digest.Add(static_cast<const char*>(sqlite3_column_blob(scan, 2))[kDataSize - 1]);
        }
    });
    sqlite3_finalize(scan);
    Line("ordered walk, exclusive opening", walkOurs, walkTheirs, "ms");
    Line("ordered walk, shared opening", walkShared, walkTheirs, "ms");

    // Random finds.
    std::mt19937 random(7);
    std::vector<int> probes(kFinds);
    // Every probe is an index below kRecords, so each name exists and a miss is an error; the same
    // index may be drawn twice.
    for (int& p : probes) p = int(random() % kRecords);
    // The counter runs on through the process, so only the difference around the finds counts:
    // 60000 more reads over 20000 finds would be 3.00 per find.
    const int64_t readsBefore = IsamBlockReads();
    const double findOurs = bench::Millis([&] {
        for (int p : probes) {
            Check(IsamFindKey(&cb, 1, names[p].c_str(), 0, buffer, sizeof buffer), "find");
            digest.Add(buffer[7]);
        }
    });
    const double expansions = double(IsamBlockReads() - readsBefore) / kFinds;
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT d FROM r WHERE k = ? AND s = 0", -1, &find, nullptr);
    const double findTheirs = bench::Millis([&] {
        for (int p : probes) {
            sqlite3_bind_text(find, 1, names[p].c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(find) != SQLITE_ROW) std::exit(1);
            digest.Add(static_cast<const char*>(sqlite3_column_blob(find, 0))[7]);
            // A statement that has been stepped must be reset before its parameters can be bound
            // again.
            sqlite3_reset(find);
        }
    });
    sqlite3_finalize(find);
    // Milliseconds for all finds to microseconds for one: 40 ms over 20000 finds is 2.00 us.
    Line("random find, shared opening", 1000.0 * findOurs / kFinds, 1000.0 * findTheirs / kFinds, "us");
    std::printf("%-44s %10.2f\n", "block expansions per find", expansions);
    IsamClose(&cb);
    // SQLite refuses to close a connection that still has statements, so this comes first. Both
    // files are closed before their sizes are read.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    Line("file size", double(std::filesystem::file_size(ours)) / 1e6,
         double(std::filesystem::file_size(theirs)) / 1e6, "MB");
    std::printf("%-44s %016" PRIx64 "\n", "file bytes digest", FileDigest(ours));

    // Durable one-record updates in a folder on disk.
    const std::string durable = (disk / "durable.lib").string();
    const std::string durableSql = (disk / "durable.sqlite").string();
    Check(IsamCreate(&cb, durable.c_str(), 'S', 1, nullptr), "create");
    const double durableOurs = bench::Millis([&] {
        for (int i = 0; i < kDurable; ++i)
            Check(IsamWriteEntry(&cb, 1, names[i].c_str(), 0, data[i].data(), kDataSize), "write");
    });
    IsamClose(&cb);
    db = OpenSql(durableSql, true);
    sqlite3_prepare_v2(db, "INSERT INTO r VALUES(?, ?, ?)", -1, &insert, nullptr);
    const double durableTheirs = bench::Millis([&] {
        // No BEGIN here, so each insert commits on its own under synchronous=FULL.
        for (int i = 0; i < kDurable; ++i) SqlInsert(insert, names[i], data[i]);
    });
    sqlite3_finalize(insert);
    sqlite3_close(db);
    Line("durable one-record update", durableOurs / kDurable, durableTheirs / kDurable, "ms");

    // Eight writing processes on one shared file.
    const double writersMs = bench::Millis([&] {
        std::vector<pid_t> children;
        for (int w = 0; w < kWriters; ++w) {
            // The parent has closed both its library and its SQLite connection by now, so no child
            // inherits an open one; each child opens the file for itself.
            const pid_t pid = ::fork();
            if (pid == 0) {
                IsamControlBlock mine;
                if (IsamOpen(&mine, durable.c_str(), 'S', 2, nullptr) != 0) _exit(1);
                for (int i = 0; i < kWriterUpdates; ++i) {
                    // The writer's number keeps the names of different processes apart, w0-0 to
                    // w7-49, so 400 distinct records go in.
                    const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
                    if (IsamWriteEntry(&mine, 2, name.c_str(), 0, data[i].data(), kDataSize) != 0)
                        _exit(2);
                }
                // _exit leaves out the flush of standard output, whose buffer the child copied
                // from the parent and would print a second time. The codes tell a failed open (1),
                // write (2) or close (3).
                _exit(IsamClose(&mine) == 0 ? 0 : 3);
            }
            children.push_back(pid);
        }
        // Waiting inside the timed part makes the figure run from the first fork to the last exit.
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
        }
    });
    std::printf("%-44s %10.0f updates/s\n", "8 writers, durable updates",
                kWriters * kWriterUpdates / (writersMs / 1000.0));
    const IsamCheckReport report = IsamCheckFile(durable.c_str());
    // Only data and counts go into the digest, no timings, so it can be compared between runs.
    digest.Add(report.records);
    digest.Add(walked);
    digest.Add(scanned);
    std::printf("check of the shared file %d, %" PRId64 " records\n", report.result,
                report.records);
    bench::Check(report.result == 0, "the file the eight writers shared checks sound");
    bench::Check(walked == scanned && walkedShared == scanned,
                 "both walks give as many records as SQLite's");
    std::filesystem::remove_all(scratch);
    std::filesystem::remove_all(disk);
    return bench::Finish(digest.Value());
}
