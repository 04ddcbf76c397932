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

class AppHooks;
class EcoHooks;
class PictureColourHooks;
class ScopedDesignGridSource;
class StyleMgrHooks;
class DesignHooks;
class DisplayMgrHooks;
class DrawCollectionHooks;
class PortHooks;
class RulesDialogHooks;
class SchDisplayHooks;
class SchFileReaders;
class SchNetlistHooks;
class SchPageMakers;
class SchSheetHooks;
class SchToolHooks;
class SchChangeHooks;
class SchTextReaderSeams;
class SelectionSeams;
class SolidColorPicker;

class SchProgramHooks {
public:
    // Installs them; the destructor puts back what was there before.
    SchProgramHooks();
    ~SchProgramHooks();
    SchProgramHooks(const SchProgramHooks&) = delete;
    SchProgramHooks& operator=(const SchProgramHooks&) = delete;

private:
    std::unique_ptr<PortHooks> portHooks_;
    PortHooks* previousPortHooks_ = nullptr;
    std::unique_ptr<AppHooks> appHooks_;
    AppHooks* previousAppHooks_ = nullptr;
    std::unique_ptr<DesignHooks> designHooks_;
    DesignHooks* previousDesignHooks_ = nullptr;
    std::unique_ptr<SchSheetHooks> sheetHooks_;
    SchSheetHooks* previousSheetHooks_ = nullptr;
    std::unique_ptr<SchNetlistHooks> netlistHooks_;
    SchNetlistHooks* previousNetlistHooks_ = nullptr;
    std::unique_ptr<SchDisplayHooks> displayHooks_;
    SchDisplayHooks* previousSchDisplayHooks_ = nullptr;
    DisplayMgrHooks* previousDisplayHooks_ = nullptr;
    std::unique_ptr<DrawCollectionHooks> collectionHooks_;
    DrawCollectionHooks* previousCollectionHooks_ = nullptr;
    std::unique_ptr<SolidColorPicker> colourPicker_;
    SolidColorPicker* previousColourPicker_ = nullptr;
    std::unique_ptr<SelectionSeams> selectionHooks_;
    std::unique_ptr<SchPageMakers> pageMakers_;
    SchPageMakers* previousPageMakers_ = nullptr;
    std::unique_ptr<SchTextReaderSeams> textReader_;
    std::unique_ptr<SchToolHooks> toolHooks_;
    SchToolHooks* previousToolHooks_ = nullptr;
    std::unique_ptr<SchChangeHooks> changeHooks_;
    SchChangeHooks* previousChangeHooks_ = nullptr;
    std::unique_ptr<SchFileReaders> fileReaders_;
    SchFileReaders* previousFileReaders_ = nullptr;
    std::unique_ptr<EcoHooks> ecoHooks_;
    EcoHooks* previousEcoHooks_ = nullptr;
    std::unique_ptr<StyleMgrHooks> styleHooks_;
    StyleMgrHooks* previousStyleHooks_ = nullptr;
    std::unique_ptr<PictureColourHooks> pictureColours_;
    PictureColourHooks* previousPictureColours_ = nullptr;
    std::unique_ptr<RulesDialogHooks> rulesDialogs_;
    RulesDialogHooks* previousRulesDialogs_ = nullptr;
    std::unique_ptr<ScopedDesignGridSource> gridSource_;
};
