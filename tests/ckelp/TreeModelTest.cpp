// Tree model and cursor: starting, attaching, navigating and reading trees.

#include <gtest/gtest.h>

#include <string>

#include "ckelp/CKelp.h"
#include "tests/ckelp/KelpTestHelpers.h"

using kelptest::Outline;
using kelptest::Read;
using kelptest::Text;

namespace {

// Starts trees, shares them between CKelp objects and moves over them, checking what comes back
// after each step. A tree is parsed from text or built with the add methods; an object stands on
// one node and keeps separate cursors for that node's properties, values and parameters. Steps
// build on each other, since a move decides what the next call reads. Several objects can stand in
// one tree, but the object that started it frees it, and handles to it must fail from then on.
const char* kTree =
    "{ Cmd ( COMMAND_BLOCK ) color = red green blue Size = 3\r\n"
    "  { a ( T ) } { b ( T ) { b1 ( U ) } } { c ( T ) } }\r\n"
    "{ Conf ( CONFIGURATION ) }";

}  // namespace

// The root name is one counter character plus the 12 characters of " ROOT - 1.00", hence size 13.
// The counter rises by one from tree to tree, so the second name is compared with the first and
// not with a fixed value.
TEST(KelpTreeModel, NewTreeHasRootOnlyAndCountedRootNames) {
    CKelp first;
    ASSERT_TRUE(first.bStartNewKelp());
    EXPECT_EQ(first.szNodeName(), nullptr);
    EXPECT_EQ(first.dwNodeAddr(), 0u);
    // Starting a tree leaves the object on no node, so it has to attach before it can read or add.
    // Handle 1 leads to the root of the object's own tree: second passes the same number below and
    // reads a different name.
    ASSERT_TRUE(first.bAttach(1u));
    std::string name1 = Text(first.szNodeName());
    CKelp second;
    second.bStartNewKelp();
    second.bAttach(1u);
    std::string name2 = Text(second.szNodeName());
    ASSERT_EQ(name1.size(), 13u);
    EXPECT_EQ(name1.substr(1), " ROOT - 1.00");
    EXPECT_EQ(name2.substr(1), " ROOT - 1.00");
    EXPECT_EQ(static_cast<unsigned char>(name2[0]), static_cast<unsigned char>(name1[0] + 1));
    EXPECT_EQ(first.nGetLevel(false), 0);
    EXPECT_EQ(first.szParentNode(true), nullptr);
}

TEST(KelpTreeModel, NavigatesSiblingsParentsAndChildren) {
    CKelp k;
    ASSERT_TRUE(Read(k, kTree));
    EXPECT_EQ(Text(k.szNodeName()), "Cmd");  // a read stands on the command block
    EXPECT_EQ(k.nHaveChildren(), 3);
    EXPECT_EQ(Text(k.szChildNode(false)), "a");
    EXPECT_EQ(Text(k.szNodeName()), "Cmd");
    k.szChildNode(true);
    EXPECT_FALSE(k.bHaveAnySibling() && !k.bHaveSibling());
    EXPECT_EQ(Text(k.szNextNode(true)), "b");
    EXPECT_TRUE(k.bHaveAnySibling());
    EXPECT_EQ(k.nSiblings(), 3);
    EXPECT_EQ(k.nGetLevel(false), 2);
    EXPECT_EQ(Text(k.szNextNode(true)), "c");
    EXPECT_EQ(k.szNextNode(true), nullptr);
    EXPECT_EQ(Text(k.szNodeName()), "c");  // no move at the end
    EXPECT_TRUE(k.bHaveAnySibling());
    EXPECT_FALSE(k.bHaveSibling());
    EXPECT_EQ(Text(k.szFirstNode()), "a");
    EXPECT_TRUE(k.bSeekNode("B"));
    EXPECT_EQ(Text(k.szNodeName()), "b");
    EXPECT_FALSE(k.bSeekNode("zz"));
    EXPECT_FALSE(k.bSeekNode(nullptr));
    EXPECT_EQ(Text(k.szParentNode(true)), "Cmd");

    // A section is found by its first parameter, ignoring case, and not by its node name Conf. A
    // failed seek leaves the object on its old node.
    EXPECT_NE(k.dwSectionAddr("configuration"), 0u);
    EXPECT_EQ(k.dwSectionAddr("DOC_STRUCT"), 0u);
    ASSERT_TRUE(k.bSeekSection("CONFIGURATION"));
    EXPECT_EQ(Text(k.szNodeName()), "Conf");
    EXPECT_FALSE(k.bSeekSection("DOC_STRUCT"));
    EXPECT_EQ(Text(k.szNodeName()), "Conf");
    k.bAttach(1u);
    EXPECT_EQ(k.dwSectionAddr(nullptr), k.dwNodeAddr());
}

TEST(KelpTreeModel, SeekNodeStopsAtAnUnnamedChild) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ S ( COMMAND_BLOCK ) { a ( T ) } { \"\" ( T ) } { z ( T ) } }"));
    k.szChildNode(true);
    EXPECT_TRUE(k.bSeekNode("a"));
    // An empty name is still a name; only a child without any name ends the search.
    EXPECT_TRUE(k.bSeekNode("z"));
    CKelp built;
    built.bStartNewKelp();
    built.bAttach(1u);
    built.vAddNode(true, "z");
    built.vAddNode(true, nullptr);
    built.vAddNode(true, "a");
    EXPECT_TRUE(built.bSeekNode("a"));
    EXPECT_FALSE(built.bSeekNode("z"));
}

TEST(KelpTreeModel, ValueCursorsOfFirstValueAndNoIncr) {
    CKelp k;
    ASSERT_TRUE(Read(k, kTree));
    // Reading the first value also steps the cursor: red is returned and green comes next.
    // szNextPropVal reads and then steps, szCtxPropVal reads blue and stays, and vNextPropVal
    // steps without reading, which puts the cursor past the end.
    EXPECT_EQ(Text(k.szFirstPropVal("COLOR")), "red");
    EXPECT_EQ(Text(k.szNextPropVal()), "green");
    EXPECT_EQ(Text(k.szCtxPropVal()), "blue");
    k.vNextPropVal();
    EXPECT_EQ(k.szNextPropVal(), nullptr);
    EXPECT_EQ(Text(k.szFirstPropValNoIncr("color")), "red");
    EXPECT_EQ(Text(k.szNextPropVal()), "red");
    // A failed lookup must also clear the value cursor. Otherwise the next call would go on in
    // color and return green, left over from the reads above.
    EXPECT_EQ(k.szFirstPropVal("missing"), nullptr);
    EXPECT_EQ(k.szNextPropVal(), nullptr);
    EXPECT_EQ(k.nGetPropValueCount("Color"), 3);
    EXPECT_EQ(k.nGetPropValueCount("missing"), 0);
    EXPECT_TRUE(k.bHasProp("size"));
    // Reading a named property's value leaves the property cursor where it is.
    EXPECT_EQ(Text(k.szFirstProp()), "color");
    EXPECT_EQ(Text(k.szFirstPropVal("Size")), "3");
    EXPECT_EQ(Text(k.szNextProp()), "Size");
    EXPECT_EQ(k.szNextProp(), nullptr);
    // Inherited lookup climbs to the nearest ancestor holding a value.
    k.szChildNode(true);
    EXPECT_EQ(Text(k.szFirstPropValInh("Size")), "3");
    EXPECT_EQ(k.szFirstPropValInh("nothing"), nullptr);
}

TEST(KelpTreeModel, ParameterCursor) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ N ( COMMAND_BLOCK p1 p2 ) }"));
    // Unlike the value cursor, this one stays on the parameter that szFirstParm returned.
    // szNextParm steps and then reads, giving p1; szCtxParm reads p1 without moving; szCurrParm
    // reads and then steps, giving p1, p2 and then null.
    EXPECT_EQ(Text(k.szFirstParm()), "COMMAND_BLOCK");
    EXPECT_EQ(Text(k.szNextParm()), "p1");
    EXPECT_EQ(Text(k.szCtxParm()), "p1");
    EXPECT_EQ(Text(k.szCurrParm()), "p1");
    EXPECT_EQ(Text(k.szCurrParm()), "p2");
    EXPECT_EQ(k.szCurrParm(), nullptr);
    EXPECT_EQ(k.szNextParm(), nullptr);
}

TEST(KelpTreeModel, AddPropFindsExistingNameInOtherCase) {
    CKelp k;
    k.bStartNewKelp();
    k.bAttach(1u);
    k.vAddNode(true, "n");
    EXPECT_TRUE(k.bAddProp("Color"));
    EXPECT_TRUE(k.bAddPropVal("1"));
    EXPECT_TRUE(k.bAddProp("color"));
    EXPECT_TRUE(k.bAddPropVal("2"));
    EXPECT_FALSE(k.bAddProp(nullptr));
    EXPECT_EQ(Outline(k), "n()[Color=1,2]");
    CKelp empty;
    EXPECT_FALSE(empty.bAddProp("x"));
    EXPECT_FALSE(empty.bAddPropVal("x"));
    EXPECT_FALSE(empty.bAddParmVal("x"));
}

TEST(KelpTreeModel, AnyNextNodeWalksPreOrderAndEndsWithoutNode) {
    CKelp k;
    ASSERT_TRUE(Read(k, kTree));
    std::string walk;
    // A child comes first, then a sibling, then the climb: after b1 the walk climbs to b and takes
    // c, after c it climbs to Cmd and takes Conf. The 0 stands for no stop node.
    for (const char* n = k.szNodeName(); n; n = k.szAnyNextNode(true, 0)) {
        walk += std::string(n) + " ";
    }
    EXPECT_EQ(walk, "Cmd a b b1 c Conf ");
    EXPECT_EQ(k.szNodeName(), nullptr);
    // The climb ends at the stop node, which is not left upward.
    ASSERT_TRUE(Read(k, "{ S ( COMMAND_BLOCK ) { t ( T ) { u ( T ) { v ( T ) } } } } { W ( T ) }"));
    k.szChildNode(true);
    CKelp::Handle stop = k.dwNodeAddr();
    k.szChildNode(true);
    k.szChildNode(true);
    // The copy is taken at v before the walk, because a walk that ends leaves k without a node.
    // From v, k climbs over u to the stop node t and ends there, while the copy climbs on to W.
    CKelp again(k);
    EXPECT_EQ(k.szAnyNextNode(true, stop), nullptr);
    EXPECT_EQ(Text(again.szAnyNextNode(true, 0)), "W");
    // Without a stop node the walk goes on into the next section.
    ASSERT_TRUE(Read(k, kTree));
    k.szChildNode(true);
    k.szNextNode(true);
    k.szChildNode(true);
    EXPECT_EQ(Text(k.szAnyNextNode(true, 0)), "c");
    EXPECT_EQ(Text(k.szAnyNextNode(true, 0)), "Conf");
}

TEST(KelpTreeModel, LevelCountsToHiddenParent) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ S ( COMMAND_BLOCK ) { h ( T ) __HideParent = 1 { c ( T ) } } }"));
    k.szChildNode(true);
    // With true, counting starts at 1 on the node marked __HideParent, so h gives 1 and c gives 2,
    // where the depth from the root is 2 and 3.
    EXPECT_EQ(k.nGetLevel(true), 1);
    EXPECT_EQ(k.nGetLevel(false), 2);
    k.szChildNode(true);
    EXPECT_EQ(k.nGetLevel(true), 2);
    EXPECT_EQ(k.nGetLevel(false), 3);
    k.bSeekSection("COMMAND_BLOCK");
    EXPECT_EQ(k.nGetLevel(true), 1);  // no hidden parent above: the plain depth
}

TEST(KelpTreeModel, CopiesAndAttachments) {
    CKelp owner;
    owner.bStartNewKelp();
    CKelp copy(owner);  // no current node, but knows the tree
    EXPECT_EQ(copy.szNodeName(), nullptr);
    ASSERT_TRUE(copy.bAttach(1u));
    EXPECT_NE(copy.szNodeName(), nullptr);
    copy.vAddNode(true, "x");
    CKelp byHandle(copy.dwNodeAddr());
    EXPECT_EQ(Text(byHandle.szNodeName()), "x");
    CKelp byPointer(&byHandle);
    EXPECT_EQ(Text(byPointer.szNodeName()), "x");
    CKelp attached;
    EXPECT_TRUE(attached.bAttach(byPointer));
    EXPECT_EQ(Text(attached.szNodeName()), "x");
    attached.vAttach(0);
    EXPECT_EQ(attached.szNodeName(), nullptr);
    EXPECT_TRUE(attached.bIsValidKelp());
    CKelp nullCopy(static_cast<CKelp*>(nullptr));
    EXPECT_TRUE(nullCopy.bIsValidKelp());
    EXPECT_EQ(nullCopy.szNodeName(), nullptr);
}

TEST(KelpTreeModel, HandlesOfFreedTreesAreRefused) {
    CKelp::Handle node;
    CKelp other;
    {
        // The inner block ends the owner's life while other still stands on its node with a value
        // cursor on red. The checks below need other to notice that the tree is gone.
        CKelp owner;
        ASSERT_TRUE(Read(owner, kTree));
        node = owner.dwNodeAddr();
        other.bAttach(owner);
        other.szFirstPropValNoIncr("color");
    }
    // The owner freed its tree: the other object and the handle name nothing.
    EXPECT_EQ(other.szNodeName(), nullptr);
    EXPECT_EQ(other.szNextPropVal(), nullptr);
    EXPECT_EQ(other.szCtxParm(), nullptr);
    EXPECT_TRUE(other.bIsValidKelp());
    CKelp late;
    EXPECT_FALSE(late.bAttach(node));
    EXPECT_EQ(late.szNodeName(), nullptr);
}

TEST(KelpTreeModel, CursorsSurviveRemovalsThroughAnotherObject) {
    CKelp a;
    ASSERT_TRUE(Read(a, kTree));
    // Both objects stand on Cmd. Removing its color property and its parameters through b must
    // empty the cursors that a has set on them, since the entries are gone.
    CKelp b(a);
    ASSERT_EQ(Text(a.szFirstPropVal("color")), "red");  // value cursor on green
    ASSERT_EQ(Text(a.szFirstParm()), "COMMAND_BLOCK");
    b.bDeleteProp("color");
    b.vDeleteParmList();
    EXPECT_EQ(a.szNextPropVal(), nullptr);
    EXPECT_EQ(a.szCtxParm(), nullptr);
    EXPECT_EQ(a.szNextProp(), nullptr);
    b.szChildNode(true);
    CKelp onChild(b);
    a.szChildNode(true);
    // Deleting child a returns the name of the sibling after it. The other two objects on the
    // deleted node lose their position, and a move from there gives null.
    EXPECT_EQ(Text(b.szDeleteNode(false)), "b");
    EXPECT_EQ(onChild.szNodeName(), nullptr);
    EXPECT_EQ(a.szNodeName(), nullptr);
    EXPECT_EQ(a.szNextNode(true), nullptr);
}

TEST(KelpTreeModel, CloseOfAnOwnerPositionedElsewhereFreesItsOwnTree) {
    CKelp mine;
    ASSERT_TRUE(Read(mine, kTree));
    CKelp::Handle myNode = mine.dwNodeAddr();
    CKelp theirs;
    ASSERT_TRUE(Read(theirs, kTree));
    // Attaching changes the position but not the ownership: vClose must free the tree that mine
    // read, which kills myNode, and leave the other tree usable.
    mine.bAttach(theirs);  // the owner now stands in another tree
    mine.vClose();
    EXPECT_EQ(Text(theirs.szNodeName()), "Cmd");
    CKelp probe;
    EXPECT_FALSE(probe.bAttach(myNode));
}

TEST(KelpTreeModel, ErrorTextKeepsFirstHundredCharacters) {
    std::string longText(150, 'e');
    longText[99] = 'L';
    CKelp::vDisplayError(longText.c_str());
    std::string kept = CKelp::szErrorString();
    EXPECT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.back(), 'L');
}

TEST(KelpTreeModel, FailedOpenLeavesOldTreeIntact) {
    std::string notKelp = "kelp Version 1.00 { X ( COMMAND_BLOCK ) }";
    std::string deep = "KELP Version 1.00\n";
    // The nodes are left unclosed on purpose. The expected error names the depth, so it has to win
    // over the missing closing braces.
    for (int i = 0; i < 10001; ++i) {
        deep += "{ n ( T ) ";
    }
    struct Case {
        const char* what;
        const char* error;
        bool (*open)(CKelp&, const std::string&, const std::string&);
    } cases[] = {
        {"no file name", "No filename",
         [](CKelp& k, const std::string&, const std::string&) {
             return k.bOpenFile("", nullptr, nullptr);
         }},
        {"missing file", "Error opening file",
         [](CKelp& k, const std::string&, const std::string&) {
             return k.bOpenFile("/nonexistent/dir/x.kelp", nullptr, nullptr);
         }},
        {"not a tree text", "Not a KELP file.",
         [](CKelp& k, const std::string& text, const std::string&) {
             return k.bOpenBuffer(text.data(), static_cast<int32_t>(text.size()), nullptr, nullptr);
         }},
        {"nesting too deep", "KELP nodes nested too deep.",
         [](CKelp& k, const std::string&, const std::string& text) {
             return k.bOpenBuffer(text.data(), static_cast<int32_t>(text.size()), nullptr, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKelp k;
        ASSERT_TRUE(Read(k, kTree));
        // Standing on child a differs from where a read leaves the object, so the last check would
        // notice a failed open that moved it.
        k.szChildNode(true);
        std::string before = Outline(k);
        EXPECT_FALSE(c.open(k, notKelp, deep));
        EXPECT_STREQ(CKelp::szErrorString(), c.error);
        EXPECT_EQ(Outline(k), before);
        EXPECT_EQ(Text(k.szNodeName()), "a");
    }
}
