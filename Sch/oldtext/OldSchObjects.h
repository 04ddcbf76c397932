// What the records of an older text schematic build on the current sheet: wires and buses with
// their names, graphic lines and boxes, texts and the design's free attributes. The graphic lines
// of the sheet and its junction records wait for the sheet's completion.
#pragma once

#include <cstdint>
#include <string>

class DrawObj;
class SchNetMgr;
struct OldSchAttribute;
struct OldSchReader;

// The registered name an older attribute name stands for, or the name itself.
std::string OldSchAttributeName(const std::string& name);

// The object takes the current sheet's number and its bounds and goes in through the netlist
// manager; it is owned by the sheet after, deleted after error 5550 (false) otherwise.
bool AddObjectToSheet(OldSchReader& reader, DrawObj* object, int32_t line);

// A net of the name absorbs the net; else the net takes the name and is filed again under it.
// Both keep the net's number, so what carries it stays as it is.
bool RenameOrMergeNet(SchNetMgr& nets, int32_t id, const std::string& name);

bool BuildWireOrBus(OldSchReader& reader);
bool BuildJunctionRecord(OldSchReader& reader, int32_t line, int32_t x, int32_t y);
bool BuildLine(OldSchReader& reader);
bool BuildRectangle(OldSchReader& reader);
bool BuildText(OldSchReader& reader);
// The header's shown attributes as free attributes of the sheet.
bool BuildHeaderAttributes(OldSchReader& reader);
