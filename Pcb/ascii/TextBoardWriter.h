// The board part of a text design file: the PCBDESIGN block with its header, the layer
// definitions and the board's objects, layer by layer, through the objects' own writers.
#pragma once

#include <string>
#include <vector>

class Pattern;
class PcbDesign;
class ReportWriter;

// The placed patterns in the order the board part writes them.
std::vector<Pattern*> CollectPlacedPatterns(PcbDesign& design);
// The block, named by the file's name.
bool WriteBoardDesign(PcbDesign& design, ReportWriter* writer, const std::string& name);
