// The schematic generator: its file reads back to the same digest, one seed writes the same
// bytes, its nets never touch, the bundled example holds every kind of object, and damaged
// copies of it read or fail without harm.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "bench/benches/BoardTools.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicGenerator.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "etc/CmpPin.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Reads the whole file unchanged, with no translation of line ends. A file that cannot be opened
// gives an empty vector and no error, so tests check the size before they rely on the content.
std::vector<uint8_t> FileOctets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class SchematicGeneratorTest : public testing::Test {
protected:
    // Uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns one. A failed generation is therefore recorded here, and the null pointer still
    // reaches the caller.
    std::unique_ptr<schgen::GeneratedSchematic> Make(int32_t objects, uint32_t seed = 1) {
        // Each schematic starts from the same serial counter, whatever was made before it. Two
        // calls in one test can then be compared byte for byte.
        MorvelObj::ResetSerialCounter();
        schgen::Options options;
        options.objects = objects;
        options.seed = seed;
        std::string error;
        auto made = schgen::GeneratedSchematic::Make(options, &error);
        EXPECT_NE(made, nullptr) << error;
        return made;
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
};

TEST_F(SchematicGeneratorTest, DigestSurvivesTheFile) {
    // Larger schematics are the bench's: it checks 10^4 to 10^6 objects the same way.
    for (int32_t objects : {1000}) {
        auto schematic = Make(objects, 7);
        ASSERT_NE(schematic, nullptr);
        // The digest comes from the model in memory, and the file is read into a fresh model, so
        // nothing but the file carries data from one to the other.
        const uint64_t digest = schgen::SchematicDigest(schematic->Model());
        test::TempPath path(".sch");
        ASSERT_TRUE(schematic->Write(path.str()));
        schgen::SchematicModel back;
        std::string error;
        ASSERT_TRUE(schgen::ReadSchematicFile(path.str(), back, &error)) << error;
        EXPECT_EQ(schgen::SchematicDigest(back), digest) << objects;
    }
}

TEST_F(SchematicGeneratorTest, OneSeedWritesTheSameBytesTwice) {
    test::TempPath first(".sch");
    test::TempPath second(".sch");
    // The schematic is a temporary that is gone by the end of the statement, so the second one is
    // generated on its own and not beside the first.
    ASSERT_TRUE(Make(300, 3)->Write(first.str()));
    ASSERT_TRUE(Make(300, 3)->Write(second.str()));
    const auto a = FileOctets(first.str());
    // Two files that could not be read would both be empty and compare equal. The lower bound on
    // the size rules that out.
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, FileOctets(second.str()));
    // A generator that ignored its seed would pass the comparison above, so another seed has to
    // give other bytes.
    test::TempPath other(".sch");
    ASSERT_TRUE(Make(300, 4)->Write(other.str()));
    EXPECT_NE(a, FileOctets(other.str()));
}

// The add-on bench's schematics: only four-part gate packages, 44 objects each, every part
// placed, each package with its pin shared by all parts and its two hidden power pins; the
// file reads back to the same digest.
TEST_F(SchematicGeneratorTest, GatesOnlyMakesWholeFourPartPackages) {
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.gatesOnly = true;
    options.symbolShare = 80;
    options.wiringShare = 20;
    // Works back from the packages wanted: 20 * 44 = 880 objects are to be the 80 percent symbol
    // share, so the total is 88000 / 80 = 1100. The other 220 are left for wiring. Multiplying
    // before dividing keeps the integer result exact.
    options.objects = 20 * 44 * 100 / 80;
    options.seed = 3;
    std::string error;
    auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    ASSERT_NE(schematic, nullptr) << error;
    const auto& components = schematic->Model().Components();
    ASSERT_EQ(components.size(), 20u);
    // Component id to the part numbers that have a symbol. As a set it shows which parts are
    // placed, not how often.
    std::map<int32_t, std::set<int32_t>> placed;
    for (const Symbol* symbol : schematic->Model().SymbolTable()) {
        placed[symbol->GetComponentId()].insert(symbol->GetPartNumber());
    }
    for (const auto& [id, component] : components) {
        EXPECT_EQ(component->GetPartCount(), 4) << id;
        // For a component without any symbol, operator[] makes an empty set, so the comparison
        // fails in the ordinary way.
        EXPECT_EQ(placed[id], (std::set<int32_t>{1, 2, 3, 4})) << id;
        std::map<int32_t, int32_t> pinsOfPart;
        for (int32_t i = 0; i < component->GetPinCount(); ++i) {
            ++pinsOfPart[component->GetPin(i)->partNumber];
        }
        // Part number to pin count: one pin under -1 shared by all parts, two hidden power pins
        // under 0, and three for each of parts 1 to 4. That makes 1 + 2 + 4 * 3 = 15 pins in a
        // package.
        EXPECT_EQ(pinsOfPart, (std::map<int32_t, int32_t>{{-1, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}))
            << id;
    }
    test::TempPath path(".sch");
    ASSERT_TRUE(schematic->Write(path.str()));
    schgen::SchematicModel back;
    ASSERT_TRUE(schgen::ReadSchematicFile(path.str(), back, &error)) << error;
    EXPECT_EQ(schgen::SchematicDigest(back), schgen::SchematicDigest(schematic->Model()));
}

// Nets of a drawn schematic never touch: no connection point of one net is a connection point
// of another or lies on another's wire, nor on the middle of a wire of its own, where the net's
// validation would cut the wire and dot the point. Pins of crowded symbols may meet where the
// symbols overlap; what stands on them is theirs.
TEST_F(SchematicGeneratorTest, NetsNeverTouchOneAnother) {
    auto schematic = Make(3000, 5);
    ASSERT_NE(schematic, nullptr);
    int32_t shared = 0;
    int32_t onWires = 0;
    for (const auto& sheet : schematic->Model().Sheets()) {
        // Both maps go from a point to the net indices found there: at takes everything that
        // connects, pins only the symbols' pins. They are made anew for each sheet, since the same
        // coordinates on two sheets are no contact.
        std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> at;
        std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> pins;
        std::vector<const Wire*> wires;
        sheet.layer->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
            if (obj->GetKind() == ObjKind::kSymbol) {
                for (const Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
                    const std::pair<int32_t, int32_t> end{pin->GetEndPoint().x, pin->GetEndPoint().y};
                    at[end].insert(pin->GetNetIndex());
                    pins[end].insert(pin->GetNetIndex());
                }
                return;
            }
            if (obj->GetKind() == ObjKind::kWire) {
                // No return here, unlike for symbols: a wire is kept for the second check and also
                // gives its own connection points below.
                wires.push_back(static_cast<const Wire*>(obj));
            }
            ConnectionPoints points;
            if (GetConnectionPoints(*obj, points)) {
                for (int32_t i = 0; i < points.count; ++i) {
                    at[{points.at[i].x, points.at[i].y}].insert(obj->GetNetIndex());
                }
            }
        });
        for (const auto& [point, nets] : at) {
            // Counts a point with several nets unless pins of at least two nets meet there. Wires
            // of nets 4 and 9 count, and so does a pin of net 4 under a wire of net 9. Pins of
            // nets 4 and 9 on one point do not, nor does anything else standing there.
            shared += nets.size() > 1 && pins[point].size() < 2;
            const AppPoint p(point.first, point.second);
            for (const Wire* wire : wires) {
                // Adds one for each wire that passes through the point without ending there. Nets
                // are not compared, so a wire of the point's own net counts too.
                onWires += p != wire->StartPoint() && p != wire->EndPoint() && wire->ContainsPoint(p);
            }
        }
    }
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(onWires, 0);
}

// The macro must expand to a string literal, because it is joined to the file name at compile
// time.
const std::string kExample = ZENTOR_EXAMPLES "/generated.sch";

TEST_F(SchematicGeneratorTest, TheExampleHoldsEveryKind) {
    schgen::SchematicModel model;
    std::string error;
    ASSERT_TRUE(schgen::ReadSchematicFile(kExample, model, &error)) << error;
    const schgen::SchematicCensus census = schgen::TakeSchematicCensus(model);
    std::set<int32_t> kinds;
    for (const auto& [key, count] : census.objects) {
        // The key pairs a sheet with a kind. Only the kind is kept, so it is enough for a kind to
        // appear on one sheet.
        kinds.insert(key.second);
    }
    for (int32_t kind : {ObjKind::kSymbol, ObjKind::kLine, ObjKind::kArc, ObjKind::kWire,
                         ObjKind::kBus, ObjKind::kJunction, ObjKind::kBusEntry, ObjKind::kPort,
                         ObjKind::kDrawTable}) {
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
    std::set<int32_t> styles;
    std::map<int32_t, std::set<int32_t>> portSheets;
    int32_t openEnds = 0;
    int32_t labels = 0;
    for (const auto& sheet : model.Sheets()) {
        sheet.layer->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
            if (obj->GetKind() == ObjKind::kPort) {
                styles.insert(static_cast<SchPort*>(obj)->GetStyle());
                // Collects the sheets on which each net has a port. A net with two or more of them
                // is what the last check looks for.
                portSheets[obj->GetNetIndex()].insert(sheet.number);
            } else if (obj->GetKind() == ObjKind::kWire) {
                const auto* w = static_cast<Wire*>(obj);
                // Adds one when the flags are anything but both ends connected, so a wire with two
                // open ends still counts once.
                openEnds += w->GetEndConnected() != (Wire::kFirstEnd | Wire::kSecondEnd);
                labels += w->GetLabelShown() == 1;
            }
        });
    }
    EXPECT_EQ(styles.size(), 24u);
    EXPECT_GT(openEnds, 0);
    EXPECT_GT(labels, 0);
    // Nets cross sheets through their ports.
    EXPECT_TRUE(std::any_of(portSheets.begin(), portSheets.end(),
                            [](const auto& net) { return net.second.size() > 1; }));
}

TEST_F(SchematicGeneratorTest, DamagedCopiesOfTheExampleReadOrFail) {
    const auto good = FileOctets(kExample);
    ASSERT_GT(good.size(), 1000u);
    // The fixed seed gives the same damage in every run, so a failing copy can be reproduced.
    std::mt19937 rng(11);
    test::AssertRecorder checks;
    int32_t failed = 0;
    constexpr int kCopies = 200;
    for (int copy = 0; copy < kCopies; ++copy) {
        // Each copy starts from the good bytes, and the place of damage moves on with the copy
        // number. In a file of 10008 bytes, copy 100 gets 8 + 100 * 10000 / 200 = 5008, plus 0 to
        // 49.
        std::vector<uint8_t> bad = good;
        // Anywhere in the file: a few bytes changed, or the rest cut off.
        const size_t at = 8 + (static_cast<size_t>(copy) * (bad.size() - 8)) / kCopies + rng() % 50;
        if (copy % 10 == 0) {
            bad.resize(std::min(at, bad.size()));
        } else {
            // Changes one to four bytes, 13 apart: copy 7 changes 1 + 3 = 4, at offsets 0, 13, 26
            // and 39 from the start. The modulo wraps past the end of the file. A random byte may
            // equal the one it replaces.
            for (int i = 0; i < 1 + copy % 4; ++i) {
                bad[(at + i * 13) % bad.size()] = static_cast<uint8_t>(rng());
            }
        }
        test::TempPath damaged(".sch");
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before the file is read.
        std::ofstream(damaged.str(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
        schgen::SchematicModel model;
        std::string error;
        // Either outcome is accepted for a single copy. What matters is that the reader comes back
        // from each one.
        failed += schgen::ReadSchematicFile(damaged.str(), model, &error) ? 0 : 1;
    }
    // At least one copy has to be refused, or the damage would not be shown to reach anything the
    // reader checks.
    EXPECT_GT(failed, 0);
}

}  // namespace
