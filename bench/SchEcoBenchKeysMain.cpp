// Runs the key-definition file measure on its own, until the schematic change bench takes it.
#include <iostream>

#include "bench/SchEcoBenchKeys.h"

int main() {
    return RunKeyDefinitionBench(std::cout);
}
