// Where a violation marker between two objects goes.
#include "Pcb/drc/DrcMgr.h"

AppPoint DrcMgr::ViolationSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::PadPadSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::PadLineSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::PadPolygonSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::PadArcSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::TextSpot(const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::LineLineSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::LinePolygonSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::LineArcSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::PolygonPolygonSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::ArcPolygonSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
AppPoint DrcMgr::ArcArcSpot(const DrawObj*, const DrawObj*) { return AppPoint(); }
