// The seams the board viewer program fills at start-up for owners that exist: the ports ask the
// environment for the minimum printed line width and the printer setup for their printer, the
// print setup command runs its dialog, the crash log asks a design for its path, the board nets
// reach the copper pours, the drawing objects (tables, details and title sheets among them) take
// their colours and display switches from the current display manager, the palettes open the
// colour cell popup, a design finds the main window, its message boxes and the macro recorder
// through the shell, and the design, the main frame, the drawing objects and the shell reach the
// design's selection tool, a board becoming current shows its design manager panel, and the
// copper pours take their clearances from the board's rules; the program's table opens its
// component libraries as library files, and components and patterns load from them; the text
// design reader builds boards; the octilinear helpers, the push engine and the grid-aligned
// outlines find the current board's grid; the aperture keys take in the parts of patterns,
// dimensions and tables, the pours', planes' and diagrams' widths and the title sheets; the
// rules, room and net class dialogs highlight, select and choose through the board's tools;
// pictures draw in the display manager's colours; a board polygon's menu offers its net entry
// by the selection tool's rule; the engineering-change log finds the main window, undoes its
// entries with the board's changes and copies the board's nets; deleting a style clears the
// undo history; the selection's net colour and the net it joins are chosen in the colour
// dialog and the add-to-net dialog; a board's refreshed documentation objects clear its undo
// history and repaint its views; room names are judged by the board's room manager.
#pragma once

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/DesignPanelSeam.h"
#include "Pcb/nets/BoardPourHooks.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PcbLib3.h"
#include "Pcb/pours/PourRuleChecker.h"
#include "Pcb/select/NetChoosers.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/rulesdialogs/RulesDialogHooks.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/ScopedSeam.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/PortHooks.h"
#include "etc/ascii/TextDesignActions.h"
#include "etc/ascii/TextImportHooks.h"

class ProgramHooks {
public:
    // Installs them in the order below; the destructor puts back what was there before, in the
    // reverse order.
    ProgramHooks();
    ~ProgramHooks();
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;

private:
    ScopedSeam<SetAppHooks> appHooks_;
    ScopedSeam<SetPortHooks> portHooks_;
    ScopedSeam<SetBoardPourHooks> pourHooks_;
    ScopedSeam<SetPourRuleChecker> pourRules_;
    ScopedSeam<SetDisplayMgrHooks> displayHooks_;
    ScopedDrawCollectionHooks collectionHooks_;
    ScopedSeam<SetSolidColorPicker> colourPicker_;
    // The selection's design hooks pass on to the program's, so the program's go in first.
    ScopedSeam<SetDesignHooks> designHooks_;
    SelectionSeams selectionHooks_;
    ScopedSeam<SetDesignPathNameQuery> designPath_;
    ScopedStep panelEmphasis_;
    ScopedSeam<SetDesignPanelShower> panelShower_;
    // The library files, closed once the component libraries are gone.
    ScopedStep libraryFiles_;
    ScopedSeam<SetComponentLibraries> libraries_;
    ScopedSeam<SetTextDesignActions> textActions_;
    ScopedSeam<SetTextImportHooks> textImportHooks_;
    ScopedDesignGridSource gridSource_;
    ScopedSeam<SetApertureKeyHooks> apertureKeys_;
    ScopedSeam<SetRulesDialogHooks> rulesDialogs_;
    ScopedSeam<SetPictureColourHooks> pictureColours_;
    ScopedSeam<SetBoardObjectHooks> objectHooks_;
    ScopedSeam<SetEcoHooks> ecoHooks_;
    ScopedSeam<SetStyleMgrHooks> styleHooks_;
    ScopedSeam<SetNetColorChooser> netColours_;
    ScopedSeam<SetNetToAddChooser> netToAdd_;
    ScopedSeam<SetRoomNameClassifier> roomNames_;
};
