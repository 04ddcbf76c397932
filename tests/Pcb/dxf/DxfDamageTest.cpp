// Damaged copies of a generated drawing: each reads and converts, or is refused with its
// message; none crashes, hangs, reaches an internal check or makes more objects than allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bench/generators/DxfModel.h"
#include "tests/Pcb/dxf/DxfFixture.h"

namespace dxftest {
namespace {

constexpr int64_t kObjectLimit = 5000;

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(bytes.substr(start, end - start));
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + '\n';
    }
    return out;
}

// One kind of damage, chosen by the copy's number.
std::string Damage(const std::string& original, uint32_t copy) {
    std::mt19937 random(copy);
    std::vector<std::string> lines = Lines(original);
    auto at = [&](size_t lo = 0) {
        return std::uniform_int_distribution<size_t>(lo, lines.size() - 1)(random);
    };
    switch (copy % 6) {
        case 0:
            // Cut anywhere.
            return original.substr(0, std::uniform_int_distribution<size_t>(0, original.size())(random));
        case 1: {
            // A group code and a value change places.
            const size_t i = at() & ~size_t{1};
            if (i + 1 < lines.size()) {
                std::swap(lines[i], lines[i + 1]);
            }
            break;
        }
        case 2: {
            // Values far beyond the workspace, or no numbers at all.
            static const char* kHuge[] = {"1e300", "-1.7e308", "nan", "inf", "99999999999", "1e-320"};
            for (int n = 0; n < 8; ++n) {
                lines[at() | 1] = kHuge[std::uniform_int_distribution<int>(0, 5)(random)];
            }
            break;
        }
        case 3: {
            // A block that inserts itself: a plain one, or a pattern block, scaled.
            const std::string name = copy % 12 == 3 ? "SHAPE" : "DIP4";
            const auto block = std::find(lines.begin(), lines.end(), name);
            const auto end = std::find(block, lines.end(), "ENDBLK");
            if (end != lines.end()) {
                lines.insert(end - 1, {"  0", "INSERT", "  8", "0", "  2", name, " 10", "0.5", " 20", "0.5",
                                       " 41", "3"});
            }
            break;
        }
        case 4: {
            // Group codes changed at random.
            for (int n = 0; n < 6; ++n) {
                lines[at() & ~size_t{1}] = std::to_string(std::uniform_int_distribution<int>(-5, 1100)(random));
            }
            break;
        }
        default: {
            // Lines dropped, which shifts codes into values.
            for (int n = 0; n < 3 && lines.size() > 2; ++n) {
                lines.erase(lines.begin() + static_cast<long>(at()));
            }
            break;
        }
    }
    return Join(lines);
}

using DxfDamageTest = DxfBoardTest;

TEST_F(DxfDamageTest, ThreeHundredDamagedCopiesConvertOrFailWithTheirMessage) {
    const dxfgen::GeneratedDrawing drawing = dxfgen::MakeDrawing({40, 11, dxfgen::DxfVersion::kR2000});
    mgr.LayerMap().clear();
    dxfgen::MapLayersByName(mgr, drawing.layers, board.Layers());
    mgr.PadBlockNames() = drawing.padBlocks;
    mgr.PatternBlockNames() = drawing.patternBlocks;
    mgr.SetObjectLimit(kObjectLimit);
    int32_t refused = 0;
    int32_t failed = 0;
    for (uint32_t copy = 0; copy < 300; ++copy) {
        SCOPED_TRACE(copy);
        const std::string bytes = Damage(drawing.bytes, copy);
        DeleteDxfObjects(out);
        log.lines.clear();
        mgr.ResetCounts();
        if (!mgr.GetReader().ReadBytes(bytes)) {
            EXPECT_FALSE(mgr.GetReader().GetError().empty());
            ++refused;
            continue;
        }
        mgr.TakeFontMap();
        const bool converted = mgr.ConvertEntities(mgr.GetReader().Entities(), out, true, 1.0);
        EXPECT_LE(static_cast<int64_t>(out.size()), kObjectLimit);
        EXPECT_LE(mgr.GetObjectCount(), kObjectLimit + 1);
        if (!converted) {
            EXPECT_FALSE(log.lines.empty());
            ++failed;
        }
    }
    // Each kind of damage shows up.
    EXPECT_GT(refused, 30);
    EXPECT_GT(failed, 10);
}

}  // namespace
}  // namespace dxftest
