// The key-definition file measure of the schematic change bench: a file of 2000 statements
// parsed and bound into the schematic viewer's keyboard manager.
#pragma once

#include <ostream>

// Prints its figures, the goal and a digest of the bindings; 0 when the file was read.
int RunKeyDefinitionBench(std::ostream& out);
