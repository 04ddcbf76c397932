// The aperture report (kind 1): the aperture definitions of the Gerber settings, the custom
// apertures in two fixed-layout lists, and the aperture assigned to each key the board needs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/reports/TextProperty.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Widths in characters of the plain-text lists: a column takes 7, a vertex cell 14, and an outline
// line holds three vertices.
constexpr int32_t kColumn = 7;
constexpr int32_t kVertexColumn = 14;
constexpr int32_t kVerticesPerLine = 3;

// Maps a shape code to the string resource of its name, or to 0 when the code is outside 2500 to
// 2510. Codes up to 2508 sit 13 above their text, so 2500 gives 2487. The last two need their own
// cases, because subtracting 13 would give 2496 and 2497 instead of 2498 and 2499.
uint32_t ShapeTextId(int32_t shape) {
    switch (shape) {
        case 2509:
            return 2498;
        case 2510:
            return 2499;
        default:
            return shape >= 2500 && shape <= 2508 ? static_cast<uint32_t>(shape - 13) : 0;
    }
}

// Same idea for the usage code, with 0 for an unlisted one: 2513 gives 2524 and 2515 gives 2526.
uint32_t TypeTextId(int32_t usage) {
    return usage >= 2513 && usage <= 2515 ? static_cast<uint32_t>(usage + 11) : 0;
}

// Id 0 means "no text" and yields an empty string without touching the resources, so the results
// of the two mapping functions can be passed straight in.
std::string Res(uint32_t id) {
    return id != 0 ? std::string(AString::LoadResString(id)) : std::string();
}

// A value that cannot be converted prints as an empty string, which leaves its column blank
// instead of stopping the report.
std::string Length(int32_t value, int32_t unit) {
    char text[32];
    return UnitsToText(value, text, sizeof text, unit, false) ? text : "";
}

// The width is a minimum: "D10" at width 7 gets four spaces, while a text of seven or more
// characters is returned whole with no space added.
std::string Padded(const std::string& text, int32_t width) {
    std::string out = text;
    if (out.size() < static_cast<size_t>(width)) {
        out.append(static_cast<size_t>(width) - out.size(), ' ');
    }
    return out;
}

std::unique_ptr<Property> Unit(int32_t id, int32_t value) {
    return std::make_unique<Property>(id, AString(),
                                      std::make_unique<PropertyValueAppUnit>(value));
}

// The D-code name: the first word of the aperture's description line in the unit.
std::string DCodeName(ApertureDfn& aperture, int32_t unit) {
    char line[ApertureDfn::kTextLimit];
    // No description line gives an empty name; the aperture section takes that as the sign to
    // leave the aperture out.
    if (aperture.GetDescriptionLine(line, sizeof line, unit) <= 0) {
        return std::string();
    }
    const char* space = std::strchr(line, ' ');
    if (space == nullptr) {
        ZASSERT_FAILED();
        return line;
    }
    return std::string(line, static_cast<size_t>(space - line));
}

// Splits at spaces and drops empty pieces, so a run of spaces counts as one separator and an empty
// or blank text gives an empty vector.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        const std::string word = text.substr(at, end == std::string::npos ? end : end - at);
        if (!word.empty()) {
            words.push_back(word);
        }
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    return words;
}

}  // namespace

// Writes the two report sections with the custom aperture lists between them. Format 1 adds
// headings and underlines, format 3 goes through the tree functions and has no custom lists, and
// other formats write plain rows with optional column titles. It returns false when key collection
// is cancelled or a tree step fails; a missing board or Gerber manager asserts but returns true.
bool PcbCustomReportsDlg::WriteApertureReport(ReportDefinition& definition) {
    PcbDesign* board = Board();
    GerberMgr* gerber = board != nullptr ? board->GetGerberMgr() : nullptr;
    if (gerber == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The keys are gathered again after a change; cancelling ends the report.
    if (!gerber->IsCollected() && TheMainFrame != nullptr &&
        !gerber->CollectApertureKeys(TheMainFrame)) {
        return false;
    }
    // Every configured unit other than mil falls back to mm. This one choice governs names,
    // lengths and the line read from each key, so they must all use the same variable.
    const int32_t unit = ConfiguredDisplayUnit() == kUnitMil ? kUnitMil : kUnitMm;
    const std::vector<std::string> firstColumns = UserColumns(definition, 0);
    const std::vector<std::string> secondColumns = UserColumns(definition, 1);
    const std::string newline = Res(13517);
    const std::string underline = Res(13516);
    const auto write = [&](const std::string& text) { writer.WriteText(text.c_str()); };
    const bool formatted = format == 1;
    if (format == 3 && !BeginTreeReport(definition)) {
        return false;
    }
    if (formatted || format == 3 || definition.originLinesOn != 0) {
        WriteUnitsLine();
    }
    if (formatted) {
        write("\n\n" + Res(2699) + "\n" + underline + "\n" + newline);
    }

    // Section 0: one row per aperture.
    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    ReportRows rows;
    std::vector<ApertureDfn*> apertures;
    bool anySized = false;
    bool anyOutline = false;
    SetMgr& set = gerber->GetApertures();
    // First and Next take no position argument, so the set itself keeps the place of the walk. The
    // later lists loop over the collected vector instead of walking the set again.
    for (SetObj* member = set.First(); member != nullptr; member = set.Next()) {
        auto* aperture = static_cast<ApertureDfn*>(member);
        const std::string name = DCodeName(*aperture, unit);
        if (name.empty()) {
            continue;
        }
        // Collected before the filter sees the row, so an aperture that the filter rejects still
        // appears in the custom lists. The pointers are borrowed from the set.
        apertures.push_back(aperture);
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18012, name));
        std::string shape = Res(ShapeTextId(aperture->shape));
        if (ShapeTextId(aperture->shape) == 0) {
            ZASSERT_FAILED();
        }
        if (aperture->shape == ApertureDfn::kPolygon) {
            const PolyShape* custom = aperture->GetPolyShape();
            // A positive size puts a custom aperture in the first list, with sides and size;
            // otherwise it belongs to the outline list. The list loops below repeat this test and
            // must stay in step with it.
            if (custom != nullptr && custom->size > 0) {
                anySized = true;
            } else {
                anyOutline = true;
                if (!formatted) {
                    shape = Res(2722);
                }
            }
        }
        row->Add(TextProperty(18013, shape));
        if (TypeTextId(aperture->usage) == 0) {
            ZASSERT_FAILED();
        }
        row->Add(TextProperty(18017, Res(TypeTextId(aperture->usage))));
        row->Add(Unit(18014, aperture->sizeX));
        row->Add(Unit(18015, aperture->sizeY));
        row->Add(Unit(18016, aperture->holeOrGap));
        row->Add(std::make_unique<Property>(18018, AString(),
                                            std::make_unique<PropertyValueInt>(aperture->rotation)));
        row->Add(Unit(18019, aperture->offsetX));
        row->Add(Unit(18020, aperture->offsetY));
        AddDesignAttrColumns(*row, firstColumns);
        AcceptRow(rows, std::move(row), filter.get(), definition, 0);
    }
    SortRows(rows);
    if (format == 3) {
        if (!WriteTreeHeader(definition, 0) || !WriteTreeRows(definition, rows, 0)) {
            return false;
        }
    } else {
        if (formatted || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 0);
            write(newline);
        }
        WriteRows(definition, rows, 0);
    }
    // The variable is used again for section 1, so the filter of section 0 is dropped first and
    // cannot carry over.
    filter.reset();

    // The custom apertures, unfiltered, in table order.
    const auto listHeading = [&](uint32_t titleId, uint32_t columnsId) {
        if (formatted) {
            write(newline + Res(titleId) + newline + underline + newline + newline);
        }
        if (formatted || definition.columnTitlesOn != 0) {
            write(Res(columnsId));
        }
        if (formatted) {
            write(newline + underline + newline);
        }
    };
    if (format != 3 && anySized) {
        listHeading(2718, 2720);
        for (ApertureDfn* aperture : apertures) {
            const PolyShape* custom = aperture->GetPolyShape();
            if (aperture->shape != ApertureDfn::kPolygon || custom == nullptr || custom->size <= 0) {
                continue;
            }
            char rotation[32];
            // The rotation is stored in tenths, so 450 prints as 45.0.
            std::snprintf(rotation, sizeof rotation, "%1.1f", custom->rotation * 0.1);
            write(Padded(DCodeName(*aperture, unit), kColumn) +
                  Padded(std::to_string(custom->sides), kColumn) +
                  Padded(Length(custom->size, unit), kColumn) + Padded(rotation, kColumn) +
                  Padded(Length(aperture->holeOrGap, unit), kColumn) +
                  Length(aperture->offsetX, unit) + "," + Length(aperture->offsetY, unit) + "\n");
        }
    }
    if (format != 3 && anyOutline) {
        listHeading(2719, 2721);
        for (ApertureDfn* aperture : apertures) {
            const PolyShape* custom = aperture->GetPolyShape();
            if (aperture->shape != ApertureDfn::kPolygon || custom == nullptr || custom->size > 0) {
                continue;
            }
            // Works on a local polygon, so the turn below does not alter the stored aperture. The
            // vertices are turned about the origin by the negated rotation, while the rotation
            // column shows the stored sign.
            AppPoly outline = custom->GetOutline();
            if (custom->rotation != 0) {
                outline.Rotate(AppPoint(0, 0), -custom->rotation);
            }
            char rotation[32];
            std::snprintf(rotation, sizeof rotation, "%1.1f", custom->rotation * 0.1);
            write(Padded(DCodeName(*aperture, unit), kColumn) +
                  Padded(std::to_string(outline.GetCount()), kColumn) + Padded(rotation, kColumn) +
                  Padded(Length(aperture->holeOrGap, unit), kColumn) +
                  Length(aperture->offsetX, unit) + "," + Length(aperture->offsetY, unit) + "\n");
            std::string line(kColumn, ' ');
            for (int32_t i = 0; i < outline.GetCount(); ++i) {
                const std::string vertex =
                    Length(outline[i].x, unit) + "," + Length(outline[i].y, unit);
                // Padding to 13 and then adding a space fills the 14-character cell and still
                // separates the vertices when a coordinate pair is longer than its cell.
                line += Padded(vertex, kVertexColumn - 1) + " ";
                // Breaks after each third vertex unless it is the last: seven vertices break after
                // the third and sixth, six only after the third. The final line end comes from the
                // write after the loop.
                if ((i + 1) % kVerticesPerLine == 0 && i + 1 < outline.GetCount()) {
                    line += "\n" + std::string(kColumn, ' ');
                }
            }
            write(line + newline);
        }
    }

    // Section 1: the aperture of each key the board needs.
    sortKeys.clear();
    CollectSortFields(definition, 1);
    BuildFilter(definition, 1, filter);
    if (formatted) {
        write(newline + Res(2700) + newline + underline + newline);
    }
    const std::string padWord = Res(2517);
    const std::string viaWord = Res(2518);
    const std::string drawWord = Res(2519);
    for (const std::string& key : gerber->GetKeyList()) {
        std::vector<std::string> lines;
        size_t at = 0;
        // A key holds its description on separate lines, the mil form first and the mm form
        // second. At most three lines are split off; a key with a single line serves both units.
        while (lines.size() < 3) {
            const size_t end = key.find('\n', at);
            lines.push_back(key.substr(at, end == std::string::npos ? end : end - at));
            if (end == std::string::npos) {
                break;
            }
            at = end + 1;
        }
        const std::string& line = lines[unit != kUnitMil && lines.size() > 1 ? 1 : 0];
        ApertureDfn* assigned = nullptr;
        // The lookup takes the whole key, not the line picked for display. A key without an
        // aperture still gets a row, with text 2709 in place of the D-code.
        const bool found = gerber->FindApertureForKey(key.c_str(), assigned);
        const std::string dCode =
            found && assigned != nullptr ? DCodeName(*assigned, unit) : Res(2709);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        auto row = std::make_unique<PropertyList>();
        // Turns the printed length back into a stored value, reading it in the unit of the chosen
        // line. Text that does not parse adds no property, so the row simply lacks that column.
        const auto addLength = [&](int32_t id, const std::string& text) {
            int32_t value = 0;
            if (TextToUnits(text.c_str(), &value, unit)) {
                row->Add(Unit(id, value));
            }
        };
        // Keys are recognised by comparing their first word with resource text, so they must be
        // built from the same strings. For these two kinds the words are kind, shape, three
        // lengths and an optional rotation.
        if (words[0] == padWord || words[0] == viaWord) {
            row->Add(TextProperty(18013, words[0] + (words.size() > 1 ? " " + words[1] : "")));
            if (words.size() > 4) {
                addLength(18014, words[2]);
                addLength(18015, words[3]);
                addLength(18016, words[4]);
            }
            if (words.size() > 5) {
                // The key gives the rotation as a decimal, and the column wants tenths as in
                // section 0: "45.0" becomes 450.
                row->Add(std::make_unique<Property>(
                    18018, AString(),
                    std::make_unique<PropertyValueInt>(
                        static_cast<int32_t>(std::atof(words[5].c_str()) * 10.0))));
            }
        } else if (words[0] == drawWord) {
            row->Add(TextProperty(18013, words[0]));
            if (words.size() > 1) {
                // The length is taken from the end of the line, however many words stand before
                // it.
                addLength(18014, words.back());
            }
        } else {
            row->Add(TextProperty(18013, words[0]));
        }
        row->Add(TextProperty(18012, dCode));
        AddDesignAttrColumns(*row, secondColumns);
        AcceptRow(rows, std::move(row), filter.get(), definition, 1);
    }
    SortRows(rows);
    bool ok = true;
    if (format == 3) {
        // If the header fails, the rows are not attempted; either failure is returned only after
        // the sort keys are cleared.
        ok = WriteTreeHeader(definition, 1) && WriteTreeRows(definition, rows, 1);
    } else {
        if (formatted || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 1);
        }
        WriteRows(definition, rows, 1);
    }
    sortKeys.clear();
    return ok;
}
