// A pin of a port (kind 49): a line from its free end, where wires connect, to the port's
// outline or text; the net pass marks whether the free end touches another member of its net.
// Owned by its port and never stored on its own.
#pragma once

#include <cstdint>

#include "cmn/drawobjects/Line.h"

class PortPin : public Line {
public:
    PortPin();
    // A pin of the net from its free end to where it attaches: as made plain and then given the
    // net and the points, with its bounds worked out once.
    PortPin(const AppPoint& freeEnd, const AppPoint& attach, int32_t net);

    bool IsConnected() const { return connected != 0; }
    void SetConnected(bool on) { connected = on ? 1 : 0; }
    // The connection point.
    AppPoint FreeEnd() const { return start; }
    bool CopyTo(PortPin& target) const;

    bool Read(FileObj* stream) override { return true; }
    bool Write(FileObj* stream) override { return true; }
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override { return true; }
    // Placing with its port.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    // Dragging with its port: a pin with a net tells the netlist manager of each step (mode and
    // notify from the drag context).
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool GetReferencePoint(AppPoint& point) const override;

    // The drawing behind Draw and Erase: the given colour or the state's, the line one unit
    // wide when asked.
    void DrawPin(bool useColour, plat::Colour colour, bool hairline);

private:
    bool FinishMove(bool abort, const AppPoint& offset);

    uint8_t connected = 0;
};
