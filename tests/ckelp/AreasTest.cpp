// Areas of nodes and the permission tables.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ckelp/CKelp.h"
#include "tests/ckelp/KelpTestHelpers.h"

using kelptest::Read;

namespace {

// Moves a fresh object onto the node reached by names from the root.
void Goto(CKelp& k, std::initializer_list<const char*> path) {
    k.bAttach(1u);
    for (const char* name : path) {
        k.szChildNode(true);
        ASSERT_TRUE(k.bSeekNode(name)) << name;
    }
}

const char* kDoc =
    "{ Cmd ( COMMAND_BLOCK ) { inCmd ( T ) __Index = 1 } { fresh ( T ) } }\r\n"
    "{ Doc ( DOC_STRUCT ) { plain ( T ) }\r\n"
    "  { docs ( __DOC_STRUCT_GROUP__ DOCUMENT ) __Index = 2 { d1 ( T ) __Index = 3 } }\r\n"
    "  { lockedDocs ( __DOC_STRUCT_GROUP__ DOCUMENT ) __Index = 4\r\n"
    "      __CheckOutState = locked __owner { d2 ( T ) __Index = 5 } }\r\n"
    "  { marks ( __DOC_STRUCT_GROUP__ BOOKMARK ) { b1 ( T ) } }\r\n"
    "  { tfile ( __DOC_STRUCT_GROUP__ TEMPLATE FILE ) { f1 ( T ) } }\r\n"
    "  { tscript ( __DOC_STRUCT_GROUP__ TEMPLATE SCRIPT ) { s1 ( T ) } }\r\n"
    "  { tnone ( __DOC_STRUCT_GROUP__ TEMPLATE ) { n1 ( T ) } }\r\n"
    "  { nogroup ( __DOC_STRUCT_GROUP__ ) { g1 ( T ) } }\r\n"
    "  { hinted ( T ) ##MiniHint = 40 } { hint31 ( T ) ##MiniHint = 31 } }\r\n"
    "{ loose ( ) }";

}  // namespace

TEST(KelpAreas, NodesAreClassifiedBySectionAndGroup) {
    CKelp k;
    ASSERT_TRUE(Read(k, kDoc));
    struct Case {
        std::initializer_list<const char*> path;
        int area;
    } cases[] = {
        {{"Cmd"}, 1},
        {{"Cmd", "inCmd"}, 2},
        {{"Doc"}, 9},
        {{"Doc", "plain"}, 10},
        {{"Doc", "docs"}, 13},
        {{"Doc", "docs", "d1"}, 14},
        {{"Doc", "marks", "b1"}, 12},
        {{"Doc", "tfile"}, 25},
        {{"Doc", "tfile", "f1"}, 26},
        {{"Doc", "tscript", "s1"}, 0},
        {{"Doc", "tnone", "n1"}, 24},
        {{"Doc", "nogroup", "g1"}, 10},
        {{"Doc", "hinted"}, 0},
        {{"Doc", "hint31"}, 31},
        {{"loose"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*(c.path.end() - 1));
        Goto(k, c.path);
        EXPECT_EQ(k.aGetKelpArea(), c.area);
        EXPECT_EQ(k.bIsInArea(static_cast<KelpArea>(c.area)), c.area != 0);
    }
}

TEST(KelpAreas, AreaTexts) {
    CKelp k;
    struct Case {
        int area;
        const char* text;
    } cases[] = {
        {0, "Unknown KELP Area"},
        {1, "COMMAND_BLOCK(ROOT)"},
        {10, "DOC_STRUCT"},
        {14, "__DOC_STRUCT_GROUP__/DOCUMENT"},
        {21, "__DOC_STRUCT_GROUP__/WEB_PUBLISH(ROOT)"},
        {23, "__DOC_STRUCT_GROUP__/TEMPLATE(ROOT)"},
        {26, "__DOC_STRUCT_GROUP__/TEMPLATE/FILE"},
        {29, "__DOC_STRUCT_GROUP__/TEMPLATE/OUTLINE(ROOT)"},
        {31, "Unknown KELP Area"},
        {32, "Unknown KELP Area"},
        {99, "Unknown KELP Area"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(k.szAreaString(static_cast<KelpArea>(c.area)), c.text) << c.area;
    }
}

TEST(KelpAreas, UnaryOperationsByStateOfNode) {
    CKelp k;
    ASSERT_TRUE(Read(k, kDoc));
    struct Case {
        std::initializer_list<const char*> path;
        KelpUnaryOp op;
        uint32_t code;
    } cases[] = {
        // inside COMMAND_BLOCK, RENAME is 'S': stored nodes must be locked
        {{"Cmd", "inCmd"}, nOP_RENAME, KELP_ERR_NOT_LOCKED},
        {{"Cmd", "fresh"}, nOP_RENAME, 0},
        {{"Cmd", "inCmd"}, nOP_DELETE, 0},
        {{"Cmd", "inCmd"}, nOP_CHECKOUT, KELP_ERR_NEVER},
        // inside DOCUMENT, DELETE is 'P': the parent must be locked
        {{"Doc", "docs", "d1"}, nOP_DELETE, KELP_ERR_PARENT_NOT_LOCKED},
        {{"Doc", "lockedDocs", "d2"}, nOP_DELETE, 0},
        {{"Doc", "docs", "d1"}, nOP_LOCK, 0},
        {{"Doc", "marks", "b1"}, nOP_PASTE, 0},
        {{"Doc", "plain"}, nOP_PASTE, KELP_ERR_NEVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*(c.path.end() - 1));
        Goto(k, c.path);
        uint32_t code = 12345;
        EXPECT_EQ(k.bCanPerformOp(c.op, &code), c.code == 0);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(CKelp::dwLastError(), c.code);
    }
    // 'E' refuses a deleted node.
    Goto(k, {"Doc", "docs", "d1"});
    k.bSetProp("__EditState", "Deleted");
    uint32_t code = 0;
    EXPECT_FALSE(k.bCanPerformOp(nOP_CHECKOUT, &code));
    EXPECT_EQ(code, KELP_ERR_DELETED);
}

TEST(KelpAreas, PasteChecks) {
    CKelp dst;
    ASSERT_TRUE(Read(dst, kDoc));
    CKelp src(dst);
    bool copyOnly = true;
    uint32_t code = 0;
    // BOOKMARK to DOCUMENT: the binary table never allows it.
    Goto(src, {"Doc", "marks", "b1"});
    Goto(dst, {"Doc", "lockedDocs", "d2"});
    EXPECT_EQ(dst.GetPasteOp(&src, true, nMOVE_AS_CHILD, false, &copyOnly, &code), nPASTE_REFUSED);
    EXPECT_EQ(code, KELP_ERR_NEVER);
    EXPECT_FALSE(copyOnly);
    EXPECT_EQ(dst.GetPasteOp(&src, true, nMOVE_AS_CHILD, true, &copyOnly, &code), nPASTE_DOCUMENT);

    // DOCUMENT to BOOKMARK in a tree without stored nodes: a move becomes a copy.
    CKelp fresh;
    ASSERT_TRUE(Read(fresh,
                     "{ D ( DOC_STRUCT ) { docs ( __DOC_STRUCT_GROUP__ DOCUMENT ) { d ( T ) } }\r\n"
                     "  { marks ( __DOC_STRUCT_GROUP__ BOOKMARK ) { b ( T ) } } }"));
    CKelp from(fresh);
    Goto(from, {"D", "docs", "d"});
    Goto(fresh, {"D", "marks", "b"});
    EXPECT_EQ(fresh.GetPasteOp(&from, true, nMOVE_AS_CHILD, false, &copyOnly, &code),
              nPASTE_BOOKMARK);
    EXPECT_EQ(code, KELP_ERR_COPY_ONLY);
    EXPECT_TRUE(copyOnly);
    EXPECT_EQ(fresh.GetPasteOp(&from, false, nMOVE_AS_CHILD, false, &copyOnly, &code),
              nPASTE_BOOKMARK);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(copyOnly);

    // Refused by the destination's lock state and by the move kind.
    Goto(dst, {"Doc", "docs", "d1"});
    Goto(src, {"Doc", "docs", "d1"});
    EXPECT_EQ(dst.GetPasteOp(&src, false, nMOVE_AFTER, false, &copyOnly, &code), nPASTE_REFUSED);
    EXPECT_EQ(code, KELP_ERR_PARENT_NOT_LOCKED);
    EXPECT_EQ(dst.GetPasteOp(&src, false, nMOVE_Error, false, &copyOnly, &code), nPASTE_REFUSED);
    EXPECT_EQ(code, KELP_ERR_BAD_MOVE_KIND);
    // A move of a node whose deletion is refused.
    Goto(dst, {"Doc", "lockedDocs", "d2"});
    EXPECT_EQ(dst.GetPasteOp(&src, true, nMOVE_AS_CHILD, false, &copyOnly, &code), nPASTE_REFUSED);
    EXPECT_EQ(code, KELP_ERR_SOURCE_UNDELETABLE);
}

TEST(KelpAreas, WholeMovesPassThePasteLocationStepInAreasUpTo30) {
    CKelp dst;
    ASSERT_TRUE(Read(dst, "{ D ( ELSE ) ##MiniHint = 1 } { S ( ELSE ) }"));
    CKelp src(dst);
    src.bSeekSection("ELSE");
    src.szNextNode(true);
    for (int area = 1; area <= 30; ++area) {
        dst.bSeekSection("ELSE");
        dst.bSetProp("##MiniHint", std::to_string(area).c_str());
        uint32_t code = 1;
        bool copyOnly = true;
        dst.GetPasteOp(&src, false, nMOVE_WHOLE, true, &copyOnly, &code);
        EXPECT_EQ(code, 0u) << area;
    }
}

TEST(KelpAreas, LastErrorIsPerThread) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ C ( COMMAND_BLOCK ) }"));
    uint32_t code = 0;
    EXPECT_FALSE(k.bCanPerformOp(nOP_DELETE, &code));
    EXPECT_EQ(CKelp::dwLastError(), KELP_ERR_NEVER);
    uint32_t seen = 1;
    std::thread([&] { seen = CKelp::dwLastError(); }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(CKelp::dwLastError(), KELP_ERR_NEVER);
}

TEST(KelpAreas, UnaryTableRowsForStoredAndFreshNodes) {
    // Entries of operations DELETE to LOCK, then the PASTE entry of the paste-location table.
    struct Row {
        int area;
        const char* entries;
    } rows[] = {{0, "......."},  {1, ".S....S"},  {2, "+SS...S"},  {9, ".S....."},
                {10, "....EE."}, {12, "+++.EE+"}, {14, "PSSSEES"}, {16, "PSS.EES"},
                {26, "+++.EE+"}, {32, "......."}};
    CKelp k;
    ASSERT_TRUE(Read(k,
                     "{ P ( ELSE ) __Index = 1 { stored ( T ) __Index = 2 } }\r\n"
                     "{ Q ( ELSE ) { fresh ( T ) } }"));
    for (const Row& row : rows) {
        for (bool stored : {true, false}) {
            Goto(k, {stored ? "P" : "Q", stored ? "stored" : "fresh"});
            k.bSetProp("##MiniHint", std::to_string(row.area).c_str());
            for (int op = 0; op <= 6; ++op) {
                SCOPED_TRACE(std::to_string(row.area) + (stored ? " stored op " : " fresh op ") +
                             std::to_string(op));
                char entry = row.entries[op];
                uint32_t expected = entry == '.' ? KELP_ERR_NEVER : 0;
                if (stored && entry == 'S') {
                    expected = KELP_ERR_NOT_LOCKED;
                } else if (stored && entry == 'P') {
                    expected = KELP_ERR_PARENT_NOT_LOCKED;
                }
                uint32_t code = 1;
                k.bCanPerformOp(static_cast<KelpUnaryOp>(op), &code);
                EXPECT_EQ(code, expected);
            }
        }
    }
}
