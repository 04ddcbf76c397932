// A plain line of a schematic (kind 5, record 8): a stroke of a part's body or a line on a
// sheet, which connects nothing; the line with the schematic's own selection, copy, text form,
// menu and properties.
#pragma once

#include "cmn/drawobjects/Line.h"

class SchLine : public Line {
public:
    // Width 1, continuous, until it reads its own.
    SchLine();
    SchLine(int32_t width, int32_t penStyle);
    ~SchLine() override;

    bool CopyTo(SchLine& target) const;
    // The template that matches every line: ends at (-1, -1), width -1, pen style 3.
    static SchLine* MakeMatchAll();

    void SelectIfMatching(const DrawObj* prototype) override;
    DrawObj* Clone() const override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // A template of the lines: where they differ, -1 or pen style 3; null for an empty list or
    // one that holds something else.
    static SchLine* MergeIntoTemplate(const std::vector<DrawObj*>& lines, double* totalLength);
};
