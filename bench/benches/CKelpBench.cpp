// Writes and reads a generated tree of 1,000,000 nodes in the text form; prints MB/s both ways
// and a digest of the text.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/benches/BenchSupport.h"
#include "ckelp/CKelp.h"

namespace {

// Elapsed wall time on the steady clock, so waiting on the disk counts towards both speeds, which
// processor time would leave out.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Hashes the file's bytes in order, in blocks of 64 KB, and sets bytes to its length. A file that
// cannot be opened gives 0 for both.
uint64_t Fnv1a(const std::string& path, uint64_t* bytes) {
    uint64_t h = 1469598103934665603ull;
    *bytes = 0;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        return 0;
    }
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            h = (h ^ buf[i]) * 1099511628211ull;
        }
        *bytes += n;
    }
    fclose(f);
    return h;
}

}  // namespace

// The tree's text goes to the file given, by default one in the run's scratch folder.
int main(int argc, char** argv) {
    // Must run before argv[1] is read, since it takes --digest=HEX out of the arguments and moves
    // the rest down.
    bench::Start(argc, argv);
    const int32_t kNodes = 1000000;
    std::string path = argc > 1 ? argv[1] : bench::ScratchPath("ckelp_bench.kelp").string();
    CKelp tree;
    tree.bStartNewKelp();
    tree.vEnableDirtyBit(false);
    tree.bAttach(1u);
    tree.vAddNode(true, "Report");
    tree.bAddParmVal("COMMAND_BLOCK");
    tree.bAddProp("Title");
    tree.bAddPropVal("Generated tree");
    tree.vAddNode(false, "Body");
    tree.bAddParmVal("DOC_STRUCT");
    // Report and Body are already in the tree, so the count starts at 2. Each full group adds 1 +
    // 999 nodes: 999 groups reach 999,002, and the last takes its own node and 997 items to end at
    // exactly 1,000,000.
    int32_t made = 2;
    char name[32];
    char value[32];
    // Groups of 1,000 items, each item with two data parameters and two properties.
    for (int32_t g = 0; made < kNodes; ++g) {
        snprintf(name, sizeof name, "Group%d", g);
        tree.vAddNode(g == 0, name);
        tree.bAddParmVal("__DOC_STRUCT_GROUP__");
        tree.bAddParmVal("DOCUMENT");
        ++made;
        // The items are added through a second CKelp made from the tree, so tree itself is not
        // called again until the next group.
        CKelp item(tree);
        for (int32_t i = 0; i < 999 && made < kNodes; ++i, ++made) {
            snprintf(name, sizeof name, "R%d", g * 1000 + i);
            item.vAddNode(i == 0, name);
            item.bAddParmVal("Part");
            snprintf(value, sizeof value, "%d.%dk", i % 97, i % 10);
            item.bAddParmVal(value);
            // Every third item gets a value with a space in it, so the round trip covers that too.
            item.bAddParmVal(i % 3 ? "0603" : "foot print");
            item.bAddProp("Color");
            item.bAddPropVal(i % 2 ? "red" : "green");
            item.bAddPropVal("//keep");
            item.bAddProp("__Index");
            snprintf(value, sizeof value, "%d", i);
            item.bAddPropVal(value);
        }
    }
    auto start = std::chrono::steady_clock::now();
    if (!tree.szKelpToText(nullptr, 0x3E, false, nullptr, path.c_str())) {
        bench::Fail("the tree cannot be written to " + path);
        // Fail has counted a fault, so the exit status is 1 whatever digest is passed.
        return bench::Finish(0);
    }
    double writeSeconds = Seconds(start);
    uint64_t bytes = 0;
    // Hashed between the two timings, so this pass counts in neither speed.
    uint64_t digest = Fnv1a(path, &bytes);

    CKelp back;
    start = std::chrono::steady_clock::now();
    if (!back.bOpenFile(path.c_str(), nullptr, nullptr)) {
        bench::Fail("the tree cannot be read back from " + path + ": " + CKelp::szErrorString());
        return bench::Finish(digest);
    }
    double readSeconds = Seconds(start);
    std::string again = path + ".again";
    // The result is not tested here: if no file can be opened afterwards, its length of 0 differs
    // from that of the first text and the round trip fails.
    back.szKelpToText(nullptr, 0x3E, false, nullptr, again.c_str());
    uint64_t bytesAgain = 0;
    bool same = Fnv1a(again, &bytesAgain) == digest && bytesAgain == bytes;
    remove(again.c_str());
    // This also removes a file named on the command line.
    remove(path.c_str());

    double mb = static_cast<double>(bytes) / 1e6;
    printf("nodes %d\n", back.nGetNodeCount());
    printf("text bytes %llu\n", static_cast<unsigned long long>(bytes));
    printf("write MB/s %.1f\n", mb / writeSeconds);
    printf("read MB/s %.1f\n", mb / readSeconds);
    printf("round trip %s\n",
           bench::Check(same, "the tree read back writes the same text") ? "identical"
                                                                         : "DIFFERENT");
    return bench::Finish(digest);
}
