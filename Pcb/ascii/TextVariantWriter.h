// The design variants in a text design file's netlist.
#pragma once

class PcbDesign;
class ReportWriter;

// One "(VARIANT" for each variant of the design's variants manager, in its order.
bool WriteTextVariants(PcbDesign& design, ReportWriter* writer);
