// The design variants in a text design file's netlist.
#pragma once

class Design;
class ReportWriter;

// One "(VARIANT" for each variant of the design's variants manager, in its order.
bool WriteTextVariants(Design& design, ReportWriter* writer);
