// The drawing-exchange templates we ship fill with the arguments the drawing objects pass, and
// give well-formed entities: group code and value lines in pairs.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppRect.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ShippedResources.h"

namespace {

std::string ShippedBoardStrings() {
    return test::ShippedResources("Brasca");
}

// The entity names of the output, in order; fails the test on a line that is not a group
// code where one belongs.
std::vector<std::string> Entities(const std::string& out) {
    // getline drops the newline and gives no extra line after a final one, so a properly ended
    // output has an even count: a code and a value for each group.
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines.size() % 2, 0u) << out;
    std::vector<std::string> entities;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        // stoi stops quietly at the first character that is no digit, so "10x" would pass as 10.
        // Comparing the characters used with the line's length catches that.
        size_t used = 0;
        int code = -1;
        try {
            code = std::stoi(lines[i], &used);
        } catch (const std::exception&) {
        }
        EXPECT_TRUE(used == lines[i].size() && code >= 0) << "line " << i << ": " << out;
        // Group code 0 opens an entity and its value is the entity's name; other groups are
        // checked for form but not collected.
        if (code == 0) {
            entities.push_back(lines[i + 1]);
        }
    }
    return entities;
}

using Names = std::vector<std::string>;

TEST(DrawingExchangeTemplatesTest, LinesArcsAndQuadsWriteWholeEntities) {
    test::ScopedResourceModule module(ShippedBoardStrings());
    std::unique_ptr<Line> line(Line::LineFromPoints({0, 0}, {2540, 0}, 2540, Line::kPenDashed));
    struct Case {
        const char* name;
        std::function<bool(test::TextCollector&)> write;
        Names entities;
    };
    // The arguments pick the entity. A width of 254 turns the plain line into an LWPOLYLINE, yet
    // arcs and circles keep their entity name when widened. A last value of 900 in AppArc gives an
    // ARC and 0 a full CIRCLE. For the rectangle, true writes four outline lines and false one
    // SOLID.
    const Case cases[] = {
        {"plain line", [&](auto& w) { return line->WriteReport(&w, 0, "TOP", true, 0); }, {"LINE"}},
        {"fixed width line",
         [&](auto& w) { return line->WriteReport(&w, 0, "TOP", true, 254); },
         {"LWPOLYLINE"}},
        {"wide line",
         [&](auto& w) { return line->WriteReport(&w, 0, "TOP", false, 0); },
         {"INSERT", "INSERT", "POLYLINE", "VERTEX", "VERTEX", "SEQEND"}},
        {"arc",
         [](auto& w) { return AppArc(0, 0, 2540, 0, 900).WriteReport(&w, 0, "L", 0, 0); },
         {"ARC"}},
        {"wide arc",
         [](auto& w) { return AppArc(0, 0, 2540, 0, 900).WriteReport(&w, 0, "L", 0, 254); },
         {"ARC"}},
        {"circle",
         [](auto& w) { return AppArc(0, 0, 2540, 0, 0).WriteReport(&w, 0, "L", 0, 0); },
         {"CIRCLE"}},
        {"wide circle",
         [](auto& w) { return AppArc(0, 0, 2540, 0, 0).WriteReport(&w, 0, "L", 0, 254); },
         {"CIRCLE"}},
        {"filled rectangle",
         [](auto& w) {
             return AppRect(AppRect::kCorners, 0, 0, 100, 50).WriteReport(&w, 0, "L", false);
         },
         {"SOLID"}},
        {"rectangle outline",
         [](auto& w) {
             return AppRect(AppRect::kCorners, 0, 0, 100, 50).WriteReport(&w, 0, "L", true);
         },
         {"LINE", "LINE", "LINE", "LINE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TextCollector out;
        // A failed write ends the whole test, so the remaining cases don't run; the trace names
        // the case concerned.
        ASSERT_TRUE(c.write(out));
        EXPECT_EQ(Entities(out.out), c.entities) << out.out;
    }
}

TEST(DrawingExchangeTemplatesTest, SolidTakesTheQuadrilateralsCornersInItsOwnOrder) {
    test::ScopedResourceModule module(ShippedBoardStrings());
    test::TextCollector out;
    // Unequal sides, written as 1 and 2 since 2540 units make 1.0, keep the corners apart: codes
    // 13 and 23 must hold right-top (1, 2), and 12 and 22 left-top (0, 2).
    ASSERT_TRUE(AppRect(AppRect::kCorners, 0, 0, 2540, 5080).WriteReport(&out, 0, "L", false));
    // A SOLID's corners go round the rectangle as 1, 2, 4, 3: right-top is its fourth.
    EXPECT_NE(out.out.find("13\n1.000000\n23\n2.000000\n12\n0.000000\n22\n2.000000"),
              std::string::npos)
        << out.out;
}

}  // namespace
