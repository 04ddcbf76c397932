// The drawing objects of a schematic text design.
#include "Sch/ascii/SchTextObjects.h"

#include "Sch/objects/SchLine.h"
#include "cmn/text/MorvText.h"

bool BuildLine(TextSchLineValues&, bool, SchLine*&) { return true; }

bool BuildWire(SchLine* line, int32_t, MorvelText* label, Wire*&) {
    delete line;
    delete label;
    return true;
}

bool BuildBus(std::string* name, AppPoint* first, AppPoint* second, int32_t, MorvelText* label,
              Wire*&) {
    delete name;
    delete first;
    delete second;
    delete label;
    return true;
}

bool BuildPort(TextPortValues&, SchPort*&) { return true; }

bool BuildPin(TextPinValues&, Pin*&) { return true; }

bool BuildIeeeSymbol(int32_t, AppPoint* position, int32_t, int32_t, int32_t, IeeeSym*&) {
    delete position;
    return true;
}

bool BuildPolygon(AppPoly* points, int32_t, bool, MorvelPoly*&) {
    delete points;
    return true;
}

bool BuildInfoPoint(TextSchInfoPointValues&, InfoPoint*&) { return true; }

bool BuildTable(TextSchTableValues&, DrawObj*&) { return true; }

bool BuildArc(AppPoint* centre, int32_t, int32_t, int32_t, int32_t, int32_t,
              std::string* netName, DrawObj*&) {
    delete centre;
    delete netName;
    return true;
}

bool BuildTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third, int32_t,
                         std::string* netName, DrawObj*&) {
    delete first;
    delete second;
    delete third;
    delete netName;
    return true;
}

bool BuildCrossReference(MorvelText* text, DrawObj*&) {
    delete text;
    return true;
}
