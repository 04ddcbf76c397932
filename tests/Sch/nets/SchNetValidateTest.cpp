// The wire passes of schematic nets and their drivers: wires cut at dots, joined where they run
// on straight, taken out inside two-pin ports, end marks, re-filing that never loses a wire,
// and drivers that leave no empty net and no dirty sheet behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "tests/Sch/fixtures/RecordingSheetPort.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/AssertRecorder.h"

namespace {

using test::NetScene;

AppPoint Mil(int32_t x, int32_t y) { return NetScene::Mil(x + 5000, y + 5000); }

// The net's wires as "x1,y1-x2,y2" in mil from the test's origin, sorted.
std::string WiresOf(SchNet& net) {
    std::vector<std::string> wires;
    for (DrawObj* obj = net.GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->GetKind() != ObjKind::kWire) {
            continue;
        }
        const auto* w = static_cast<Wire*>(obj);
        const auto mil = [](const AppPoint& p) {
            return std::to_string(p.x / test::SchSheetBuilder::kMil - 5000) + "," +
                   std::to_string(p.y / test::SchSheetBuilder::kMil - 5000);
        };
        AppPoint a = w->StartPoint();
        AppPoint b = w->EndPoint();
        if (std::make_pair(b.x, b.y) < std::make_pair(a.x, a.y)) {
            std::swap(a, b);
        }
        wires.push_back(mil(a) + "-" + mil(b));
    }
    std::sort(wires.begin(), wires.end());
    std::string out;
    for (const std::string& w : wires) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

TEST(SchNetWirePasses, CollinearWiresJoinUnlessSomethingHoldsTheirJoint) {
    struct Case {
        const char* what;
        std::function<void(NetScene&)> build;
        std::string wires;
    };
    const std::vector<Case> cases = {
        {"end to end on one line",
         [](NetScene& s) {
             s.WireAt(Mil(0, 0), Mil(500, 0));
             s.WireAt(Mil(500, 0), Mil(1000, 0));
         },
         "0,0-1000,0"},
        {"three upright pieces",
         [](NetScene& s) {
             s.WireAt(Mil(0, 0), Mil(0, 300));
             s.WireAt(Mil(0, 300), Mil(0, 600));
             s.WireAt(Mil(0, 900), Mil(0, 600));
         },
         "0,0-0,900"},
        {"a dot at the joint",
         [](NetScene& s) {
             Wire* w = s.WireAt(Mil(0, 0), Mil(500, 0));
             s.WireAt(Mil(500, 0), Mil(1000, 0));
             s.File(s.builder.Dot(Mil(500, 0), w->GetNetIndex()));
         },
         "0,0-500,0 500,0-1000,0"},
        {"a port pin at the joint",
         [](NetScene& s) {
             Wire* w = s.WireAt(Mil(0, 0), Mil(500, 0));
             s.WireAt(Mil(500, 0), Mil(1000, 0));
             s.File(s.builder.Port(w->GetNetIndex(), 1, Mil(500, 0)));
         },
         "0,0-500,0 500,0-1000,0"},
        {"one folded back over the other",
         [](NetScene& s) {
             s.WireAt(Mil(0, 0), Mil(1000, 0));
             s.WireAt(Mil(1000, 0), Mil(400, 0));
         },
         "0,0-1000,0 400,0-1000,0"},
        {"one of them diagonal",
         [](NetScene& s) {
             s.WireAt(Mil(0, 0), Mil(500, 0));
             s.WireAt(Mil(500, 0), Mil(1000, 500));
         },
         "0,0-500,0 500,0-1000,500"},
        // Enough pieces that the merge files their ends in a hash table, not a short list.
        {"forty pieces in a row, a dot at the twentieth joint",
         [](NetScene& s) {
             Wire* first = nullptr;
             for (int32_t i = 0; i < 40; ++i) {
                 Wire* w = s.WireAt(Mil(100 * i, 0), Mil(100 * (i + 1), 0));
                 first = first != nullptr ? first : w;
             }
             s.File(s.builder.Dot(Mil(2000, 0), first->GetNetIndex()));
         },
         "0,0-2000,0 2000,0-4000,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetScene scene;
        c.build(scene);
        SchNet* net = scene.Net(scene.WireNetAt(Mil(0, 0)));
        ASSERT_NE(net, nullptr);
        EXPECT_TRUE(net->MergeCollinearWires());
        EXPECT_EQ(WiresOf(*net), c.wires);
    }
}

// Crowded sheets of short wires on a coarse grid, many meeting end to end, lying on one another
// or running on from one joint two at a time, with dots and ports at some of their ends. The
// development build holds every joint the merge weighs to the walk over the whole wire's box;
// a difference is an assertion, which fails the test.
TEST(SchNetWirePasses, MergesOnSeededSheetsFindWhatTheWholeBoxShows) {
    for (const uint32_t seed : {1u, 7u, 19u, 42u}) {
        SCOPED_TRACE(seed);
        NetScene scene;
        std::mt19937 random(seed);
        const auto step = [&](int32_t n) {
            return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
        };
        std::vector<AppPoint> ends;
        for (int32_t i = 0; i < 120; ++i) {
            const AppPoint a = Mil(100 * step(8), 100 * step(8));
            const int32_t length = 100 * (1 + step(3));
            const int32_t way = step(5);
            const AppPoint b(a.x + (way == 0 || way == 4 ? length : way == 1 ? -length : 0) *
                                       test::SchSheetBuilder::kMil,
                             a.y + (way == 2 || way == 4 ? length : way == 3 ? -length : 0) *
                                       test::SchSheetBuilder::kMil);
            if (scene.WireAt(a, b) != nullptr) {
                ends.push_back(step(2) == 0 ? a : b);
            }
        }
        for (size_t i = 0; i < ends.size(); i += 9) {
            std::vector<DrawObj*> wires = scene.At(ends[i], ObjKind::kWire);
            if (!wires.empty()) {
                const int32_t net = wires[0]->GetNetIndex();
                if (i % 2 == 0) {
                    scene.File(scene.builder.Dot(ends[i], net));
                } else {
                    scene.File(scene.builder.Port(net, 1, ends[i], 900 * step(4)));
                }
            }
        }
        for (SchNet* net : scene.Nets()) {
            net->MarkSheetDirty(1);
            EXPECT_TRUE(net->MergeCollinearWires());
        }
    }
}

// Once every member is filed, a small net answers the passes' point questions from its own
// members: on seeded sheets of crossing, covering and dotted wires the passes leave the same
// wires and dots as when they search the index.
TEST(SchNetWirePasses, FiledSmallNetsValidateAsTheSearchesDo) {
    for (const uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        std::string searched;
        for (const bool filed : {false, true}) {
            NetScene scene;
            std::mt19937 random(seed);
            const auto step = [&](int32_t n) {
                return static_cast<int32_t>(random() % static_cast<uint32_t>(n));
            };
            for (int32_t i = 0; i < 40; ++i) {
                const AppPoint a = Mil(100 * step(10), 100 * step(10));
                const int32_t length = 100 * (1 + step(4));
                const bool across = step(2) == 0;
                const AppPoint b(a.x + (across ? length * test::SchSheetBuilder::kMil : 0),
                                 a.y + (across ? 0 : length * test::SchSheetBuilder::kMil));
                Wire* wire = scene.WireAt(a, b);
                if (wire != nullptr && step(4) == 0) {
                    scene.File(scene.builder.Dot(step(2) == 0 ? a : b, wire->GetNetIndex()));
                }
            }
            std::vector<int32_t> ids;
            for (SchNet* net : scene.Nets()) {
                ids.push_back(net->GetIndex());
            }
            std::optional<SchNet::FiledMembersScope> scope;
            if (filed) {
                scope.emplace();
            }
            for (const int32_t id : ids) {
                if (SchNet* net = scene.Net(id)) {
                    net->MarkSheetDirty(1);
                    EXPECT_TRUE(net->Validate(1));
                }
            }
            std::string left;
            for (const int32_t id : ids) {
                if (SchNet* net = scene.Net(id)) {
                    left += WiresOf(*net) + " dots " +
                            std::to_string(net->MembersOfKind(ObjKind::kJunction).size()) + "; ";
                }
            }
            if (!filed) {
                searched = left;
            } else {
                EXPECT_EQ(left, searched);
            }
        }
    }
}

TEST(SchNetWirePasses, WiresLyingOnOthersGo) {
    NetScene scene;
    Wire* wire = scene.WireAt(Mil(0, 0), Mil(1000, 0));
    ASSERT_NE(wire, nullptr);
    scene.WireAt(Mil(200, 0), Mil(600, 0));
    scene.WireAt(Mil(1000, 0), Mil(0, 0));
    // Starting on the wire but running past its end: covered by nothing.
    scene.WireAt(Mil(600, 0), Mil(1400, 0));
    SchNet* net = scene.Net(wire->GetNetIndex());
    ASSERT_TRUE(net->RemoveCoveredWires());
    EXPECT_EQ(WiresOf(*net), "0,0-1000,0 600,0-1400,0");
}

TEST(SchNetWirePasses, DotsInTheMiddleCutWiresIntoSelectedPieces) {
    NetScene scene;
    Wire* wire = scene.WireAt(Mil(0, 0), Mil(1000, 0));
    ASSERT_NE(wire, nullptr);
    const int32_t width = wire->GetWidth();
    SchNet* net = scene.Net(wire->GetNetIndex());
    scene.File(scene.builder.Dot(Mil(400, 0), net->GetIndex()));
    wire->SetSelected(true);
    EXPECT_TRUE(net->SplitWiresAtJunctions());
    EXPECT_EQ(WiresOf(*net), "0,0-400,0 400,0-1000,0");
    for (DrawObj* piece : scene.At(Mil(400, 0), ObjKind::kWire)) {
        EXPECT_TRUE(piece->IsSelected());
        EXPECT_EQ(static_cast<Wire*>(piece)->GetWidth(), width);
        EXPECT_EQ(piece->GetNetIndex(), net->GetIndex());
    }
}

TEST(SchNetWirePasses, WiresInsideDoublePortsGo) {
    NetScene scene;
    Wire* lead = scene.WireAt(Mil(-500, 0), Mil(0, 0));
    ASSERT_NE(lead, nullptr);
    SchNet* net = scene.Net(lead->GetNetIndex());
    SchPort* port = scene.File(scene.builder.Port(net->GetIndex(), 9, Mil(0, 0)));
    ASSERT_NE(port, nullptr);
    ASSERT_NE(port->SecondPin(), nullptr);
    const AppPoint p2 = port->SecondPin()->FreeEnd();
    scene.File(scene.builder.WireFrom(port->FirstPin()->FreeEnd(), p2, 0, net->GetIndex()));
    ASSERT_EQ(scene.At(p2, ObjKind::kWire).size(), 1u);
    EXPECT_TRUE(net->RemoveWiresInsidePorts());
    EXPECT_TRUE(scene.At(p2, ObjKind::kWire).empty());
    EXPECT_EQ(scene.At(Mil(-500, 0), ObjKind::kWire).size(), 1u);
}

// Both ways of answering an end: searching the index at it, and (while every member is
// filed, as in a read's finishing) taking a member of the net that meets it.
constexpr bool kEndMarkPasses[] = {false, true};

TEST(SchNetWirePasses, EndMarksShowWhatTouchesEachEnd) {
    for (const bool filed : kEndMarkPasses) {
        SCOPED_TRACE(filed ? "members filed" : "searched");
        NetScene scene;
        Symbol* r1 = scene.File(scene.builder.Resistor("R1", Mil(0, 0)));
        ASSERT_NE(r1, nullptr);
        Wire* toPin = scene.WireAt(Mil(-500, 0), Mil(0, 0));
        Wire* onward = scene.WireAt(Mil(-500, 0), Mil(-500, 500));
        ASSERT_NE(onward, nullptr);
        Wire* loose = scene.WireAt(Mil(-500, 500), Mil(-900, 500));
        ASSERT_NE(loose, nullptr);
        SchNet* net = scene.Net(toPin->GetNetIndex());
        {
            std::optional<SchNet::FiledMembersScope> scope;
            if (filed) {
                scope.emplace();
            }
            ASSERT_TRUE(net->UpdateEndMarks());
        }
        const auto marks = [&](AppPoint a, AppPoint b) {
            for (DrawObj* obj : scene.At(a, ObjKind::kWire)) {
                auto* w = static_cast<Wire*>(obj);
                if (w->StartPoint() == b || w->EndPoint() == b) {
                    const auto endAt = [&](AppPoint p) {
                        const uint8_t bit =
                            w->StartPoint() == p ? Wire::kFirstEnd : Wire::kSecondEnd;
                        return (w->GetEndConnected() & bit) != 0 ? "1" : "0";
                    };
                    return std::string(endAt(a)) + endAt(b);
                }
            }
            return std::string("missing");
        };
        EXPECT_EQ(marks(Mil(-500, 0), Mil(0, 0)), "11");
        EXPECT_EQ(marks(Mil(-500, 0), Mil(-500, 500)), "11");
        EXPECT_EQ(marks(Mil(-500, 500), Mil(-900, 500)), "10");
    }
}

// A damaged file's wire whose bounds lie away from its own ends is not met by a search at
// them: both passes mark the ends alike, the wire it meets included.
TEST(SchNetWirePasses, EndMarksOfAWireFiledAwayFromItsEndsAreWhatTheSearchFinds) {
    for (const bool filed : kEndMarkPasses) {
        SCOPED_TRACE(filed ? "members filed" : "searched");
        NetScene scene;
        // Filed with the net they carry, as a reader files them.
        const int32_t netId = test::SchSheetBuilder::NetId("D");
        const auto file = [&](AppPoint a, AppPoint b, const AppRect* bounds) {
            Wire* wire = scene.builder.WireFrom(a, b, 0, netId);
            if (bounds != nullptr) {
                wire->SetBounds(*bounds);
            }
            EXPECT_TRUE(scene.mgr->AddObject(wire, false, false));
            return wire;
        };
        Wire* good = file(Mil(0, 0), Mil(0, 500), nullptr);
        const AppPoint away = Mil(2000, 400);
        const AppPoint farther = Mil(2500, 600);
        const AppRect astray(AppRect::kCorners, away.x, away.y, farther.x, farther.y);
        Wire* strayed = file(Mil(0, 500), Mil(500, 500), &astray);
        SchNet* net = scene.Net(good->GetNetIndex());
        net->MarkSheetDirty(1);
        {
            std::optional<SchNet::FiledMembersScope> scope;
            if (filed) {
                scope.emplace();
            }
            ASSERT_TRUE(net->UpdateEndMarks());
            EXPECT_TRUE(net->EndMarksCurrent());
        }
        // The strayed wire finds the good one at their joint; the search does not find it.
        const uint8_t strayedJoint =
            strayed->StartPoint() == Mil(0, 500) ? Wire::kFirstEnd : Wire::kSecondEnd;
        EXPECT_EQ(strayed->GetEndConnected(), strayedJoint);
        EXPECT_EQ(good->GetEndConnected(), 0);
    }
}

// A wire from (0,100) to (0,600) whose start is the wire point of a bus entry at (0,0); the
// entry is null (and a failure recorded) when either is refused.
struct EntryFedWire {
    Wire* wire = nullptr;
    ChicFoot* entry = nullptr;
};
EntryFedWire WireFedByEntry(NetScene& scene) {
    EntryFedWire fed;
    BusNet* bus = scene.mgr->CreateDefaultBusNet();
    fed.wire = scene.WireAt(Mil(0, 100), Mil(0, 600));
    if (bus == nullptr || fed.wire == nullptr) {
        ADD_FAILURE() << "no bus or no wire";
        return fed;
    }
    fed.entry = scene.File(
        scene.builder.Entry(Mil(0, 0), 0, bus->GetIndex(), fed.wire->GetNetIndex()));
    return fed;
}

// Each end is marked by what meets that very point: a bus entry's wire point or a port's pin,
// and a port pin by the wire ending at it.
TEST(SchNetWirePasses, EndMarksFollowBusEntriesAndPorts) {
    for (const bool filed : kEndMarkPasses) {
        SCOPED_TRACE(filed ? "members filed" : "searched");
        std::optional<SchNet::FiledMembersScope> scope;
        if (filed) {
            scope.emplace();
        }
        NetScene scene;
        const EntryFedWire fed = WireFedByEntry(scene);
        ASSERT_NE(fed.entry, nullptr);
        SchNet* net = scene.Net(fed.wire->GetNetIndex());
        net->MarkSheetDirty(1);
        ASSERT_TRUE(net->UpdateEndMarks());
        const uint8_t entryEnd =
            fed.wire->StartPoint() == Mil(0, 100) ? Wire::kFirstEnd : Wire::kSecondEnd;
        EXPECT_EQ(fed.wire->GetEndConnected(), entryEnd);

        Wire* lead = scene.WireAt(Mil(-500, 2000), Mil(0, 2000));
        ASSERT_NE(lead, nullptr);
        SchNet* leadNet = scene.Net(lead->GetNetIndex());
        SchPort* port = scene.File(scene.builder.Port(leadNet->GetIndex(), 9, Mil(0, 2000)));
        ASSERT_NE(port, nullptr);
        ASSERT_NE(port->SecondPin(), nullptr);
        leadNet = scene.Net(lead->GetNetIndex());
        leadNet->MarkSheetDirty(1);
        ASSERT_TRUE(leadNet->UpdateEndMarks());
        const bool leadAtPort = port->FirstPin()->FreeEnd() == Mil(0, 2000);
        EXPECT_EQ(port->FirstPin()->IsConnected(), leadAtPort);
        EXPECT_EQ(port->SecondPin()->IsConnected(), !leadAtPort);
        const uint8_t portEnd =
            lead->StartPoint() == Mil(0, 2000) ? Wire::kFirstEnd : Wire::kSecondEnd;
        EXPECT_EQ(lead->GetEndConnected(), portEnd);
    }
}

TEST(SchNetWirePasses, WireEndsTakeTheStyleOfTheirBusEntry) {
    NetScene scene;
    const EntryFedWire fed = WireFedByEntry(scene);
    ChicFoot* entry = fed.entry;
    ASSERT_NE(entry, nullptr);
    SchNet* net = scene.Net(fed.wire->GetNetIndex());
    const auto startStyle = [&] {
        std::vector<DrawObj*> wires = scene.At(Mil(0, 600), ObjKind::kWire);
        return wires.size() == 1 ? static_cast<Wire*>(wires[0])->GetFirstEndStyle() : -1;
    };
    net->MarkSheetDirty(1);
    ASSERT_TRUE(net->UpdateBusEntryEndStyles());
    EXPECT_EQ(startStyle(), ChicFoot::kBothLegs);
    ASSERT_TRUE(scene.mgr->RemoveObject(entry, false, 1, 0, true));
    net->MarkSheetDirty(1);
    ASSERT_TRUE(net->UpdateBusEntryEndStyles());
    EXPECT_EQ(startStyle(), 0);
}

// A replacement the manager refuses (a zero-length wire) leaves the old wire where it was and
// is itself deleted.
TEST(SchNetWirePasses, ARefusedReplacementPutsTheWireBack) {
    NetScene scene;
    Wire* wire = scene.WireAt(Mil(0, 0), Mil(1000, 0));
    ASSERT_NE(wire, nullptr);
    SchNet* net = scene.Net(wire->GetNetIndex());
    const int32_t members = net->GetObjectCount();
    Wire* refused = scene.builder.WireFrom(Mil(300, 0), Mil(300, 0), 0, net->GetIndex());
    test::AssertRecorder asserts;
    {
        NetPassScope pass;
        EXPECT_FALSE(ReplaceMember(*scene.mgr, wire, refused));
    }
    EXPECT_EQ(scene.At(Mil(1000, 0), ObjKind::kWire), std::vector<DrawObj*>{wire});
    EXPECT_EQ(net->GetObjectCount(), members);
    EXPECT_EQ(wire->GetNetIndex(), net->GetIndex());
}

// What a pass changes is erased before and drawn after, inside the port's drawing bracket, and
// only on the sheet shown.
TEST(SchNetWirePasses, ChangesDrawOnlyOnTheSheetShown) {
    NetScene scene;
    test::RecordingSheetPort sheetPort;
    ASSERT_EQ(GetSchSheetHooks().CurrentSheet(), 1);
    const auto cut = [&](int16_t sheet) {
        scene.builder.SetSheet(sheet);
        Wire* wire = scene.WireAt(Mil(0, 0), Mil(1000, 0));
        SchNet* net = scene.Net(wire->GetNetIndex());
        scene.File(scene.builder.Dot(Mil(400, 0), net->GetIndex()));
        sheetPort.Clear();
        EXPECT_TRUE(net->SplitWiresAtJunctions());
        EXPECT_FALSE(sheetPort.port.IsDrawing());
        return sheetPort.Lines();
    };
    // The cut wire is erased first, then its pieces draw.
    EXPECT_EQ(sheetPort.Erasing(cut(1)), (std::vector<bool>{true, false, false}));

    // A wire whose end marks change is erased and drawn again; one whose marks stand is not.
    Wire* lone = scene.WireAt(Mil(0, 2000), Mil(500, 2000));
    SchNet* loneNet = scene.Net(lone->GetNetIndex());
    lone->SetEndConnected(Wire::kFirstEnd | Wire::kSecondEnd);
    sheetPort.Clear();
    ASSERT_TRUE(loneNet->UpdateEndMarks());
    EXPECT_EQ(sheetPort.Erasing(sheetPort.Lines()), (std::vector<bool>{true, false}));
    sheetPort.Clear();
    ASSERT_TRUE(loneNet->UpdateEndMarks());
    EXPECT_TRUE(sheetPort.Erasing(sheetPort.Lines()).empty());

    // A port made for a group draws once it is filed.
    sheetPort.Clear();
    AppPoint at;
    ASSERT_TRUE(loneNet->AddPortToGroup({lone}, &at));
    EXPECT_FALSE(sheetPort.Lines().empty());
    EXPECT_FALSE(sheetPort.port.IsDrawing());

    scene.AddSheet(2);
    EXPECT_TRUE(sheetPort.Erasing(cut(2)).empty());
}

TEST(SchNetDrivers, CleanNetsAreLeftAloneAndEmptyOnesGo) {
    NetScene scene;
    scene.WireAt(Mil(0, 0), Mil(500, 0));
    scene.WireAt(Mil(500, 0), Mil(1000, 0));
    SchNet* net = scene.Net(scene.WireNetAt(Mil(0, 0)));
    ASSERT_NE(net, nullptr);
    net->GetDirtySheets().ClearAll();
    // Nothing marked: no driver looks.
    EXPECT_TRUE(net->ValidateAll());
    EXPECT_TRUE(net->Validate(1));
    EXPECT_EQ(WiresOf(*net), "0,0-500,0 500,0-1000,0");

    net->MarkSheetDirty(1);
    EXPECT_TRUE(net->ValidateAll());
    EXPECT_EQ(WiresOf(*net), "0,0-1000,0");
    EXPECT_FALSE(net->HasDirtySheet());

    // An empty net stays while asked to, and goes otherwise.
    SchNet* empty = scene.mgr->CreateDefaultNet();
    ASSERT_NE(empty, nullptr);
    const int32_t id = empty->GetIndex();
    empty->MarkSheetDirty(1);
    empty->SetFlag(SchNet::kSplitCheckPending, true);
    EXPECT_TRUE(empty->ValidateAfterDelete(true));
    EXPECT_EQ(scene.Net(id), empty);
    EXPECT_FALSE(empty->TestFlag(SchNet::kSplitCheckPending));
    empty->MarkSheetDirty(1);
    EXPECT_TRUE(empty->ValidateAfterDelete(false));
    EXPECT_EQ(scene.Net(id), nullptr);

    // A net made empty and never marked goes with the full validation.
    SchNet* unmarked = scene.mgr->CreateDefaultNet();
    ASSERT_NE(unmarked, nullptr);
    const int32_t unmarkedId = unmarked->GetIndex();
    EXPECT_TRUE(scene.mgr->ValidateFull());
    EXPECT_EQ(scene.Net(unmarkedId), nullptr);
    for (SchNet* n : scene.Nets()) {
        EXPECT_FALSE(n->IsEmpty());
        EXPECT_FALSE(n->HasDirtySheet());
    }
}

}  // namespace
