// The board net's text design form, written and read back by the text design grammar.
#include <gtest/gtest.h>

#include "Pcb/nets/PcbNet.h"
#include "cmn/attributes/AttrMgr.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;

class NetTextTest : public AsciiTest {
protected:
    NetTextTest() {
        net.SetName("gnd \"a\"");
        net.AddTempNode("U1", "3");
        net.AddTempNode("R2", "1");
    }
    PcbNet net{1};
};

TEST_F(NetTextTest, ANetWritesItsStateColoursNodesAndRulesAndReadsBack) {
    net.displayFlags = PcbNet::kConnectionsMarked;
    net.AddPlanes(1);
    net.planeColour = 0x00FF00;
    net.SetNetColor(0xFF0000);
    test::TextCollector out;
    {
        // Attributes the registry does not know: written as given, without units.
        test::AssertRecorder quiet;
        net.GetAttrs().Add(test::MakeAttr("USERRULE", "10mil").release());
        net.GetLayerRules().SetRule("Top", test::MakeAttr("USERWIDTH", "8mil").release());
        ASSERT_TRUE(net.WriteAscii(&out));
    }
    EXPECT_EQ(out.out.substr(0, out.out.find('\n') + 1),
              "(NET \"GND \\\"A\\\"\" (ISVISIBLE FALSE) (ISVISIBLEONDRAG TRUE) "
              "(PLANECOLOR \"ff00\") (NETCOLOR \"ff0000\") \n");
    // Newest node first, then the attribute and the rules of the layer, one level in.
    const size_t r2 = out.out.find("(NODE \"R2\" \"1\")\n");
    const size_t u1 = out.out.find("(NODE \"U1\" \"3\")\n");
    const size_t rules = out.out.find("(LAYERATTRS \"TOP\"\n");
    ASSERT_NE(r2, std::string::npos) << out.out;
    EXPECT_LT(r2, u1);
    EXPECT_LT(out.out.find("USERRULE"), rules);
    EXPECT_LT(rules, out.out.find("USERWIDTH"));
    EXPECT_EQ(out.GetIndentLevel(), 0);
    EXPECT_EQ(out.out.substr(out.out.size() - 4), ")\n)\n");
    ASSERT_EQ(ParseBody("(NETLIST \"n\" " + out.out + ")"), 0) << log << out.out;
}

TEST_F(NetTextTest, AShownNetWritesNoStateAndAFailedWriteStops) {
    test::TextCollector out;
    ASSERT_TRUE(net.WriteAscii(&out));
    EXPECT_EQ(out.out.substr(0, out.out.find('\n') + 1), "(NET \"GND \\\"A\\\"\" \n");
    for (int failAfter : {0, 1, 3, 5}) {
        test::TextCollector cut;
        cut.failAfter = failAfter;
        EXPECT_FALSE(net.WriteAscii(&cut)) << failAfter;
    }
    // Nesting that would reach the writer's bound fails the write.
    test::TextCollector shallow;
    shallow.indentBound = 2;
    EXPECT_FALSE(net.WriteAscii(&shallow));
}

}  // namespace
