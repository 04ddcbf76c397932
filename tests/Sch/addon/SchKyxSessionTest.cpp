// The schematic's add-on topic in the schematic viewer as it starts: the design session with
// its change notifications, the session reset, and the look-ups of sheets, objects, components
// and placed symbols.
#include "tests/Sch/addon/SchKyxFixture.h"

#include "cmn/addon/MmfMgr.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"

namespace {

using test::KyxArgs;

// Counts the resets its design's observer manager delivers.
class ResetCounter : public Observer {
public:
    // The manager is taken from the design given here and kept, so the count stays with that
    // design even when a later open makes another one current.
    explicit ResetCounter(Design& design) : manager_(design.GetObserverMgr()) {
        manager_->AddObserver(this);
    }
    void OnResetObserver() override { ++resets; }
    int resets = 0;

private:
    ObserverMgr* manager_;
};

// The next functions of the walks over sheets and their objects.
// The symbol walk is left out: its next starts a walk of its own.
const char* const kNexts[] = {
    "GetNextCompAttribute", "GetNextLayer",      "GetNextLayerItem", "GetNextSelectedItem",
    "GetNextComponent",     "GetNextCompSymbol", "GetNextCompPin",   "GetNextSymbolPin",
    "GetNextSymAttribute",  "GetNextBusNet",
};

class SchKyxSession : public test::SchKyxTest {
protected:
    // Calls each name in the list with no arguments and expects the no-walk answer. A walk that
    // outlived its session would answer with something else, and the message then gives the call
    // and the moment, as in "GetNextLayer after close".
    void ExpectEveryNextWithoutAWalk(const char* after) {
        for (const char* next : kNexts) {
            EXPECT_EQ(Call(next), Kyx::kNoWalk) << next << " after " << after;
        }
    }
};

TEST_F(SchKyxSession, StartUpRegistersTheTopicAndExitRemovesIt) {
    Start(false);
    // Asserted rather than expected, because the next line reads the endpoint through the pointer
    // found here.
    ASSERT_NE(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX")->endpoint, topic_);
    EXPECT_EQ(TheSchKyxTopicObj(), topic_);
    EXPECT_EQ(topic_->OpenDesignCount(), 0);
    Shut(*app_);
    // The application is destroyed before the look-ups, so they show that neither the channel nor
    // the global accessor still holds the topic afterwards.
    app_.reset();
    EXPECT_EQ(TheMmfMgr().FindByName("MORVEL_KYX"), nullptr);
    EXPECT_EQ(TheSchKyxTopicObj(), nullptr);
}

TEST_F(SchKyxSession, OpenTakesNoOldClientAndNoSecondSession) {
    Start(false);
    // The refused client leaves no trace: no session is counted, no cancel dialog exists and the
    // design's observers stay switched on.
    EXPECT_EQ(Open("", 17999), Kyx::kOldClient);
    EXPECT_EQ(topic_->OpenDesignCount(), 0);
    EXPECT_EQ(topic_->GetCancelDialog(), nullptr);
    EXPECT_TRUE(Design().GetObserverMgr()->IsEnabled());

    EXPECT_EQ(Open(), Kyx::kDone);
    // Read as a little-endian number the four bytes are 0x4650, which is 18000, one above the
    // 17999 that was turned away.
    EXPECT_EQ(Answer(Kyx::kViewerVersion), (std::vector<uint8_t>{0x50, 0x46, 0, 0}));
    EXPECT_EQ(topic_->OpenDesignCount(), 1);
    EXPECT_NE(topic_->GetCancelDialog(), nullptr);
    EXPECT_EQ(Open(), Kyx::kBusy);
    // A call without its argument is answered as such even though a session is running, so the
    // argument is checked ahead of the busy state.
    EXPECT_EQ(Call("OpenDesign"), Kyx::kMissingParameter);
    EXPECT_EQ(Close(), Kyx::kDone);
    EXPECT_EQ(topic_->GetCancelDialog(), nullptr);
    // The refused second open must not upset the first session: one close is enough to end it, and
    // the topic then takes a new one.
    EXPECT_EQ(Open(), Kyx::kDone);
}

TEST_F(SchKyxSession, ASessionKeepsTheDesignQuietAndItsEndResetsTheObserversOnce) {
    Start();
    // Both ways of ending run in the same application, so the second pass also relies on the first
    // having left the topic and the design ready for use.
    for (const bool cancel : {false, true}) {
        // A new counter for each pass starts from zero, which lets the totals below be read as
        // resets of this pass alone.
        ResetCounter observer(Design());
        ASSERT_EQ(Open(), Kyx::kDone);
        EXPECT_FALSE(Design().GetObserverMgr()->IsEnabled());
        ExpectEveryNextWithoutAWalk("open");
        // Walks that ran before the end are gone after it.
        ASSERT_EQ(Call("GetFirstLayer"), Kyx::kDone);
        // The first calls are asserted because a walk that never began would let the no-walk
        // checks after the end pass without proving anything.
        ASSERT_EQ(Call("GetFirstComponent"), Kyx::kDone);
        for (const char* first :
             {"GetFirstCompSymbol", "GetFirstCompPin", "GetFirstCompAttribute"}) {
            ASSERT_EQ(Call(first, KyxArgs().Text(SchKyx::kReference, "U1")), Kyx::kDone) << first;
        }
        // Symbol walks take the reference of a placed part, "U1:A", where the component walks
        // above take the bare "U1".
        for (const char* first : {"GetFirstSymbolPin", "GetFirstSymAttribute"}) {
            ASSERT_EQ(Call(first, KyxArgs().Text(SchKyx::kReference, "U1:A")), Kyx::kDone) << first;
        }
        ASSERT_EQ(Call("GetFirstBusNet", KyxArgs().Text(SchKyx::kBusName, "DATA")), Kyx::kDone);
        if (cancel) {
            topic_->Cancel();
            EXPECT_TRUE(topic_->IsCancelled());
            // The cancel is reported once, to the first call that follows it. The same
            // GetNextLayer is asked again by the helper and then answers that there is no walk, so
            // this line has to stay ahead of the helper.
            EXPECT_EQ(Call("GetNextLayer"), Kyx::kCancelled);
            ExpectEveryNextWithoutAWalk("cancel");
            // The cancel has already ended the session, so the open succeeds with no close before
            // it. The reset count becomes 2: one from the cancelled session and one from this
            // second one.
            EXPECT_EQ(Open(), Kyx::kDone);
            EXPECT_EQ(Close(), Kyx::kDone);
            EXPECT_EQ(observer.resets, 2) << "one for each session";
        } else {
            EXPECT_EQ(Close(), Kyx::kDone);
            ExpectEveryNextWithoutAWalk("close");
            EXPECT_EQ(observer.resets, 1);
        }
        EXPECT_TRUE(Design().GetObserverMgr()->IsEnabled());
        EXPECT_EQ(topic_->OpenDesignCount(), 0);
    }
}

// The design switched off is the one switched on again, though the open made another current.
TEST_F(SchKyxSession, TheDesignQuietenedByTheOpenIsTheOneWokenAtItsEnd) {
    Start(false);
    // Design() gives whichever design is current, and the open below changes that, so the first
    // one is held by pointer.
    SchDesign* first = &Design();
    // Changed, it stays open beside the one the session opens.
    first->SetModifiedFlag(true);
    ResetCounter firstObserver(*first);
    ASSERT_EQ(Open(test::ExampleSchematic().string()), Kyx::kDone);
    // If the open had taken the first design's place instead of standing beside it, the pointer
    // and the checks that follow would mean nothing.
    ASSERT_NE(&Design(), first);
    EXPECT_FALSE(first->GetObserverMgr()->IsEnabled());
    // Only the design that was current when the open was called is quietened; the one it brings in
    // keeps its notifications.
    EXPECT_TRUE(Design().GetObserverMgr()->IsEnabled());
    ResetCounter secondObserver(Design());
    EXPECT_EQ(Close(), Kyx::kDone);
    EXPECT_TRUE(first->GetObserverMgr()->IsEnabled());
    EXPECT_EQ(firstObserver.resets, 1);
    // Zero here and one above show that the close goes back to the remembered design and does not
    // take the current one.
    EXPECT_EQ(secondObserver.resets, 0);
}

// An untouched new design gives way to the file the session opens: it is forgotten as it goes.
TEST_F(SchKyxSession, ADesignClosedWhileQuietIsNotWokenAfterwards) {
    Start(false);
    ASSERT_EQ(Open(test::ExampleSchematic().string()), Kyx::kDone);
    // A count of one means the design that was switched off has been destroyed. The close must
    // then finish the session without reaching for it.
    ASSERT_EQ(app_->CountDocuments(), 1u);
    EXPECT_EQ(Close(), Kyx::kDone);
    EXPECT_TRUE(Design().GetObserverMgr()->IsEnabled());
}

TEST_F(SchKyxSession, AFailedOpenWakesTheDesignAndTheSessionStillCounts) {
    Start(false);
    // Changed, it is not given up for the file the open tries.
    Design().SetModifiedFlag(true);
    ResetCounter observer(Design());
    // The client is told that all went well although the file does not exist. The failure shows
    // only in the state: no cancel dialog, and observers already on again with their one reset
    // before any close is called.
    EXPECT_EQ(Open((folders_.Root() / "missing.sch").string()), Kyx::kDone);
    EXPECT_EQ(topic_->OpenDesignCount(), 1);
    EXPECT_EQ(topic_->GetCancelDialog(), nullptr);
    EXPECT_TRUE(Design().GetObserverMgr()->IsEnabled());
    EXPECT_EQ(observer.resets, 1);
}

// The viewer starts a new design when its last one closes: the scene's parts are gone.
TEST_F(SchKyxSession, FileCloseInAnyCaseClosesTheChangedDesignWithoutAskingOtherTextsDoNot) {
    Start();
    // The text that closes the design comes last, since it takes the scene's parts with it and the
    // two passes before it still need to find R1.
    for (const char* text : {"", "Close", "fileclose"}) {
        ASSERT_EQ(Open(), Kyx::kDone);
        // Set again on each pass so that a closing design would have a reason to ask about saving;
        // the box count after the loop shows that it did not.
        Design().SetModifiedFlag(true);
        EXPECT_EQ(Close(text), Kyx::kDone);
        EXPECT_EQ(topic_->OpenDesignCount(), 0);
        // Both sides are truth values: for "Close" R1 is still found, so false meets false; for
        // "fileclose" it is gone, so true meets true.
        EXPECT_EQ(Nets().FindComponentByName("R1") == nullptr, std::string(text) == "fileclose")
            << text;
    }
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_EQ(Call("CloseDesign"), Kyx::kMissingParameter);
}

TEST_F(SchKyxSession, SheetsAreFoundByNameInAnyCase) {
    Start();
    Sheet* sheet = nullptr;
    // Three kinds of bad name have codes of their own: a null pointer, a name no sheet has and,
    // through the client's call below, an empty text.
    EXPECT_EQ(topic_->FindLayerByName(nullptr, &sheet), Kyx::kIdMinusOne);
    EXPECT_EQ(topic_->FindLayerByName("nowhere", &sheet), Kyx::kNoSuchLayer);
    EXPECT_EQ(topic_->FindLayerByName("LOGIC", &sheet), Kyx::kDone);
    EXPECT_EQ(sheet, Sheets().GetSheet(2));

    EXPECT_EQ(Call("GetLayerByName", KyxArgs().Text(Kyx::kLayerName, "")), SchKyx::kEmptySheetName);
    EXPECT_EQ(Call("GetLayerByName", KyxArgs().Text(Kyx::kLayerName, "sheet1")), Kyx::kDone);
    // The answer comes back as a record, and the layout is what locates the "layer id" field in
    // it.
    EXPECT_EQ(Int(Kyx::kLayerRecord, KyxLayout(KyxRecord::Layer), "layer id"), 1);
}

TEST_F(SchKyxSession, ObjectsOnSheetsAndPinsOfPlacedSymbolsAreFoundById) {
    Start();
    // The cases cover an object lying directly on a sheet, a pin that is reached through its
    // symbol, and an object on a sheet other than the first.
    const struct {
        const char* what;
        DrawObj* object;
    } found[] = {
        {"symbol", r1_}, {"its second pin", r1_->Pins().at(1)}, {"wire", clk_},
        {"port", port_}, {"bus on the second sheet", bus_},
    };
    for (const auto& [what, object] : found) {
        EXPECT_EQ(topic_->FindObjectById(0, object->GetSerial()), object) << what;
    }
    // A component has a serial too, but it belongs to the netlist and is not drawn on a sheet, so
    // the search must not return it.
    CmpInst* component = Nets().FindComponentByName("R1");
    EXPECT_EQ(topic_->FindObjectById(0, component->GetSerial()), nullptr);
    EXPECT_EQ(topic_->FindObjectById(0, -1), nullptr);

    // Filed after the look-ups above, it is found too.
    Wire* later = test::SchSheetBuilder(2).WireFrom(test::SchSheetBuilder::Mil(3000, 1000),
                                                    test::SchSheetBuilder::Mil(3000, 2000));
    // An index of serials filled by the earlier look-ups and never brought up to date would miss
    // this wire.
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(topic_->FindObjectById(0, later->GetSerial()), later);
}

TEST_F(SchKyxSession, ComponentsAndPlacedSymbolsAreFoundByReference) {
    Start();
    CmpInst* component = nullptr;
    EXPECT_EQ(topic_->FindComponent(nullptr, &component), Kyx::kIdMinusOne);
    EXPECT_EQ(topic_->FindComponent("", &component), SchKyx::kEmptyReference);
    // References are matched with their case, unlike sheet names: "u1" fails where "U1" succeeds.
    EXPECT_EQ(topic_->FindComponent("u1", &component), Kyx::kNotFound);
    EXPECT_EQ(topic_->FindComponent("U1", &component), Kyx::kDone);
    EXPECT_EQ(component, Nets().FindComponentByName("U1"));

    // A part may be named by letter or by number, so "U1:A" and "U1:1" lead to the same symbol.
    // The bare "U1" finds it as well, while "U1:2" has no placed symbol and is not found.
    const struct {
        const char* reference;
        int32_t code;
        Symbol* symbol;
    } symbols[] = {
        {"R1", Kyx::kDone, r1_},
        {"U1", Kyx::kDone, u1_},
        {"U1:A", Kyx::kDone, u1_},
        {"U1:1", Kyx::kDone, u1_},
        {"U1:2", Kyx::kNotFound, nullptr},
        {"U9", Kyx::kNotFound, nullptr},
        {"", SchKyx::kEmptyReference, nullptr},
    };
    for (const auto& [reference, code, wanted] : symbols) {
        Symbol* symbol = nullptr;
        EXPECT_EQ(topic_->FindSymbol(reference, &symbol), code) << reference;
        EXPECT_EQ(symbol, wanted) << reference;
    }

    Symbol* symbol = nullptr;
    EXPECT_EQ(topic_->FindSymbolByPartNumber("U1", 1, &symbol), Kyx::kDone);
    EXPECT_EQ(symbol, u1_);
    EXPECT_EQ(topic_->FindSymbolByPartNumber("U1", 2, &symbol), Kyx::kNotFound);
    // The variable still held the symbol from the successful call before, so null here proves that
    // a failed look-up clears its output.
    EXPECT_EQ(symbol, nullptr);
    EXPECT_EQ(topic_->FindSymbolByPartNumber("", 1, &symbol), SchKyx::kEmptyReference);
}

}  // namespace
