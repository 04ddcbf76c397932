// The library engine's copy as an outside client calls it: copy_component NAME SOURCE
// DESTINATION starts the engine with the board viewer's resource module, copies the component
// with its pattern and symbols and prints the copy's code (0 when copied or found equal).
#include <cstdio>

#include "Corvel/Corvel.h"
#include "bench/benches/BoardTools.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: copy_component NAME SOURCE DESTINATION\n");
        return 2;
    }
    const auto resources = boardgen::LoadBoardResourcesFor("copy_component");
    if (resources == nullptr) {
        return 1;
    }
    if (CorvelInit(resources.get()) == 0) {
        std::fprintf(stderr, "copy_component: the library engine did not start\n");
        CorvelExit();
        return 1;
    }
    const short code = CorvelCopyComponent(AString(argv[1]), AString(argv[2]), AString(argv[3]));
    CorvelExit();
    std::printf("%d\n", code);
    return code == 0 ? 0 : 1;
}
