// Converting older records: points, words and styles; graphic items and dimensions; nets,
// attributes, placements of instances, designators, gates and component definitions.
#include <gtest/gtest.h>

#include "cmn/olddb/MdIn.h"
#include "cmn/olddb/MdObj3.h"
#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

using test::AddText;
namespace T = MdItemTag;

// Converts older rows and item pairs into Wraf records and compares the resulting fields. The
// MdConversions tests fill tables and holders in memory and call the converters directly, while
// the MdImport tests write a file with OldDbWriter and load it through a WrafReader. The
// converters share global state: the current rotation and flip, the flavour, the layer pairs and
// the layer map in WrafState(). Steps within a test therefore depend on their order, as one
// conversion can leave a rotation that the next one uses. Several tests also rebuild the same
// record to show that earlier contents do not remain.
class MdConversions : public test::OldDbMemoryTest {};

TEST_F(MdConversions, PointsTurnByTheCurrentRotationAndScaleByTheirDefinition) {
    MdDefinitionRow* definition = nullptr;
    MdInstanceRow* owner = NewInstance(&definition);
    float x = 0, y = 0;
    // The origin stays put at any angle. The full turn below must give back 3.0 exactly, since
    // EXPECT_EQ allows floats no rounding error.
    MdRotatePoint(x, y, 37);
    EXPECT_EQ(x, 0.0f);
    x = 3;
    MdRotatePoint(x, y, 360);
    EXPECT_EQ(x, 3.0f);

    // The rotation the last definition left applies to a design point too.
    MdCurrentRotation() = 90;
    // A hundred stored units make 1.0, and a rotation of 90 turns clockwise: (100, 0) lands on (0,
    // -1.0) and (0, 100) on (1.0, 0).
    EXPECT_EQ(MdPointOf({100, 0}, owner, MdPlace::Design), (WrafPoint{0, -1.0}));
    EXPECT_EQ(MdPointOf({0, 100}, owner, MdPlace::Design), (WrafPoint{1.0, 0}));
    definition->rotation = 0;
    // The scale divides the stored value, so at 50 the point (100, -300) becomes (2.0, -6.0),
    // twice what it gives at 100. Converting a definition point also replaces the current rotation
    // with the definition's own, which is why the 90 set above reads 0 afterwards.
    definition->scale = 50;
    EXPECT_EQ(MdPointOf({100, -300}, owner, MdPlace::Definition), (WrafPoint{2.0, -6.0}));
    EXPECT_EQ(MdCurrentRotation(), 0);
    WrafTextSettings settings;
    // Text sizes follow the definition's scale as points do: 150 / 50 = 3.0.
    MdTextStyle(owner, {0, 150}, MdPlace::Definition, settings);
    EXPECT_DOUBLE_EQ(settings.size, 3.0);

    // One quarter turn about the definition's origin.
    definition->scale = 100;
    // The origin is subtracted before the turn and not added back: 20 - 10 leaves (10, 0), which a
    // quarter turn takes to (0, 10). This turn is counterclockwise, opposite to the one the
    // current rotation makes.
    definition->originX = 10;
    owner->orientation = 1;
    int32_t px = 20, py = 0;
    ASSERT_EQ(MdPlacePoint(owner, MdPlace::Instance, px, py), 0);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 10);
    // A point whose owner has no definition row stays as it is stored.
    owner->definition = 999;
    EXPECT_EQ(MdPointOf({100, -300}, owner, MdPlace::Definition), (WrafPoint{1.0, -3.0}));
}

TEST_F(MdConversions, AFlippedBoardDefinitionPutsItsLayersOnTheirPartners) {
    // The table is indexed by the layer's own number, and the partner comes from the first value
    // of the entry: 5 goes to 9, not to 126.
    md_layer_pairs()[5] = {9, 126};
    MdCurrentFlip() = true;
    EXPECT_EQ(MdFlippedLayer(5), 9);
    EXPECT_EQ(MdFlippedLayer(6), 6);  // paired with nothing
    MdCurrentFlip() = false;
    EXPECT_EQ(MdFlippedLayer(5), 5);
    Flavour(kMdFlavourSchematic);
    // Pair and flip are set again after the change of flavour, so the unchanged 5 below is due to
    // the schematic flavour and not to an empty table or a cleared flip.
    md_layer_pairs()[5] = {9, 126};
    MdCurrentFlip() = true;
    EXPECT_EQ(MdFlippedLayer(5), 5);  // schematics have no layer pairs
}

TEST_F(MdConversions, HeaderAndStyleWordsGiveWidthsStylesAndJustifications) {
    // The high half of the word is the width in hundredths, 0x19 = 25 giving 0.25. The low half is
    // a style code that is mapped, not copied: 1 gives style 3, 0 gives 1 and 2 gives 2.
    EXPECT_DOUBLE_EQ(MdWidthOf(0x00190001), 0.25);
    EXPECT_EQ(MdLineStyleOf(0x00190001), 3);
    EXPECT_EQ(MdLineStyleOf(0), 1);
    EXPECT_EQ(MdLineStyleOf(2), 2);
    EXPECT_EQ(MdLineStyleOf(7), 1);  // a code no style stands for
    WrafTextSettings settings;
    // The style word packs several fields: the low bits hold the rotation 2, bit 3 the mirror, and
    // the fields from bits 4 and 7 hold 1 and 5, which together make justification 10. A null
    // owner is accepted here.
    MdTextStyle(nullptr, {(1 << 4) | (5 << 7) | 2 | (1 << 3), 250}, 0, settings);
    EXPECT_EQ(settings.justification, 10);
    EXPECT_EQ(settings.rotation, 2.0);
    EXPECT_EQ(settings.mirror, 1);
    // The same settings are filled again, so the 5 shows that a zero word overwrites the earlier
    // 10 with a justification of its own.
    MdTextStyle(nullptr, {0, 0}, 0, settings);
    EXPECT_EQ(settings.justification, 5);
}

TEST_F(MdConversions, ItemsOfOneSectionShareItsWordAndShortItemsFail) {
    // The section word stands once, before all its arcs: width 4 gives 0.04 and code 1 gives style
    // 3. The nine pairs that follow are three arcs of three pairs each, so with the rectangle and
    // the circle five items come out.
    std::vector<MdPair> pairs = {{T::Arc, (4 << 16) | 1}};
    for (int32_t i = 0; i < 9; ++i) {
        pairs.push_back({i, i});
    }
    pairs.insert(pairs.end(), {{T::Rectangle, 0}, {1, 1}, {2, 2}, {T::WidthCircle, 0}, {3, 3}, {40, 0}});
    std::vector<WrafChild<Wraf_Obj>> items;
    ASSERT_EQ(MdConvertGraphics(MdCursor(pairs.data(), static_cast<int32_t>(pairs.size())),
                                MdGraphics::Design, MdPlace::Design, Design(), items), 0);
    ASSERT_EQ(items.size(), 5u);
    for (int32_t i = 0; i < 3; ++i) {
        const auto& arc = static_cast<const Wraf_Arc&>(*items[static_cast<size_t>(i)]);
        EXPECT_DOUBLE_EQ(arc.width, 0.04);
        EXPECT_EQ(arc.lineStyle, 3);
    }
    // A new tag brings a new word, so the arcs' 0.04 does not carry over. A zero word gives the
    // rectangle a width of 1.0, while the circle gets 0.0 and takes its radius from the 40, as
    // 0.4.
    EXPECT_DOUBLE_EQ(static_cast<const Wraf_R&>(*items[3]).width, 1.0);
    EXPECT_DOUBLE_EQ(static_cast<const Wraf_C&>(*items[4]).width, 0.0);
    EXPECT_DOUBLE_EQ(static_cast<const Wraf_C&>(*items[4]).radius, 0.4);

    // Each list stops one step early: an arc with two of its three pairs, a rectangle with one of
    // two, a text with nothing after its first pair. All must answer 2 instead of reading past the
    // count given to the cursor.
    for (const std::vector<MdPair>& cut : {std::vector<MdPair>{{T::Arc, 0}, {1, 1}, {2, 2}},
                                           std::vector<MdPair>{{T::Rectangle, 0}, {1, 1}},
                                           std::vector<MdPair>{{T::Text, 0}, {1, 1}}}) {
        items.clear();
        EXPECT_EQ(MdConvertGraphics(MdCursor(cut.data(), static_cast<int32_t>(cut.size())),
                                    MdGraphics::Design, MdPlace::Design, Design(), items), 2);
    }
}

TEST_F(MdConversions, PolygonsEndAtTheirEndTagOrAtAnyPairThatOpensNoPart) {
    // No part tag follows the polygon's own, so its pairs go straight to the outline. The 5 in the
    // high half of the word becomes the 0.05 of polyap.
    const std::vector<MdPair> bare = {{T::Polygon, 5 << 16}, {1, 1}, {2, 2}, {T::PolyEnd, 0}};
    MdCursor c(bare.data(), 4);
    Wraf_Poly polygon;
    ASSERT_EQ(polygon.BuildFromOldDatabase(c, MdPlace::Design, Design()), 0);
    // The cursor stops on the end tag itself and not behind it, so stepping over that pair is left
    // to the caller.
    EXPECT_EQ(c.at, &bare[3]);
    EXPECT_TRUE(polygon.vertexLists.empty());
    EXPECT_TRUE(polygon.arcVertices.empty());
    EXPECT_EQ(polygon.outline->points.size(), 2u);
    EXPECT_DOUBLE_EQ(polygon.polyap->value, 0.05);

    // The arc's tag opens no polygon part, so it ends the polygon although no end tag came. The
    // cursor must stay on it, or the arc would be lost as the next item.
    const std::vector<MdPair> odd = {{T::Polygon, 0}, {T::PolyVertices, 0}, {1, 1}, {T::Arc, 0}, {3, 3}};
    MdCursor d(odd.data(), 5);
    ASSERT_EQ(polygon.BuildFromOldDatabase(d, MdPlace::Design, Design()), 0);
    EXPECT_EQ(d.at, &odd[3]);
    EXPECT_EQ(polygon.vertexLists.size(), 1u);
}

TEST_F(MdConversions, DimensionsTakeTheirKindAndNameTheirArrows) {
    // The arrow's reference is the low 16 bits read as a signed number: 0xFFFE is -2, hence the
    // name XCA-2. The tags need the cast because 0x800004AC does not fit a positive int32_t.
    std::vector<MdPair> pairs = {{T::Dimension, 278}, {static_cast<int32_t>(0x800004AC), 0x0000FFFE},
                                 {5, 5}, {static_cast<int32_t>(0x800004AD), 0}};
    std::vector<WrafChild<Wraf_Obj>> items;
    ASSERT_EQ(MdConvertGraphics(MdCursor(pairs.data(), 4), MdGraphics::Design, MdPlace::Design,
                                Design(), items), 0);
    ASSERT_EQ(items.size(), 1u);
    const auto& dimension = static_cast<const Wraf_DIMENSION&>(*items[0]);
    EXPECT_EQ(dimension.typeName, "Notype");
    ASSERT_EQ(dimension.parts.size(), 1u);
    EXPECT_EQ(static_cast<const Wraf_Arrow&>(*dimension.parts[0]).name, "XCA-2");
}

TEST_F(MdConversions, NetsNameThemselvesAndTakeTheirFlagsAndAttributes) {
    int32_t index = 0;
    void* row = nullptr;
    ASSERT_EQ(md_table_alloc_row(MdTable::Nets, index, row), 0);
    auto* net = static_cast<MdNetRow*>(row);
    std::vector<MdPair> section = {{T::Attribute, 0}};
    // Each entry is a name padded to 24 bytes, a position, a style pair and the value text. Of
    // these three names just "fixed" reaches the record's attributes, so the comparison with FIXED
    // minds case.
    for (const char* name : {"$PTHxyz", "fixed", "FIXED"}) {
        AddText(section, name, 24);
        section.insert(section.end(), {{1, 1}, {0, 100}});
        AddText(section, "v");
    }
    ASSERT_EQ(md_holder_append(MdOwner::NetItems, net, 0, MdOwner::NetItems, section.data(),
                               static_cast<int32_t>(section.size())), 0);
    int16_t counter = 7;
    Wraf_N record;
    ASSERT_EQ(record.BuildFromOldDatabase(net, counter), 0);
    // The made name is also written into the row, so later reads of this net find it there, and
    // the counter moves on to 8.
    EXPECT_EQ(record.name, "XN00000007");
    EXPECT_STREQ(net->name, "XN00000007");
    EXPECT_EQ(counter, 8);
    const auto& settings = record.attributes->settings;
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(static_cast<const Wraf_Un&>(*settings[1]).flag, 1);
    EXPECT_EQ(static_cast<const Wraf_Rats&>(*settings[2]).text, "OFF");
    ASSERT_EQ(record.attributes->attributes.size(), 1u);
    EXPECT_EQ(static_cast<const Wraf_Nat&>(*record.attributes->attributes[0]).name, "fixed");

    // The attribute section is unchanged, yet all three settings disappear with this value, so
    // they come from the row's flags and not from its attributes.
    net->flagC = 0x14;
    counter = 10000;
    // The first build stored a name in the row. Unless it is wiped, the net counts as named and
    // the counter is not used.
    std::memset(net->name, 0, sizeof net->name);
    ASSERT_EQ(record.BuildFromOldDatabase(net, counter), 0);
    // The number is padded to four digits behind a fixed XN0000, so 10000 makes the name one
    // character longer. Eight padded digits would have given XN00010000.
    EXPECT_EQ(record.name, "XN000010000");
    EXPECT_TRUE(record.attributes->settings.empty());
}

TEST_F(MdConversions, InstancesPlaceThemselvesByOrientationFlipAndMirror) {
    struct Case {
        int32_t flavour;
        uint8_t orientation;
        uint8_t definitionFlags;
        uint8_t rotation;
        int32_t turns, angle, mirror;
    };
    // With definition flag 2, an angle of 45 changes orientation 2 into one turn, while an angle
    // of 0 leaves two. Orientation 4 means mirrored with three turns in a schematic, but no turn
    // and no mirror on a board. The angle is passed on unchanged in every case.
    const Case cases[] = {
        {kMdFlavourBoard, 2, 2, 45, 1, 45, 0},
        {kMdFlavourBoard, 2, 2, 0, 2, 0, 0},
        {kMdFlavourSchematic, 4, 0, 90, 3, 90, 1},
        {kMdFlavourBoard, 4, 0, 90, 0, 90, 0},
    };
    for (const Case& c : cases) {
        Flavour(c.flavour);
        MdDefinitionRow* definition = nullptr;
        MdInstanceRow* owner = NewInstance(&definition);
        owner->orientation = c.orientation;
        definition->flags = c.definitionFlags;
        definition->rotation = c.rotation;
        Wraf_ATR atr;
        ASSERT_EQ(atr.BuildFromOldDatabase(owner, 1), 0);
        // The settings are read by position with unchecked casts: turns at 2, angle at 3, mirror
        // at 4. Whoever changes the order in which they are built must change these indexes too.
        EXPECT_EQ(static_cast<const Wraf_Ro&>(*atr.settings[2]).value, c.turns);
        EXPECT_EQ(static_cast<const Wraf_Pa&>(*atr.settings[3]).value, c.angle);
        EXPECT_EQ(static_cast<const Wraf_Mr&>(*atr.settings[4]).flag, c.mirror);
        EXPECT_EQ(atr.settings.size(), 7u);  // no reference holder: no name label
    }
    Flavour(kMdFlavourSchematic);
    Wraf_ATR definitionSettings;
    ASSERT_EQ(definitionSettings.BuildFromOldDatabase(NewInstance(), 0), 0);
    EXPECT_EQ(definitionSettings.settings.size(), 2u);  // origin and type only
}

TEST_F(MdConversions, InstancesNameTheirDesignatorsGatesAndSpecialAttributes) {
    // Designators made for instances that keep none.
    int32_t counter = 0;
    Wraf_I record;
    MdInstanceRow* plain = NewInstance();
    // The same row is built twice and gets two designators. Unlike a net's made name, this one is
    // not kept in the row.
    for (const char* expected : {"XC00000000", "XC00000001"}) {
        ASSERT_EQ(record.BuildFromOldDatabase(plain, "R1", counter), 0);
        EXPECT_EQ(record.typeName, expected);
    }
    // As with nets, the digits are padded to four behind a fixed prefix, so 10000 lengthens the
    // name.
    counter = 10000;
    ASSERT_EQ(record.BuildFromOldDatabase(plain, "R1", counter), 0);
    EXPECT_EQ(record.typeName, "XC000010000");
    // Rows count from 0, so once the table holds twelve the next instance gets row 12. With flags
    // set to 1 the designator is made from that row number, XCA12, and not from the counter.
    while (md_table_count(MdTable::Instances) < 12) {
        NewInstance();
    }
    MdInstanceRow* twelve = NewInstance();
    twelve->flags = 1;
    ASSERT_EQ(record.BuildFromOldDatabase(twelve, "R1", counter), 0);
    EXPECT_EQ(record.typeName, "XCA12");

    // A gate section of 4 and 2 labels the designator with B; $GRP1 is a setting.
    std::vector<MdPair> items = {{static_cast<int32_t>(0x80000400), (4 << 16) | 2}, {0, 0}, {0, 100}};
    AddText(items, "U7");
    items.push_back({T::Attribute, 0});
    for (const char* name : {"$GRP1", "VALUE"}) {
        AddText(items, name, 24);
        items.insert(items.end(), {{1, 1}, {0, 100}});
        AddText(items, "10k");
    }
    // The holder's subtype, 3 here, is the layer of the items in it and comes back as the
    // designator's layer.
    ASSERT_EQ(md_holder_append(MdOwner::InstanceItems, plain, 3, MdOwner::InstanceItems,
                               items.data(), static_cast<int32_t>(items.size())), 0);
    // The directory and the extension are dropped from the component's name, leaving R1.
    ASSERT_EQ(record.BuildFromOldDatabase(plain, "lib/R1.LIB", counter), 0);
    EXPECT_EQ(record.name, "R1");
    EXPECT_EQ(record.gates->name, "B");
    EXPECT_EQ(record.gates->designator->name, "U7/B");
    EXPECT_EQ(record.gates->designator->layer, 3);
    ASSERT_EQ(record.attributes->attributes.size(), 1u);
    EXPECT_EQ(static_cast<const Wraf_At&>(*record.attributes->attributes[0]).name, "VALUE");
    EXPECT_EQ(static_cast<const Wraf_Iat&>(*record.attributes->settings.back()).name, "$GRP1");

    // Without a layer map the gates cannot be placed.
    WrafState().layerMap = nullptr;
    EXPECT_EQ(record.BuildFromOldDatabase(plain, "R1", counter), 2);
}

class MdImport : public test::OldDbTest {};

TEST_F(MdImport, DefinitionsThatDifferOnlyInCaseGiveTheFirst) {
    OldDbWriter w(kMdFlavourBoard);
    // Rows 1 and 2 are marked 111 and 222 through their first field, which later tells which of
    // the two definitions was kept.
    for (const char* name : {"Res", "RES"}) {
        const int32_t d = w.AddDefinition();
        w.Definition(d).first = d * 111;
        OldDbWriter::Section s = {{MdTag::DefinitionName, 0}};
        AddText(s, name);
        w.AddHolder(MdOwner::DefinitionName, 0, d, w.Definition(d).nameHolder, {s});
        w.Instance(w.AddInstance()).definition = d;
    }
    const std::string path = PathOf("case.db");
    ASSERT_TRUE(w.Write(path));
    WrafReader reader(kWrafBoardMode, 1.0);
    ASSERT_EQ(Open(reader, path), 0);
    ASSERT_EQ(reader.LoadOldComponentDefinitions(), 0);
    ASSERT_EQ(reader.definitions.Count(), 1);
    // The definition kept was written as "Res", so finding it as "RES" shows that the lookup
    // ignores case too.
    const HashedWraf_COMP_DEF* kept = reader.definitions.Find("RES");
    ASSERT_NE(kept, nullptr);
    // The second definition would give 222 here.
    EXPECT_EQ(static_cast<const Wraf_Ty&>(*kept->attributes->settings[1]).value, 111.0);
    reader.CloseOldDatabase();
}

TEST_F(MdImport, SchematicsHaveNoBoardRecordsAndAnUnknownViewModeFails) {
    OldDbWriter w(kMdFlavourSchematic);
    const std::string path = PathOf("schematic.db");
    ASSERT_TRUE(w.Write(path));
    WrafReader reader(kWrafSchematicMode, 1.0);
    ASSERT_EQ(Open(reader, path, kMdFlavourSchematic), 0);
    ASSERT_EQ(reader.LoadOldEnvironment(path.c_str()), 0);
    const Wraf_ENVIRONMENT& e = reader.environment;
    EXPECT_EQ(e.dbType->text, "Schematic");
    // The board's records stay null in a schematic, but the pad table exists and is merely empty,
    // so it can be read without a null check.
    EXPECT_FALSE(e.layerPairs || e.pclr || e.polyap || e.psiz || e.rotp);
    EXPECT_TRUE(e.padTable->entries.empty());
    ASSERT_EQ(reader.LoadOldView(), 0);
    EXPECT_FALSE(reader.view.rctl);

    // The same path is rewritten and opened again with the same reader. The open still succeeds
    // with this header word, and the failure, 1, appears when the view is read.
    w.header.head[0] = 469;
    ASSERT_TRUE(w.Write(path));
    ASSERT_EQ(Open(reader, path, kMdFlavourSchematic), 0);
    EXPECT_EQ(reader.LoadOldView(), 1);
    // A file the database cannot open imports as the empty design.
    EXPECT_EQ(Open(reader, PathOf("missing.db"), kMdFlavourSchematic), 0);
    reader.CloseOldDatabase();
}

TEST_F(MdImport, PadsWithoutAFirstRowHaveNoPadAndOneSignedEntryOneDefinition) {
    OldDbWriter w(kMdFlavourBoard);
    const int32_t d = w.AddDefinition();
    OldDbWriter::Section name = {{MdTag::DefinitionName, 0}};
    AddText(name, "PADA");
    w.AddHolder(MdOwner::DefinitionName, 0, d, w.Definition(d).nameHolder, {name});
    const int32_t row = w.AddInstance();
    w.Instance(row).definition = d;
    OldDbWriter::Section table = {{MdTag::PadTable, 6}};
    // The tag carries the highest index, not the count, so 6 needs seven entries of two pairs
    // each.
    for (int32_t i = 0; i <= 6; ++i) {
        // The first field is the row of the instance that stands for the pad, and 0 means the
        // index has no pad. Six of the seven entries are therefore skipped and one pad, with index
        // 5, remains.
        const MdPadEntry e = i == 5 ? MdPadEntry{row, 0, 0, -1} : MdPadEntry{0, 0, 0, 0};
        table.insert(table.end(), {{e.f1, e.f2}, {e.f3, e.f4}});
    }
    w.AddHolder(MdOwner::Settings, kMdSettingsSubtype, 0, w.Definition(0).settings, {table});
    const std::string path = PathOf("pads.db");
    ASSERT_TRUE(w.Write(path));
    WrafReader reader(kWrafBoardMode, 1.0);
    ASSERT_EQ(Open(reader, path), 0);
    Wraf_PAD_STACK stack;
    ASSERT_EQ(stack.BuildFromOldDatabase(), 0);
    ASSERT_EQ(stack.pads.size(), 1u);
    EXPECT_EQ(stack.pads[0]->index, 5);
    // The pad's name is reached through the entry's instance row and that instance's definition.
    // The -1 in the last field still yields a single pad definition.
    EXPECT_EQ(*stack.pads[0]->secondName, "PADA");
    ASSERT_EQ(stack.definitions.size(), 1u);
    EXPECT_EQ(stack.definitions[0]->name, "PADA");
    reader.CloseOldDatabase();
}

}  // namespace
