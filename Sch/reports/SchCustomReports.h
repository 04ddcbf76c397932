// The schematic viewer's custom reports dialog: the component tables of the bill of
// materials (the design's or a variant's), the component types, the report titles, the
// settings taken from the schematic's report manager, and the body of each report kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/reports/DesignCustomReports.h"

class AttrMgr;
class CmpInst;
class SchDesign;
class SchNetMgr;
class SheetMgr;
class Symbol;
class SchSymbolAttrTexts;
struct SchSymbolAttrText;

class SchCustomReports : public DesignCustomReportsDlg {
public:
    // The dialog's string id; nothing asks for it but it is kept.
    static constexpr uint32_t kStringId = 2720;
    // Names, types and designators are read with at most this many characters.
    static constexpr size_t kNameLength = 30;

    // The schematic whose reports are made; null means the current design.
    explicit SchCustomReports(Design* design = nullptr) : DesignCustomReportsDlg(design) {}

    // Component name, pattern name, value and designator columns, then one column per
    // attribute as first met; a row per normal component.
    void FillTable(ATable& table, const ReportDefinition& definition) override;
    // The same columns for the components of the definition's variant.
    void FillTableForVariant(ATable& table, const ReportDefinition& definition) override;
    // The type name of the component of that name; empty for an unknown one.
    AString ComponentTypeText(const AString& refDes) override;
    uint32_t GetReportTitleId(const ReportDefinition& definition) const override;
    // Always true, also for a kind the schematic has no report of.
    bool WriteReportBody(ReportDefinition& definition) override;
    std::vector<LibraryContents> OpenLibraries() const override;

    // The generators, one per schematic report kind; false when the tree cannot be built.
    bool GenerateAttributesReport(ReportDefinition& definition);
    bool GenerateGlobalNetsReport(ReportDefinition& definition);
    bool GenerateLastRefDesReport(ReportDefinition& definition);
    bool GenerateLibraryReport(ReportDefinition& definition);
    bool GeneratePartLocationsReport(ReportDefinition& definition);
    bool GeneratePartUsageReport(ReportDefinition& definition);

    // A designator split into its prefix and number: the part suffix after the last ":"
    // goes, then the trailing digits are the number (0 when there are none). False for more
    // than nine digits.
    static bool SplitRefDes(const std::string& name, std::string& prefix, int32_t& number);

protected:
    SchDesign* Schematic() const;
    // The design's netlist manager; null (an internal failure) when there is none.
    SchNetMgr* Nets() const;
    // The design's sheet manager; null (an internal failure) when there is none.
    SheetMgr* Sheets() const;
    static std::string Cut(std::string text, size_t length);
    // Whether the component is in the definition's variant; every component is when the
    // definition names none, and its name is not read then.
    bool InReportVariant(const ReportDefinition& definition, const CmpInst& component) const;
    // The library component's name, cut to the name buffer.
    static std::string TypeName(const CmpInst& component);

    // The USER columns the row lacks: a title with the design prefix takes the design's
    // attribute, another the object's own attribute of that name.
    void AddUserAttrs(PropertyList& row, const std::vector<std::string>& columns,
                      const AttrMgr* own) const;

private:
    // The symbol's attributes but the built-in texts, each name the row lacks.
    static void AddSymbolAttrs(PropertyList& row, const std::vector<SchSymbolAttrText>& attrs);
    // The parts' attributes named by USER columns (ignoring case), each name the row lacks.
    static void AddNamedSymbolAttrs(PropertyList& row, const std::vector<std::string>& columns,
                                    const std::vector<Symbol*>& symbols);
    // A component's row of the attributes report: designator, type and value, then the
    // attributes of its parts, the first part that carries a name giving its value.
    // The parts are those at positions [first, end) of the attribute texts.
    static std::unique_ptr<PropertyList> ComponentAttrRow(const SchSymbolAttrTexts& parts,
                                                          size_t first, size_t end);
};
