// The cross-reference merge table of an older schematic database import (its buckets, the group
// totals, the targets offered and taken out), the cross-reference file dialog, and the layer map
// with its dialog and the choices the settings file keeps from one import to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/olddb/SchLayerMapDlg.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/XrefFileDlg.h"
#include "Sch/olddb/XrefMergeDlg.h"
#include "cmn/interchange/WrafObj4.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/ListBox.h"
#include "tests/Sch/fixtures/MemoryMdSource.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Answers file dialogs with one path (none: cancelled) and keeps the request.
class OneFileAnswer : public plat::FileDialogPolicy {
public:
    // Takes over as the file dialog policy for the object's lifetime. The call returns the policy
    // that was active, which the destructor puts back, so nested instances must end in reverse
    // order.
    explicit OneFileAnswer(std::optional<std::string> path)
        : path_(std::move(path)), previous_(plat::SetFileDialogPolicy(this)) {}
    ~OneFileAnswer() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        requests.push_back(request);
        if (!path_) {
            return std::nullopt;
        }
        plat::FileDialogAnswer answer;
        // A single path, even if the request would allow several.
        answer.paths = {*path_};
        return answer;
    }
    std::vector<plat::FileDialogRequest> requests;

private:
    std::optional<std::string> path_;
    plat::FileDialogPolicy* previous_;
};

// Returns the rows from top to bottom. A missing control, or one that is not a list box, gives an
// empty vector, so the caller's comparison fails rather than the loop using a null pointer.
std::vector<std::string> ListTexts(const plat::Dialog& dialog, uint32_t id) {
    std::vector<std::string> texts;
    const auto* list = dialog.GetControlAs<plat::ListBox>(id);
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
        texts.push_back(list->ItemText(i));
    }
    return texts;
}

class SchWraflTest : public ::testing::Test {
protected:
    // Loads the cross-reference file of the lines into the importer.
    void LoadXref(const std::string& lines) {
        const auto path = files.WriteFile("parts.fil", lines);
        // The test sets the flag itself because it calls the reader directly. BuildMergeTable is
        // also run without this step, to cover an import that has no cross-reference.
        importer.xrefLoaded = importer.xref.ReadFile(path.string().c_str(), nullptr);
        // A failed ASSERT returns only from this helper, and the calling test runs on.
        ASSERT_TRUE(importer.xrefLoaded);
    }
    // Copies the entries bucket by bucket. Their order therefore follows the name hash and not the
    // file, and callers must sort or compare without regard to order.
    std::vector<SchMdMergeEntry> Entries() const {
        std::vector<SchMdMergeEntry> all;
        for (const auto& bucket : importer.mergeTable) {
            all.insert(all.end(), bucket.begin(), bucket.end());
        }
        return all;
    }
    void BuildMap(const std::vector<std::string>& names) {
        Wraf_Lyrstr table;
        for (size_t i = 0; i < names.size(); ++i) {
            // The second field is the position plus one. It differs from the position on purpose
            // of the checks below: the map's numbers for new names turn out to be the zero-based
            // positions.
            table.entries.push_back({names[i], static_cast<int32_t>(i) + 1});
        }
        importer.BuildLayerMap(table);
    }
    std::string Saved(const std::string& key) {
        IniFile& ini = schematic.Settings().File();
        // The scope selects the import's section only until this function returns. A key that is
        // not there reads as an empty string.
        IniSectionScope scope(ini, "OlderDatabaseImport");
        char value[128] = {};
        ini.GetString(key.c_str(), value, sizeof value, "");
        return value;
    }
    static plat::ListBox& Layers(plat::Dialog& d) {
        return *d.GetControlAs<plat::ListBox>(SchLayerMapDlg::kLayers);
    }
    // Rows read "NAME\tSTATE", so only the part before the tab is compared, with exact case. A
    // miss records a failure and returns row 0, which lets the dialog script go on with a valid
    // index.
    static int32_t RowOf(plat::Dialog& d, const std::string& name) {
        const std::vector<std::string> rows = ListTexts(d, SchLayerMapDlg::kLayers);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].substr(0, rows[i].find('\t')) == name) {
                return static_cast<int32_t>(i);
            }
        }
        ADD_FAILURE() << name;
        return 0;
    }

    test::NewSchematic schematic;
    test::ScopedTempConfig files;
    test::ScriptedDialogs dialogs;
    // Must stay below the schematic: it is built from the schematic's design, and members are
    // destroyed in reverse order, so the importer goes first.
    SchMdIn importer{*schematic.design, std::make_unique<MemoryMdSource>()};
};

TEST_F(SchWraflTest, TheBucketIsTheNameHashOfSignedCharacters) {
    struct Case {
        const char* name;
        int32_t bucket;
    };
    // 0xE9 is -23 as a signed character and 233 as an unsigned one, which is what separates the
    // two ways of hashing. The literal below is split because a hex escape takes in every hex
    // digit that follows, and the A would become part of it.
    for (const Case& c : {Case{"A", 10}, Case{"AB", 0}, Case{"\xE9", 1},
                          Case{"\xE9"
                               "A",
                               3},
                          Case{"", 0}}) {
        EXPECT_EQ(SchMdIn::MergeBucketOf(c.name), c.bucket) << c.name;
    }
    // Long names run the hash far past 32 bits: it wraps instead of overflowing.
    const int32_t bucket = SchMdIn::MergeBucketOf(std::string(300, '\x9F').c_str());
    // Only the range matters here. The result is used as an index into the table after a cast to
    // size_t, so a negative remainder would land far outside it.
    EXPECT_TRUE(bucket >= 0 && bucket < SchMdIn::kMergeBuckets);
}

TEST_F(SchWraflTest, AGroupGivesEachTypeItsPartGroupAndTheGroupTotal) {
    LoadXref(
        "1 7400 DIP14 (7=GND,14=VCC) 7400A\n"
        "1 7400 DIP14 (7=GND,14=VCC) 7400B\n"
        "2 7400 DIP14 (7=GND,14=VCC) 7400CD\n"
        "1 LONE SIP3 LONE1\n");
    ASSERT_TRUE(importer.BuildMergeTable());
    // The merge dialog comes up once for the whole table. No answer is scripted for it here, and
    // the build still goes through.
    ASSERT_EQ(dialogs.Count(), 1u);
    std::vector<int32_t> indexes;
    for (const char* name : {"7400A", "7400B", "7400CD"}) {
        const SchMdMergeEntry* entry = importer.FindMerge(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->target, "7400");
        // The leading numbers of the group's lines are added up: 1 + 1 + 2 = 4. Each member
        // carries this total, not its own share.
        EXPECT_EQ(entry->partCount, 4) << name;
        indexes.push_back(entry->index);
        // Filed in the bucket of the name's hash.
        const auto& bucket = importer.mergeTable[static_cast<size_t>(SchMdIn::MergeBucketOf(name))];
        EXPECT_TRUE(std::any_of(bucket.begin(), bucket.end(),
                                [&](const SchMdMergeEntry& e) { return e.oldName == name; }));
    }
    // Sorted first, so the check asks only that the three members have the distinct indexes 1 to
    // 3, not which member has which.
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2, 3}));
    // A type alone in its group is not merged; lookups compare exactly.
    EXPECT_EQ(importer.FindMerge("LONE1"), nullptr);
    EXPECT_EQ(importer.FindMerge("7400a"), nullptr);
    EXPECT_EQ(importer.FindMerge(nullptr), nullptr);
    // An entry filed by hand after the table was built is found as well.
    SchMdMergeEntry added;
    added.oldName = "LONE1";
    added.target = "LONE";
    // The entry has to go into the bucket of its old name's hash, the same place the entries of
    // the build are filed in.
    importer.mergeTable[static_cast<size_t>(SchMdIn::MergeBucketOf("LONE1"))].push_back(added);
    ASSERT_NE(importer.FindMerge("LONE1"), nullptr);
    EXPECT_EQ(importer.FindMerge("LONE1")->target, "LONE");
}

TEST_F(SchWraflTest, TwoGroupsOfOneTargetEndWithTheSecondGroupsTotal) {
    LoadXref(
        "1 ls00 DIP14 LS00A\n"
        "1 ls00 DIP14 LS00B\n"
        "3 LS00 SO14 LS00X\n"
        "3 LS00 SO14 LS00Y\n");
    std::vector<std::string> offered;
    // The script only reads the list and presses nothing; the build still returns true.
    dialogs.On(XrefMergeDlg::kTemplateId,
               [&](plat::Dialog& d) { offered = ListTexts(d, XrefMergeDlg::kTargets); });
    ASSERT_TRUE(importer.BuildMergeTable());
    const std::vector<SchMdMergeEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    for (const SchMdMergeEntry& entry : entries) {
        // The ls00 lines add up to 1 + 1 = 2 and the LS00 lines to 3 + 3 = 6. All four entries end
        // with 6, neither 2 nor the sum 8.
        EXPECT_EQ(entry.partCount, 6) << entry.oldName;
    }
    // The two spellings differ only in case and are offered as one target.
    EXPECT_EQ(offered, std::vector<std::string>{"LS00"});
}

TEST_F(SchWraflTest, TargetsMovedOutOfTheMergeLoseTheirEntries) {
    LoadXref(
        "1 U10 DIP14 A10\n1 U10 DIP14 B10\n"
        "1 U2 DIP8 A2\n1 U2 DIP8 B2\n"
        "1 U9 DIP16 A9\n1 U9 DIP16 B9\n");
    // The file names U10 first, and plain text order would also put it before U2. Natural order
    // compares the digits as numbers, giving 2, 9, 10.
    dialogs.On(XrefMergeDlg::kTemplateId, [](plat::Dialog& d) {
        // Natural order, the move button waiting for a selection.
        EXPECT_EQ(ListTexts(d, XrefMergeDlg::kTargets),
                  (std::vector<std::string>{"U2", "U9", "U10"}));
        auto* move = d.GetControl(XrefMergeDlg::kMoveOut);
        EXPECT_FALSE(move->IsEnabled());
        auto* list = d.GetControlAs<plat::ListBox>(XrefMergeDlg::kTargets);
        // Each click adds its row to the selection, so U2 and U10 are both marked and leave with
        // one press of the button.
        list->Click(0);
        list->Click(2);
        EXPECT_TRUE(move->IsEnabled());
        d.Click(XrefMergeDlg::kMoveOut);
        // The moved rows took the selection with them, so the button waits again.
        EXPECT_FALSE(move->IsEnabled());
        EXPECT_EQ(ListTexts(d, XrefMergeDlg::kTargets), std::vector<std::string>{"U9"});
        d.Click(plat::kIdOk);
    });
    ASSERT_TRUE(importer.BuildMergeTable());
    std::vector<std::string> kept;
    for (const SchMdMergeEntry& entry : Entries()) {
        kept.push_back(entry.oldName);
    }
    // The entries come out in bucket order, which depends on the hash.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"A9", "B9"}));
}

TEST_F(SchWraflTest, TheMergeAsksNothingWithoutGroupsAndStopsWhenCancelled) {
    EXPECT_TRUE(importer.BuildMergeTable());  // no cross-reference loaded
    // The two lines share a package but not a target, so neither has a partner to merge with.
    LoadXref("1 SOLO DIP8 S1\n1 OTHER DIP8 S2\n");
    EXPECT_TRUE(importer.BuildMergeTable());  // no group of two
    EXPECT_EQ(dialogs.Count(), 0u);

    LoadXref("1 PAIR DIP8 P1\n1 PAIR DIP8 P2\n");
    dialogs.Answer(XrefMergeDlg::kTemplateId, plat::kIdCancel);
    // False is kept for a cancelled dialog. Having nothing to merge, as in the calls above,
    // returns true.
    EXPECT_FALSE(importer.BuildMergeTable());
}

TEST_F(SchWraflTest, TheCrossReferenceIsOnlyTheFileTheUserBrowsedFor) {
    // Accepted without browsing: no cross-reference, whatever was proposed.
    std::string path = "/old/design.fil";
    // The path goes in as a proposal and comes out as the choice. Accepting without a browsed file
    // clears it.
    ASSERT_TRUE(importer.ChooseXrefFile(path));
    EXPECT_EQ(path, "");

    // Answers the file dialogs from here to the end of the test; the call above ran without it.
    OneFileAnswer browsed("/old/parts.fil");
    std::string shown;
    dialogs.On(XrefFileDlg::kTemplateId, [&](plat::Dialog& d) {
        // The proposal is not shown as if it were chosen. It only reaches the file dialog, as the
        // file name checked below.
        EXPECT_EQ(d.ItemText(XrefFileDlg::kPathLabel), "");
        d.Click(XrefFileDlg::kBrowse);
        shown = d.ItemText(XrefFileDlg::kPathLabel);
        d.Click(plat::kIdOk);
    });
    path = "/old/design.fil";
    ASSERT_TRUE(importer.ChooseXrefFile(path));
    EXPECT_EQ(path, "/old/parts.fil");
    EXPECT_EQ(shown, "/old/parts.fil");
    ASSERT_EQ(browsed.requests.size(), 1u);
    const plat::FileDialogRequest& request = browsed.requests[0];
    EXPECT_EQ(request.title, "Cross-Reference File");
    EXPECT_EQ(request.defaultExtension, "xrf");
    EXPECT_EQ(request.fileName, "/old/design.fil");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].second, "*.fil");

    dialogs.On(XrefFileDlg::kTemplateId, [](plat::Dialog& d) { d.Click(plat::kIdCancel); });
    path = "/old/design.fil";
    EXPECT_FALSE(importer.ChooseXrefFile(path));
    // Cancelling leaves the caller's path as it was, unlike accepting without browsing, which
    // empties it.
    EXPECT_EQ(path, "/old/design.fil");
}

TEST_F(SchWraflTest, TheLayerMapHoldsThePredefinedLayersThenTheDatabasesNewNames) {
    // Six names give three new rows. user3 and Doc1 match predefined layers in another case, and
    // POWER repeats power, so the 18 predefined rows grow to 21.
    BuildMap({"user3", "SIGNALS", "power", "POWER", "Doc1", "LONGNAMEXYZ"});
    const auto& rows = importer.layerMap.Rows();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].name, "USER1");
    EXPECT_EQ(rows[0].number, 11491);
    EXPECT_EQ(rows[17].name, "DOC6");
    EXPECT_EQ(rows[17].number, 11508);
    // Each new name with its index in the table, cut to eight characters.
    EXPECT_EQ(rows[18].name, "SIGNALS");
    EXPECT_EQ(rows[18].number, 1);
    EXPECT_EQ(rows[19].name, "power");
    EXPECT_EQ(rows[19].number, 2);
    EXPECT_EQ(rows[20].name, "LONGNAME");
    // The position in the table, although BuildMap stored 6 beside this name. Names that add no
    // row still count, which is why 3 and 4 are left out.
    EXPECT_EQ(rows[20].number, 5);

    struct Case {
        int32_t id;
        bool used;
    };
    // New names start unused. Number 4 is the position of Doc1, which got no row of its own, and
    // 11490 lies just below the predefined range; numbers without a row count as unused.
    for (const Case& c : {Case{11491, true}, Case{11493, true}, Case{11494, false},
                          Case{11495, false}, Case{11496, true}, Case{11508, true}, Case{1, false},
                          Case{2, false}, Case{4, false}, Case{11490, false}}) {
        EXPECT_EQ(importer.IsLayerUsed(c.id), c.used) << c.id;
    }
    EXPECT_EQ(importer.layerMap.selectedLayer, 11493);
    // The lookup by name ignores case.
    EXPECT_EQ(importer.layerMap.NumberOfName("signals"), 1);
}

TEST_F(SchWraflTest, AcceptingTheLayerMapSavesTheChoicesForTheNextImport) {
    BuildMap({"SIGNALS"});
    // Kept to check that saving leaves the settings file in the section it was in.
    const std::optional<std::string> section = schematic.Settings().File().GetSection();
    // Headless the defaults are taken and saved.
    ASSERT_EQ(importer.RunLayerMapDlg(), 1);
    EXPECT_TRUE(importer.layerMapAccepted);
    EXPECT_EQ(importer.layerMap.selectedLayer, 11493);
    EXPECT_EQ(Saved("SchLayer0"), "USER1,1");
    EXPECT_EQ(Saved("SchLayer3"), "USER4,0");
    // The key number is the row and the value is the name with its flag. Row 18 is the first one
    // after the predefined layers 0 to 17.
    EXPECT_EQ(Saved("SchLayer18"), "SIGNALS,0");
    EXPECT_EQ(schematic.Settings().File().GetSection(), section);

    // The symbol layer ignored: the symbol layer falls to the used layer now in its place.
    dialogs.On(SchLayerMapDlg::kTemplateId, [&](plat::Dialog& d) {
        auto* combo = d.GetControlAs<plat::ComboBox>(SchLayerMapDlg::kSymbolLayer);
        EXPECT_EQ(combo->Text(), "USER3");
        EXPECT_EQ(Layers(d).ItemText(RowOf(d, "USER4")), "USER4\tIGNORED");
        Layers(d).SetSel(RowOf(d, "USER3"), true);
        d.Click(SchLayerMapDlg::kIgnore);
        // USER3 was 11493. The layers 11494 and 11495 are unused by default, so the next used one
        // is 11496, USER6.
        EXPECT_EQ(combo->Text(), "USER6");
        // Clears the selection so that the Use button acts on SIGNALS alone.
        d.Click(SchLayerMapDlg::kSelectNone);
        Layers(d).SetSel(RowOf(d, "SIGNALS"), true);
        d.Click(SchLayerMapDlg::kUse);
        d.Click(plat::kIdOk);
    });
    ASSERT_EQ(importer.RunLayerMapDlg(), 1);
    EXPECT_FALSE(importer.IsLayerUsed(11493));
    // SIGNALS is the only name in the table, so its number is position 0.
    EXPECT_TRUE(importer.IsLayerUsed(0));
    EXPECT_EQ(importer.layerMap.selectedLayer, 11496);

    // The next import's map starts from the defaults and the dialog brings the choices back;
    // the defaults button undoes them.
    BuildMap({"SIGNALS"});
    std::vector<std::string> restored;
    std::vector<std::string> defaults;
    dialogs.On(SchLayerMapDlg::kTemplateId, [&](plat::Dialog& d) {
        // Read before the defaults button is pressed, while the rows still show what was loaded
        // from the settings.
        restored = {Layers(d).ItemText(RowOf(d, "USER3")), Layers(d).ItemText(RowOf(d, "SIGNALS"))};
        d.Click(SchLayerMapDlg::kDefaults);
        defaults = {Layers(d).ItemText(RowOf(d, "USER3")), Layers(d).ItemText(RowOf(d, "SIGNALS"))};
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(importer.RunLayerMapDlg(), 0);
    EXPECT_FALSE(importer.layerMapAccepted);
    EXPECT_EQ(restored, (std::vector<std::string>{"USER3\tIGNORED", "SIGNALS\tUSED"}));
    EXPECT_EQ(defaults, (std::vector<std::string>{"USER3\tUSED", "SIGNALS\tIGNORED"}));
    // Cancelled: nothing saved.
    EXPECT_EQ(Saved("SchLayer2"), "USER3,0");
}

TEST_F(SchWraflTest, OnlyTheFirstTwoHundredSavedChoicesAreRead) {
    std::vector<std::string> names;
    for (int i = 0; i < 250; ++i) {
        names.push_back("L" + std::to_string(i));
    }
    BuildMap(names);
    dialogs.On(SchLayerMapDlg::kTemplateId, [](plat::Dialog& d) {
        d.Click(SchLayerMapDlg::kSelectAll);
        d.Click(SchLayerMapDlg::kUse);
        d.Click(plat::kIdOk);
    });
    ASSERT_EQ(importer.RunLayerMapDlg(), 1);
    // Saving has no limit of 200: the 18 predefined rows and 250 names fill rows 0 to 267, and the
    // last one is written too.
    EXPECT_EQ(Saved("SchLayer267"), "L249,1");

    // A fresh map has the new names unused again, so a flag of 1 below can only come from the
    // settings.
    BuildMap(names);
    SchLayerMapDlg::LoadChoices(importer.layerMap);
    EXPECT_EQ(importer.layerMap.used[199], 1);  // L181
    // Row 200 was saved as used, but keys are read only from 0 to 199, so it keeps its default.
    EXPECT_EQ(importer.layerMap.used[200], 0);  // L182
}

TEST_F(SchWraflTest, SavedChoicesGiveTheirFlagsAndBadOnesAreSkipped) {
    BuildMap({"SIGNALS"});
    {
        IniFile& ini = schematic.Settings().File();
        // Ends with this block, so LoadChoices has to find the section by itself.
        IniSectionScope scope(ini, "OlderDatabaseImport");
        ini.WriteString("SchLayer0", "USER1");
        ini.WriteString("SchLayer1", "NOSUCH,1");
        // Choices are matched by name, not by key number: key 2 would be the row of USER3, yet
        // this one reaches SIGNALS, and in another case.
        ini.WriteString("SchLayer2", "signals,1");
        ini.WriteString("SchLayer3", "USER2,99999999999");
        ini.WriteString("SchLayer4", "USER4,1");
        ini.WriteString("SchLayer5", "user4,0");
        ini.WriteString("SchLayer6", "USER6,-1");
    }
    SchLayerMapDlg::LoadChoices(importer.layerMap);
    EXPECT_TRUE(importer.IsLayerUsed(11491));
    EXPECT_TRUE(importer.IsLayerUsed(0));
    // The flag 99999999999 does not fit in 32 bits, and USER2 still reads as used.
    EXPECT_TRUE(importer.IsLayerUsed(11492));
    EXPECT_FALSE(importer.IsLayerUsed(11494));  // the later key of the name wins
    EXPECT_FALSE(importer.IsLayerUsed(11496));  // a flag below 0 drops the layer's items
}

}  // namespace
