// The blocks that close a text design file's PCBDESIGN block, after the layer contents: the
// print, drill symbol, Gerber and NC drill settings, the program state, the report settings and
// the ODB++ settings, in the order the format gives them.
#pragma once

class PcbDesign;
class ReportWriter;

bool WriteTextBoardSettings(PcbDesign& design, ReportWriter* writer);
