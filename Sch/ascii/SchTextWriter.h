// Writes a schematic as a text design file: the header; the library (text styles, the symbol
// definitions its placed symbols draw, a component definition per component instance); the
// netlist (design attributes, component instances, nets with their nodes, net classes,
// class-to-class rules, variants); and the design block (its header, the title sheet, every
// sheet with its objects and print settings, the program state), each object through its own
// text writer.
#pragma once

#include <cstdint>
#include <string>

class ReportWriter;
class SchDesign;

// The whole file into the writer; false when a part does not write. The design should be the
// current one: the objects name their styles and nets through it. The file names itself by the
// name given, else by the design's file name.
bool WriteSchTextDesign(SchDesign& design, ReportWriter* writer, const std::string& fileName = "");

// The file at the path, written beside it and renamed into its place only once complete; false
// otherwise, the path as it was. The bytes written are answered through the pointer.
bool SaveSchTextDesign(SchDesign& design, const std::string& path, int64_t* bytes = nullptr);
