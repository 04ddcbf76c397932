// Tree editing and edit-state tracking.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ckelp/CKelp.h"
#include "tests/ckelp/KelpTestHelpers.h"

using kelptest::Outline;
using kelptest::Read;
using kelptest::StartCommandBlock;
using kelptest::Text;

namespace {

const char* kDeep = "{ S ( COMMAND_BLOCK ) { a ( T ) { b ( T ) { c ( T ) } } } }";

void ToDeepest(CKelp& k) {
    while (k.szChildNode(true)) {
    }
}

std::string Values(CKelp& k, const char* prop) {
    std::string out;
    int32_t n = k.nGetPropValueCount(prop);
    k.szFirstPropValNoIncr(prop);
    for (int32_t i = 0; i < n; ++i) {
        out += (i ? "," : "") + Text(k.szNextPropVal());
    }
    return out;
}

}  // namespace

TEST(KelpEdit, ChangeMarksNodeAndAncestorsOnce) {
    CKelp k;
    ASSERT_TRUE(Read(k, kDeep));
    EXPECT_FALSE(k.bGetDirtyBit());
    ToDeepest(k);
    k.vChangeNodeName("c2");
    EXPECT_EQ(Values(k, "__EditState"), "Changed");
    EXPECT_TRUE(k.bGetDirtyBit());
    std::string once = Outline(k);
    EXPECT_NE(once.find("S(COMMAND_BLOCK)[##ChildChanged=True]{a(T)[##ChildChanged=True]{b(T)[##"
                        "ChildChanged=True]{c2(T)[__EditState=Changed]}}}"),
              std::string::npos);
    CKelp root(k);
    root.bAttach(1u);
    EXPECT_EQ(Values(root, "##ChildChanged"), "True");
    k.vChangeNodeName("c3");
    EXPECT_EQ(Outline(k), std::string(once).replace(once.find("c2"), 2, "c3"));
}

TEST(KelpEdit, DeletedStateStacksAndStarUndoesIt) {
    CKelp k;
    ASSERT_TRUE(Read(k, kDeep));
    ToDeepest(k);
    k.vSetEditState("Changed");
    k.vSetEditState("Deleted");
    EXPECT_EQ(Values(k, "__EditState"), "Deleted,Changed");
    k.vSetEditState("*Undelete");
    EXPECT_EQ(Values(k, "__EditState"), "Changed");
    k.vSetEditState("*Undelete");
    EXPECT_EQ(Values(k, "__EditState"), "Changed");
    CKelp fresh;
    ASSERT_TRUE(Read(fresh, kDeep));
    ToDeepest(fresh);
    fresh.vSetEditState("Deleted");
    fresh.vSetEditState("*");
    EXPECT_FALSE(fresh.bHasProp("__EditState"));
}

TEST(KelpEdit, CheckOutMarksAncestorsOnly) {
    CKelp k;
    ASSERT_TRUE(Read(k, kDeep));
    ToDeepest(k);
    k.vSetEditState("checkout");
    EXPECT_FALSE(k.bHasProp("__EditState"));
    k.szParentNode(true);
    EXPECT_EQ(Values(k, "##ChildCheckOut"), "True");
    EXPECT_FALSE(k.bHasProp("##ChildChanged"));
    EXPECT_TRUE(k.bGetDirtyBit());
}

TEST(KelpEdit, NoMarksWithTrackingOffOrAboveAMarkedNode) {
    CKelp k;
    ASSERT_TRUE(Read(k, kDeep));
    std::string before = Outline(k);
    k.vEnableDirtyBit(false);
    ToDeepest(k);
    k.vChangeNodeName("c");
    k.bAddParmVal("x");
    k.vAddNode(true, "d");
    k.vDeleteParmList();
    EXPECT_EQ(Outline(k), "S(COMMAND_BLOCK){a(T){b(T){c(T,x){d()}}}}");
    EXPECT_FALSE(k.bGetDirtyBit());

    ASSERT_TRUE(Read(k, "{ S ( COMMAND_BLOCK ) { a ( T ) __EditState = Changed { b ( T ) } } }"));
    ToDeepest(k);
    k.vChangeNodeName("b2");
    EXPECT_EQ(Outline(k),
              "S(COMMAND_BLOCK){a(T)[__EditState=Changed]{b2(T)[__EditState=Changed]}}");
}

TEST(KelpEdit, DeleteNodeMovesToNextPreviousOrParent) {
    CKelp k;
    ASSERT_TRUE(
        Read(k, "{ S ( COMMAND_BLOCK ) { a ( T ) } { b ( T ) } { c ( T ) { only ( T ) } } }"));
    k.vEnableDirtyBit(false);
    k.szChildNode(true);
    EXPECT_EQ(Text(k.szDeleteNode(true)), "b");  // next sibling first
    k.szNextNode(true);
    k.szChildNode(true);
    EXPECT_EQ(k.szDeleteNode(true), nullptr);  // only child: to the parent, null with true
    EXPECT_EQ(Text(k.szNodeName()), "c");
    EXPECT_EQ(Text(k.szDeleteNode(false)), "b");  // last: the previous sibling
    EXPECT_EQ(Text(k.szDeleteNode(false)), "S");
    EXPECT_EQ(Outline(k), "S(COMMAND_BLOCK)");
    k.bAttach(1u);
    EXPECT_EQ(k.szDeleteNode(false), nullptr);  // never the root
    CKelp none;
    EXPECT_EQ(none.szDeleteNode(false), nullptr);
}

TEST(KelpEdit, SortPutsUnnamedFirstAndIgnoresCase) {
    CKelp k;
    StartCommandBlock(k, "S");
    EXPECT_FALSE(k.bSort());
    for (const char* name : std::initializer_list<const char*>{"b", "A", "c", nullptr, "a"}) {
        k.vAddNode(true, name);
        k.szParentNode(true);
    }
    // Added as first children, so the order now is a, (none), c, A, b.
    EXPECT_TRUE(k.bSort());
    EXPECT_EQ(Outline(k), "S(COMMAND_BLOCK){<null>() a() A() b() c()}");
}

TEST(KelpEdit, PropertyOperations) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ S ( COMMAND_BLOCK ) p = 1 2 3 q = x r = }"));
    k.vEnableDirtyBit(false);
    EXPECT_TRUE(k.bToggleBoolProp("flag"));
    EXPECT_EQ(Values(k, "flag"), "true");
    EXPECT_FALSE(k.bToggleBoolProp("FLAG"));
    EXPECT_FALSE(k.bHasProp("flag"));

    EXPECT_TRUE(k.bDeleteProp("q"));
    EXPECT_EQ(Text(k.szNextPropVal()), "1");  // cursor on the property before
    EXPECT_FALSE(k.bDeleteProp("q"));
    EXPECT_TRUE(k.bDeletePropValN("p", 1));
    EXPECT_FALSE(k.bDeletePropValN("p", 5));
    EXPECT_EQ(Values(k, "p"), "1,3");
    EXPECT_TRUE(k.bSetProp("p", "only"));
    EXPECT_TRUE(k.bSetProp("r", nullptr));
    EXPECT_EQ(Outline(k), "S(COMMAND_BLOCK)[p=only]");

    struct Case {
        int32_t index;
        const char* values;
    } cases[] = {
        {0, "new,a,b"}, {-1, "a,b,new"}, {1, "a,new,b"}, {2, "a,b,new"}, {4, "a,b,<null>,new"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        k.bSetProp("v", "a");
        k.bAddPropVal("b");
        int32_t count = k.nInsertPropValueN("v", c.index, "new");
        EXPECT_EQ(Text(k.szCtxPropVal()), "new");
        EXPECT_EQ(Values(k, "v"), c.values);
        EXPECT_EQ(count, k.nGetPropValueCount("v"));
    }
    EXPECT_EQ(k.nInsertPropValueN("missing", 0, "x"), 0);
    EXPECT_EQ(k.nInsertPropValueN("v", 0, nullptr), 0);

    k.vChangePropName("V", "w");
    EXPECT_TRUE(k.bHasProp("w"));
    k.szFirstPropValNoIncr("w");
    k.vChangePropVal("changed");
    EXPECT_EQ(Text(k.szFirstPropVal("w")), "changed");
    k.szFirstParm();
    k.vChangeParmVal("OTHER");
    EXPECT_EQ(Text(k.szFirstParm()), "OTHER");
}

namespace {

bool Collect(CKelp& node, void* context) {
    auto* names = static_cast<std::vector<std::string>*>(context);
    names->push_back(Text(node.szNodeName()));
    return names->size() < 4;
}

}  // namespace

TEST(KelpEdit, CallSelfAndChildrenWalksTheSubtreeOnly) {
    CKelp k;
    ASSERT_TRUE(
        Read(k, "{ S ( COMMAND_BLOCK ) { a ( T ) { a1 ( T ) } } { b ( T ) } } { Z ( T ) }"));
    k.szChildNode(true);
    std::vector<std::string> names;
    k.vCallSelfAndChildren(Collect, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1"}));
    names.clear();
    k.szParentNode(true);
    k.vCallSelfAndChildren(Collect, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"S", "a", "a1", "b"}));
    names = {"x", "y", "z"};
    k.vCallSelfAndChildren(Collect, &names);  // stops after the first answer false
    EXPECT_EQ(names.size(), 4u);
    CKelp none;
    names.clear();
    none.vCallSelfAndChildren(Collect, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"<null>"}));
}

TEST(KelpEdit, MoveBranchMergesDefinitionsAndMovesDocumentContent) {
    const char* source =
        "{ Types ( NODE_TYPE_DEF ) { X ( T ) } { Y ( T ) } { Have ( T ) src = 1 } }\r\n"
        "{ Doc ( DOC_STRUCT ) { d1 ( T ) } { d2 ( T ) } }\r\n"
        "{ Conf ( CONFIGURATION ) { k ( T ) } }";
    const char* target = "{ Doc ( DOC_STRUCT ) { t ( T ) } }";
    {
        CKelp mine, other;
        ASSERT_TRUE(Read(mine, target));
        ASSERT_TRUE(Read(other, source));
        mine.bSeekSection("DOC_STRUCT");
        mine.szChildNode(true);
        EXPECT_TRUE(mine.bMoveBranch(&other, nMOVE_AS_CHILD));
        mine.vEnableDirtyBit(false);
        EXPECT_EQ(Outline(mine),
                  "NodeTypeDefs(NODE_TYPE_DEF){Have(T)[src=1] Y(T) X(T)} "
                  "Doc(DOC_STRUCT)[##ChildChanged=True]{t(T){d1(T) d2(T)}}");
        EXPECT_EQ(Outline(other), "Types(NODE_TYPE_DEF) Doc(DOC_STRUCT) Conf(CONFIGURATION){k(T)}");
    }
    for (KelpBranchMove kind : {nMOVE_REPLACE, nMOVE_WHOLE}) {
        CKelp mine, other;
        ASSERT_TRUE(
            Read(mine, "{ Types ( NODE_TYPE_DEF ) { Have ( T ) } }\r\n" + std::string(target)));
        ASSERT_TRUE(Read(other, source));
        mine.bSeekSection("DOC_STRUCT");
        mine.vEnableDirtyBit(false);
        EXPECT_TRUE(mine.bMoveBranch(&other, kind));
        EXPECT_EQ(Outline(mine), "Types(NODE_TYPE_DEF){Y(T) X(T) Have(T)} Doc(DOC_STRUCT){t(T)}");
        EXPECT_EQ(Outline(other),
                  "Types(NODE_TYPE_DEF){Have(T)[src=1]} Doc(DOC_STRUCT){d1(T) d2(T)} "
                  "Conf(CONFIGURATION){k(T)}");
    }
    CKelp empty, none;
    EXPECT_FALSE(empty.bMoveBranch(&none, nMOVE_AS_CHILD));
}

TEST(KelpEdit, LinkKindsPlaceTheChain) {
    struct Case {
        KelpBranchMove kind;
        const char* outline;
    } cases[] = {
        {nMOVE_AFTER, "Doc(DOC_STRUCT){a(T) t(T){t1(T)} d1(T) d2(T) b(T)}"},
        {nMOVE_AS_CHILD, "Doc(DOC_STRUCT){a(T) t(T){d1(T) d2(T) t1(T)} b(T)}"},
        {nMOVE_BEFORE, "Doc(DOC_STRUCT){a(T) d1(T) d2(T) t(T){t1(T)} b(T)}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CKelp mine, other;
        ASSERT_TRUE(
            Read(mine, "{ Doc ( DOC_STRUCT ) { a ( T ) } { t ( T ) { t1 ( T ) } } { b ( T ) } }"));
        ASSERT_TRUE(Read(other, "{ Doc ( DOC_STRUCT ) { d1 ( T ) } { d2 ( T ) } }"));
        mine.vEnableDirtyBit(false);
        mine.bSeekSection("DOC_STRUCT");
        mine.szChildNode(true);
        mine.szNextNode(true);
        EXPECT_TRUE(mine.bMoveBranch(&other, c.kind));
        EXPECT_EQ(Outline(mine), c.outline);
    }
}

TEST(KelpEdit, MoveContextBranchTakesNodeOrChildren) {
    CKelp mine, other;
    ASSERT_TRUE(Read(mine, "{ Doc ( DOC_STRUCT ) { t ( T ) } }"));
    ASSERT_TRUE(Read(other, "{ Doc ( DOC_STRUCT ) { s ( T ) { s1 ( T ) } } { s2 ( T ) } }"));
    mine.vEnableDirtyBit(false);
    mine.bSeekSection("DOC_STRUCT");
    mine.szChildNode(true);
    other.bSeekSection("DOC_STRUCT");
    other.szChildNode(true);
    EXPECT_TRUE(mine.bMoveContextBranchAsChild(&other, true));
    EXPECT_EQ(Outline(mine), "Doc(DOC_STRUCT){t(T){s(T){s1(T)}}}");
    EXPECT_EQ(Outline(other), "Doc(DOC_STRUCT){s2(T)}");
    // other still stands on s, now in this tree; its children follow as kind 2.
    mine.szChildNode(true);
    mine.szChildNode(true);
    CKelp s(mine);
    s.szParentNode(true);
    mine.szParentNode(true);
    mine.szParentNode(true);
    EXPECT_TRUE(mine.bMoveContextBranchAsChild(&s, false));
    EXPECT_EQ(Outline(mine), "Doc(DOC_STRUCT){t(T){s1(T) s(T)}}");
}

TEST(KelpEdit, MovingANodeBelowItselfIsRefused) {
    CKelp k;
    ASSERT_TRUE(Read(k, "{ Doc ( DOC_STRUCT ) { a ( T ) { a1 ( T ) { a2 ( T ) } } } }"));
    k.vEnableDirtyBit(false);
    std::string before = Outline(k);
    CKelp source(k);
    source.bSeekSection("DOC_STRUCT");
    source.szChildNode(true);  // a
    CKelp into(source);
    ToDeepest(into);  // a2
    EXPECT_TRUE(into.bMoveContextBranchAsChild(&source, true));
    EXPECT_TRUE(into.bMoveContextBranchAsChild(&source, false));
    EXPECT_EQ(Outline(k), before);
    // Moving a whole tree's root into another tree is refused as well.
    CKelp other;
    ASSERT_TRUE(Read(other, "{ O ( DOC_STRUCT ) }"));
    CKelp otherRoot(other);
    otherRoot.bAttach(1u);
    EXPECT_TRUE(into.bMoveContextBranchAsChild(&otherRoot, true));
    EXPECT_EQ(Outline(k), before);
    EXPECT_EQ(Outline(other), "O(DOC_STRUCT)");
    // The same section moved into itself keeps its place.
    CKelp doc(k);
    doc.bSeekSection("DOC_STRUCT");
    CKelp child(doc);
    child.szChildNode(true);
    EXPECT_TRUE(child.bMoveBranch(&doc, nMOVE_AS_CHILD));
    EXPECT_EQ(Outline(k), before);
}

TEST(KelpEdit, SwapParmAndPropExchangesNodeData) {
    CKelp a, b;
    ASSERT_TRUE(Read(a, "{ A ( COMMAND_BLOCK ) p = 1 { kid ( T ) } }"));
    ASSERT_TRUE(Read(b, "{ Types ( NODE_TYPE_DEF ) { Z ( T ) } } { B ( COMMAND_BLOCK x ) q = 2 }"));
    a.vEnableDirtyBit(false);
    a.szFirstPropVal("p");
    a.vSwapParmAndProp(&b);
    EXPECT_EQ(Outline(a), "NodeTypeDefs(NODE_TYPE_DEF){Z(T)} B(COMMAND_BLOCK,x)[q=2]{kid(T)}");
    EXPECT_EQ(Outline(b), "Types(NODE_TYPE_DEF) A(COMMAND_BLOCK)[p=1]");
    EXPECT_EQ(Text(a.szNodeName()), "B");
    EXPECT_EQ(a.szNextPropVal(), nullptr);  // its value moved to the other node
}
