// Writes a board design as a text design file: the header, the library (text, pad and via
// styles, the pattern definitions the board places, its components), the netlist (component
// instances, nets, net classes, class-to-class rules) and the board (its header, layers and
// every object), each through the objects' own text writers.
#pragma once

#include <cstdint>
#include <string>

class PcbDesign;
class ReportWriter;

// The whole file into the writer; false when a part does not write. The design should be the
// current one: the objects name their styles and nets through it. The file names itself by
// the name given, else by the design's file name.
bool WriteTextDesign(PcbDesign& design, ReportWriter* writer, const std::string& fileName = "");

// The file at the path, replaced only when the whole text reached the disk; false otherwise,
// the path as it was. The bytes written are answered through the pointer.
bool SaveTextDesign(PcbDesign& design, const std::string& path, int64_t* bytes = nullptr);

// The name of the board's text twin: the path with its extension replaced by ".txt".
std::string TextTwinPath(const std::string& path);
