// The key-definition file measure of the schematic change bench: a file of 2000 statements
// parsed and bound into the schematic viewer's keyboard manager.
#pragma once

#include <cstdint>
#include <ostream>

// Prints its figures, the goal and a digest of the bindings, and returns the digest; a file
// that is not read fails the run.
uint64_t RunKeyDefinitionBench(std::ostream& out);
