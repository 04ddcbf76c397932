// The seams the schematic viewer program fills at start-up for owners that exist: the ports
// ask the environment for the minimum printed line width, the print setup command runs its
// dialog, a design reaches the main window, its message boxes and the macro recorder through
// the shell and makes its net-class managers, the schematic objects ask the current design
// for their sheets and nets and the display settings for their colours, the drawing objects
// take their colours and display switches from the current display manager, the palettes
// open the colour cell popup, the crash log asks a design for its path, the wire and port
// sheets make their net page, and the design, the main frame, the drawing objects and the
// shell reach the design's selection tool, and the schematic objects reach its schematic
// side; the program's table opens its component libraries
// as library files; the text design reader builds schematics with the schematic's
// actions and import hooks; the open dispatcher sends older text schematics to their reader;
// the engineering-change manager reaches the main window and the net manager's undo steps, the
// style managers clear the undo history and draw their replacements in one bracket, pictures
// take the display's colours, and the octilinear helpers the design's grid; the rules, room
// and net class dialogs highlight and select through the shared highlight and selection tools.
#pragma once

#include <memory>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/document/SchFileReaders.h"
#include "Sch/objects/SchObjectHooks.h"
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
#include "cmn/util/ScopedSeam.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/PortHooks.h"

class SchDisplayMgrHooks;

class SchProgramHooks {
public:
    // Installs them in the order below; the destructor puts back what was there before, in the
    // reverse order.
    SchProgramHooks();
    ~SchProgramHooks();
    SchProgramHooks(const SchProgramHooks&) = delete;
    SchProgramHooks& operator=(const SchProgramHooks&) = delete;

private:
    SchTextReaderSeams textReader_;
    ScopedSeam<SetSchFileReaders> fileReaders_;
    ScopedSeam<SetAppHooks> appHooks_;
    ScopedSeam<SetPortHooks> portHooks_;
    ScopedSeam<SetSchSheetHooks> sheetHooks_;
    ScopedSeam<SetSchNetlistHooks> netlistHooks_;
    ScopedSeam<SetSchToolHooks> toolHooks_;
    ScopedSeam<SetSchChangeHooks> changeHooks_;
    // One object answers both the schematic's and the shared display seam.
    std::unique_ptr<SchDisplayMgrHooks> displayHooks_;
    ScopedSeam<SetSchDisplayHooks> schDisplaySeam_;
    ScopedSeam<SetDisplayMgrHooks> displaySeam_;
    ScopedDrawCollectionHooks collectionHooks_;
    ScopedSeam<SetSolidColorPicker> colourPicker_;
    ScopedSeam<SetSchPageMakers> pageMakers_;
    ScopedSeam<SetEcoHooks> ecoHooks_;
    ScopedSeam<SetStyleMgrHooks> styleHooks_;
    ScopedSeam<SetPictureColourHooks> pictureColours_;
    ScopedSeam<SetRulesDialogHooks> rulesDialogs_;
    ScopedDesignGridSource gridSource_;
    // The selection's design hooks pass on to the program's, so the program's go in first.
    ScopedSeam<SetDesignHooks> designHooks_;
    SelectionSeams selectionHooks_;
    ScopedSeam<SetDesignPathNameQuery> designPath_;
    // The library files, closed with every library open in them.
    ScopedStep libraryFiles_;
    ScopedStep panelViewHooks_;
};
