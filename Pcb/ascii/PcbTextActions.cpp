// The board viewer's actions of the text design grammar.
#include "Pcb/ascii/PcbTextActions.h"

#include "Pcb/ascii/AsciiImport.h"

PcbTextActions& ThePcbTextActions() {
    static PcbTextActions actions;
    return actions;
}

void InstallPcbTextImport() {
    SetTextDesignActions(&ThePcbTextActions());
    SetTextImportHooks(&ThePcbTextImportHooks());
}
