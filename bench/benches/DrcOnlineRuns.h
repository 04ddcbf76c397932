// The online check's figures on a generated board: runs over 1, 100 and 1000 changed traces
// off the plane nets, as the net manager runs it at the end of a batch (the next number, the
// checks, the report beside the board, the markers); per board object, the 1-trace run as a
// whole and its skip scan alone (the walk that passes over the unchanged objects).
#pragma once

#include <cstdint>
#include <filesystem>

class PcbDesign;

namespace bench {

// Prints one line per run, with its goal where it has one (100 traces under the board's goal in
// ms, the skip scan alone at most 30 ns per object), and returns the digest of the runs'
// reports and markers; a board with too few traces off the plane nets fails the run.
uint64_t PrintOnlineRuns(PcbDesign& design, int32_t objects, double goalMs,
                     const std::filesystem::path& folder);

}  // namespace bench
