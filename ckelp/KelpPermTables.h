#pragma once
// The constant permission tables, indexed by area: unary operations, paste locations and
// source-to-destination pastes; with the node states the rules read.

#include <cstdint>

class KelpNode;

class KelpPermTables {
public:
    static constexpr int kAreas = 33;
    static const char* const kUnary[kAreas];
    static const char* const kPasteLoc[kAreas];
    static const char* const kBinary[kAreas];

    // The load-time check of one table: its last-error code (0 when it passes); a failure
    // is reported on stderr.
    static uint32_t Check(const char* const* table, int rows, const char* name,
                          const char* entries);
    static void CheckAll();

    static int Area(KelpNode* node);
    static bool CheckedOut(KelpNode* node);
    static bool Locked(KelpNode* node);
    static bool ParentLocked(KelpNode* node);
    static bool Deleted(KelpNode* node);
    // The code of a unary operation on a node of the area (0 allowed).
    static uint32_t EvalUnary(KelpNode* node, int area, int op, bool testDeletion);
};
