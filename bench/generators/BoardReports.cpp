// Report definitions and variants of generated boards, their sections and their description.
#include "bench/generators/BoardReports.h"

#include <algorithm>
#include <random>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/reports/PcbReportMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/files/FileObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/variants/VariantsMgr.h"

namespace boardgen {

namespace {

constexpr int16_t kReportSection = 1900;
constexpr int16_t kVariantSection = 1950;
// What the excluded names of one variant may take of its record, with room for the rest.
constexpr size_t kExcludedNameBytes = 24000;
constexpr int32_t kBomKind = 3;
constexpr int32_t kRefDesField = 18021;
constexpr int32_t kUserField = 18201;

// Sorting takes the manager's own walking order out of the result, so the index steps in
// FillVariants pick the same components for the same names and seed. The walk keeps its place
// inside the manager, so nothing else may walk the components meanwhile. Without a net manager the
// list is empty.
std::vector<std::string> SortedComponentNames(PcbDesign& design) {
    std::vector<std::string> names;
    NetMgr* nets = design.netMgr;
    for (DrawObj* c = nets != nullptr ? nets->FirstComponent() : nullptr; c != nullptr;
         c = nets->NextComponent()) {
        names.push_back(c->GetNameString());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The settings changed, and a bill of materials for the first variant that lists only the
// resistors, with a column of the user's own.
void FillReports(ReportMgr& reports, std::mt19937& random) {
    reports.format = 0;
    reports.destination = 1;
    // One draw a statement, so that every compiler draws x first.
    const auto x = static_cast<int32_t>(random() % 254000);
    const auto y = static_cast<int32_t>(random() % 254000);
    reports.origin = AppPoint(x, y);
    const ReportDefinition* bom = nullptr;
    // The loop runs to the end, so the last definition of this kind wins when there are several.
    for (const auto& definition : reports.definitions) {
        if (definition->kind == kBomKind) {
            bom = definition.get();
        }
    }
    // Leaving here also skips the draw for the page length, so the variants then start from the
    // third number of the generator instead of the fourth.
    if (bom == nullptr) {
        return;
    }
    std::unique_ptr<ReportDefinition> custom = ReportDefinition::Clone(*bom);
    custom->name = AString("Assembly A parts");
    custom->fileName = AString("bom_a");
    custom->custom = 1;
    // Refers by name to a variant that FillVariants makes only afterwards, so the two spellings
    // must stay equal.
    custom->SetVariantName(AString("Assembly A"));
    custom->attributeFile1 = AString("parts.csv");
    custom->topTitleOn = 1;
    custom->topTitle = AString("Parts of assembly A");
    custom->pagingOn = 1;
    custom->SetPageLines(static_cast<int32_t>(40 + random() % 20));
    custom->columnTitlesOn = 0;
    const std::vector<AString> criteria{AString("Like R*"), AString("Like C*")};
    // A definition without this column gets no criteria and is still added.
    if (ReportField* refDes =
            custom->FindField(ReportDefinition::LoadFieldTitle(kRefDesField), 0)) {
        refDes->criteria = criteria;
    }
    custom->AddField(kUserField, 0, true, 0, 0, AString("Checked by"));
    reports.definitions.push_back(std::move(custom));
}

// Assembly A leaves out every fifth component, Assembly B gives others another value, Bare
// changes nothing.
bool FillVariants(VariantsMgr& variants, const std::vector<std::string>& components,
                  std::mt19937& random, std::string* error) {
    // The variants must exist before the calls below address them by name. A refusal returns at
    // once and leaves the variants made so far in place.
    for (const char* name : {"Assembly A", "Assembly B", "Bare"}) {
        if (!variants.CreateVariant(AString(name))) {
            *error = std::string("variant ") + name + " was refused";
            return false;
        }
    }
    variants.SetVariantDescription(AString("Assembly A"), AString("without the spare parts"));
    // The excluded names share the variant's one record: a board of many components leaves
    // out only as many as that record holds.
    size_t excludedBytes = 0;
    // The start is 0 to 4: a draw of 7 gives the indices 2, 7, 12 and so on. A board with no more
    // components than the start excludes none.
    for (size_t i = random() % 5; i < components.size(); i += 5) {
        // One byte more than the name is counted for each. Names of five characters cost 6, so
        // 4000 of them fill the 24000 exactly and the 4001st ends the loop before it is excluded.
        excludedBytes += components[i].size() + 1;
        if (excludedBytes > kExcludedNameBytes) {
            break;
        }
        variants.ExcludeComponent(AString("Assembly A"), AString(components[i]));
    }
    // One number is drawn for the start and then one per component reached, so the values, V0 to
    // V999, depend on the sorted order as well as on the seed.
    for (size_t i = random() % 7; i < components.size(); i += 7) {
        const std::string value = "V" + std::to_string(random() % 1000);
        if (!variants.SetComponentAttrValue(AString("Assembly B"), AString(components[i]),
                                            AString("Value"), AString(value))) {
            *error = "the value of " + components[i] + " in assembly B was refused";
            return false;
        }
    }
    return true;
}

bool Section(FileObj& s, int16_t code) {
    return s.BeginRecord(FileObj::kSectionMarker) && s.PutInt16(code) && s.EndRecord();
}

}  // namespace

bool AddReportsAndVariants(PcbDesign& design, uint32_t seed, std::string* error) {
    // Only the variants manager decides whether the managers are made; both are checked
    // afterwards, since filling needs the two of them.
    if (design.GetVariantsMgr() == nullptr) {
        CreateBoardReportManagers(&design);
    }
    if (design.reportMgr == nullptr || design.GetVariantsMgr() == nullptr) {
        *error = "the board's report managers could not be made";
        return false;
    }
    // The standard fixes the sequence of mt19937 but not the results of its distributions, so
    // taking plain remainders gives the same numbers with every library.
    std::mt19937 random(seed ^ 0x1900u);
    // Reports come before variants because both draw from one generator; swapping them would
    // change what a given seed produces.
    FillReports(*design.reportMgr, random);
    return FillVariants(*design.GetVariantsMgr(), SortedComponentNames(design), random, error);
}

// A missing manager counts as success and writes nothing. Once the report section fails, the
// variants section is not attempted.
bool WriteReportSections(PcbDesign& design, FileObj& s) {
    bool ok = true;
    if (design.reportMgr != nullptr) {
        ok = Section(s, kReportSection) && design.reportMgr->Write(&s);
    }
    if (ok && design.GetVariantsMgr() != nullptr) {
        ok = Section(s, kVariantSection) && design.GetVariantsMgr()->Write(&s);
    }
    return ok;
}

// Definitions, fields, criteria and variants appear in the order their managers hold them, so a
// changed order shows up in a comparison of two texts just as a changed value does.
std::string DescribeReports(PcbDesign& design) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    if (const ReportMgr* reports = design.reportMgr) {
        line("settings " + std::to_string(reports->format) + " " +
             std::to_string(reports->destination) + " " + std::to_string(reports->origin.x) + " " +
             std::to_string(reports->origin.y));
        for (const auto& d : reports->definitions) {
            // Flags follow one another without a separator, so their place in the run tells them
            // apart: listed then custom, and later the seven switches from topTitleOn to
            // columnTitlesOn.
            line("definition " + d->name + "|" + d->fileName + "|" + std::to_string(d->kind) + "|" +
                 std::to_string(d->listed) + std::to_string(d->custom) + "|" +
                 std::to_string(d->pageLines) + "|" + std::to_string(d->columnWidth) + "|" +
                 std::to_string(d->sectionCount) + "|" + d->sectionTitle[0] + "|" +
                 d->sectionTitle[1] + "|" + d->attributeFile1 + "|" + d->attributeFile2 + "|" +
                 d->variantName + "|" + std::to_string(d->topTitleOn) +
                 std::to_string(d->bottomTitleOn) + std::to_string(d->designInfoOn) +
                 std::to_string(d->datePageOn) + std::to_string(d->pagingOn) +
                 std::to_string(d->originLinesOn) + std::to_string(d->columnTitlesOn) + "|" +
                 d->topTitle + "|" + d->bottomTitle);
            for (int32_t section = 0; section < ReportDefinition::kSectionCount; ++section) {
                for (const auto& f : d->fields[section]) {
                    std::string field =
                        " field " + std::to_string(section) + " " + std::to_string(f->id) + " " +
                        f->title + " " + std::to_string(f->sortPosition) + " " +
                        std::to_string(f->sortDirection) + " " + std::to_string(f->shown);
                    for (const AString& criterion : f->criteria) {
                        field += " [" + criterion + "]";
                    }
                    line(field);
                }
            }
        }
    }
    if (const VariantsMgr* variants = design.GetVariantsMgr()) {
        for (const Variant* v : variants->GetVariants()) {
            std::string text = "variant " + v->GetName() + "|" + v->GetDescription() + "|";
            for (const AString& name : v->GetExcludedNames()) {
                text += " " + name;
            }
            line(text);
            for (const auto& component : v->GetOverrides()) {
                std::string attrs = " override " + component->GetName();
                for (const auto& attr : component->GetAttributes()) {
                    attrs += " " + attr->GetName() + "=" + attr->GetValue();
                }
                line(attrs);
            }
        }
    }
    return out;
}

}  // namespace boardgen
