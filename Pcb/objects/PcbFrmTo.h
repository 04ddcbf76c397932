// The from-to connection (kind 6, record 9 before the line's records): an unrouted straight
// connection between two points of a board net, 8 mil wide; two ends that coincide are shown
// as a cross in a 92 mil diamond.
#pragma once

#include <cstdint>

#include "cmn/drawobjects/Line.h"

class PcbFromTo : public Line {
public:
    static constexpr uint8_t kRecordType = 9;
    // 8 mil.
    static constexpr int32_t kWidth = 20320;

    PcbFromTo();
    // A new object (its own serial) with the other's fields.
    PcbFromTo(const PcbFromTo& other);
    ~PcbFromTo() override;

    // Marked: hidden while its net has its connections marked.
    void SetMarked(bool mark);
    bool IsMarked() const { return (connFlags & 1) != 0; }
    // |dx| + |dy| in design units.
    double ManhattanLength() const;
    // Base fields, pen style, width, ends and the mark into another from-to.
    bool CopyTo(PcbFromTo& target) const;
    bool EndsCoincide() const { return start == end; }

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Coinciding ends: the symbol's 94 mil square.
    void UpdateBounds() override;
    // Coinciding ends: the symbol's diamond.
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    // An entry naming the net and the two ends; one without a net is written as a comment.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // A marked from-to is hidden again after the edit.
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // The connection sheet over a template merged from the selection; no prototype.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    // Seven values from the exchange channel: start, an unused one, end, an unused one, net + 1.
    bool ReadExchange() override;

private:
    // The diamond of the symbol around the point.
    AppPoly SymbolDiamond() const;
    void DrawShape(plat::Colour colour);
    plat::Colour StateColour() const;

    // Connection lines are net members by the hundred thousand: the room follows the flags in
    // the line's last word.
    ConnectivityRoomAt OwnConnectivityRoom() override { return {connectionLinks, connectionGroup}; }

    uint8_t connFlags = 0;
    ConnectionGroupRoom connectionGroup;
    ConnectionLinksRoom connectionLinks;
};
