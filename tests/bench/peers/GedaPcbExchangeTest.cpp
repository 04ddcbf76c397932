// The routing board in gEDA pcb's layout format: the measures of its files, the autorouter's
// lines and vias read back into board coordinates, damaged layouts refused, and what a
// routing board writes for the peer.
#include "bench/peers/GedaPcbExchange.h"

#include <gtest/gtest.h>

#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/RouteBoard.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// The expected values rest on 2540 units to the mil and 100000 to the millimetre: 12.50mil gives
// 31750 and 0.30000mm gives 30000. The bare 1500 is 15 mils, so 38100.
TEST(GedaPcbExchange, MeasuresCarryTheirUnitsAndBareNumbersAreHundredthsOfAMil) {
    struct Case {
        const char* text;
        bool ok;
        int64_t units;
    };
    // The refused texts are an empty one, a unit without a number, an unknown unit, a number that
    // is not one, and 1e30mm, which would be 1e35 units and far past what int64_t holds.
    for (const Case& c :
         {Case{"12.50mil", true, 31750}, Case{"0.30000mm", true, 30000}, Case{"1500", true, 38100},
          Case{"0.0000", true, 0}, Case{"-2.5mm", true, -250000}, Case{"25um", true, 2500},
          Case{"", false, 0}, Case{"mil", false, 0}, Case{"3furlong", false, 0},
          Case{"1e30mm", false, 0}, Case{"nan", false, 0}}) {
        SCOPED_TRACE(c.text);
        // Starting from -1 shows that the zero expected of "0.0000" was really written.
        int64_t units = -1;
        EXPECT_EQ(gedapeer::ParseMeasure(c.text, units), c.ok);
        if (c.ok) {
            EXPECT_EQ(units, c.units);
        }
    }
}

TEST(GedaPcbExchange, OnlyTheAutoroutersLinesAndViasComeBackWithYUpward) {
    const std::string layout =
        "FileVersion[20091103]\n"
        "PCB[\"\" 100.00mil 200.00mil]\n"
        "Via[10.00mil 20.00mil 30.00mil 20.00mil 0.0000 12.00mil \"\" \"auto\"]\n"
        "Via[50.00mil 50.00mil 30.00mil 20.00mil 0.0000 12.00mil \"\" \"\"]\n"
        "Layer(1 \"top\" \"copper\")\n(\n"
        "\tLine[10.00mil 20.00mil 60.00mil 20.00mil 10.00mil 20.00mil \"auto,clearline\"]\n"
        "\tLine[0.0000 0.0000 5.00mil 5.00mil 10.00mil 20.00mil \"clearline\"]\n"
        ")\nLayer(2 \"bottom\" \"copper\")\n(\n"
        "\tLine[10.00mil 20.00mil 10.00mil 90.00mil 8.00mil 20.00mil \"auto\"]\n"
        ")\nLayer(3 \"silk\" \"silk\")\n(\n"
        "\tLine[1.00mil 1.00mil 2.00mil 2.00mil 8.00mil 20.00mil \"auto\"]\n)\n";
    gedapeer::Frame frame;
    // A left edge other than zero shows that the frame's offset is added to x.
    frame.left = 1000;
    frame.top = 508000;  // 200 mil
    gedapeer::PeerRoute route;
    std::string error;
    ASSERT_TRUE(gedapeer::ReadRoute(layout, frame, route, &error)) << error;
    // Of the four lines two are left out: the one whose flags lack "auto", and the one on the silk
    // layer although it has the flag.
    ASSERT_EQ(route.lines.size(), 2u);
    // The file's y runs downward, so it is taken from the frame's top: 10 mils across is 1000 +
    // 25400 = 26400, and 20 mils down is 508000 - 50800 = 457200.
    EXPECT_EQ(route.lines[0].from, AppPoint(1000 + 25400, 508000 - 50800));
    EXPECT_EQ(route.lines[0].to, AppPoint(1000 + 152400, 508000 - 50800));
    EXPECT_EQ(route.lines[0].layer, PcbLayerMgr::kTop);
    EXPECT_EQ(route.lines[1].layer, PcbLayerMgr::kBottom);
    // The width is the fifth field, 8 mils at 2540 units each; the sixth, 20 mils, must not be
    // taken for it.
    EXPECT_EQ(route.lines[1].width, 20320);
    // The via at 50, 50 has empty flags and stays out.
    ASSERT_EQ(route.vias.size(), 1u);
    EXPECT_EQ(route.vias[0].at, AppPoint(1000 + 25400, 508000 - 50800));
}

TEST(GedaPcbExchange, DamagedLayoutsAreRefusedWithTheLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // The bad measure comes in a line with all seven fields, so it passes the field count and
    // fails on the x. The open quote swallows the rest of its via, which then falls short of eight
    // fields.
    for (const Case& c :
         {Case{"no header", "Layer(1 \"top\")\n(\n)\n", "no PCB header"},
          Case{"a short line", "PCB[\"\" 1mil 1mil]\nLayer(1 \"top\")\n(\n\tLine[1mil 2mil]\n)\n",
               "a line without its seven fields on line 4"},
          Case{"a bad measure",
               "PCB[\"\" 1mil 1mil]\nLayer(1 \"top\")\n(\n"
               "\tLine[1mil 2mil x 4mil 5mil 6mil \"auto\"]\n)\n",
               "a line with a bad measure on line 4"},
          Case{"an open quote", "PCB[\"\" 1mil 1mil]\nVia[1mil 2mil 3mil 4mil 5mil 6mil \"x]\n",
               "a via without its eight fields on line 2"}}) {
        SCOPED_TRACE(c.what);
        gedapeer::PeerRoute route;
        std::string error;
        EXPECT_FALSE(gedapeer::ReadRoute(c.text, gedapeer::Frame(), route, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(GedaPcbExchange, ARoutingBoardWritesItsPadsAsElementsWithTheirNetsAndTheRestAsCopper) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    boardgen::routeboard::Options options;
    options.connections = 3;
    options.density = 20;
    options.fontFolder = (test::BuiltResourceFolder() / "fonts").string();
    std::string error;
    // The format holds no keepout: a board with keepouts is refused, not written with copper
    // in their place.
    auto withKeepouts = boardgen::routeboard::RouteBoard::Make(options, &error);
    // The board itself must be made, so that the empty text below can only come from WriteLayout.
    // Keepouts are on unless the options turn them off.
    ASSERT_NE(withKeepouts, nullptr) << error;
    EXPECT_EQ(gedapeer::WriteLayout(withKeepouts->Design(), withKeepouts->GetConnections(),
                                    {25400, 25400}),
              "");
    options.keepouts = false;
    auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    ASSERT_NE(board, nullptr) << error;
    // The same frame turns the written positions back into board coordinates here and in ReadRoute
    // below.
    const gedapeer::Frame frame = gedapeer::FrameOf(board->Design());
    const std::string text =
        gedapeer::WriteLayout(board->Design(), board->GetConnections(), {25400, 25400});
    // Three nets of two one-pin elements each, placed at the pads' centres.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string name = std::to_string(n);
        // Net n joins pin 1 of elements Fn and Tn, and it belongs to connection n - 1 of the
        // board's list.
        EXPECT_NE(text.find("Net(\"ROUTE" + name + "\" \"(unknown)\")\n\t(\n\t\tConnect(\"F" +
                            name + "-1\")\n\t\tConnect(\"T" + name + "-1\")"),
                  std::string::npos);
        const auto& c = board->GetConnections()[static_cast<size_t>(n - 1)];
        int64_t x = 0;
        int64_t y = 0;
        const std::string element = "Element[\"\" \"\" \"F" + name + "\" \"\" ";
        const size_t at = text.find(element);
        ASSERT_NE(at, std::string::npos);
        // What follows the element's name begins with x and then y, each ended by a space.
        std::string rest = text.substr(at + element.size());
        const std::string xText = rest.substr(0, rest.find(' '));
        rest = rest.substr(rest.find(' ') + 1);
        ASSERT_TRUE(gedapeer::ParseMeasure(xText, x));
        ASSERT_TRUE(gedapeer::ParseMeasure(rest.substr(0, rest.find(' ')), y));
        // The way back from the file: x is added to the left edge and y taken from the top. The F
        // element must land on the connection's from point.
        EXPECT_EQ(
            AppPoint(static_cast<int32_t>(frame.left + x), static_cast<int32_t>(frame.top - y)),
            c.from);
    }
    // Other nets' copper goes with the board, without a net and not marked as routed.
    EXPECT_NE(text.find("Via["), std::string::npos);
    EXPECT_NE(text.find("\tLine["), std::string::npos);
    gedapeer::PeerRoute route;
    // The written layout must be readable by the reader of routed ones. Copper wrongly marked
    // "auto" would come back here as a line or via of the peer's route.
    ASSERT_TRUE(gedapeer::ReadRoute(text, frame, route, &error)) << error;
    EXPECT_TRUE(route.lines.empty());
    EXPECT_TRUE(route.vias.empty());
}

}  // namespace
