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

#include <memory>

#include "Pcb/document/DesignPanelSeam.h"
#include "Pcb/select/NetChoosers.h"

class AppHooks;
class ApertureKeyHooks;
class ComponentLibraries;
class BoardObjectHooks;
class BoardPourHooks;
class DesignHooks;
class DrawCollectionHooks;
class EcoHooks;
class DisplayMgrHooks;
class PictureColourHooks;
class PortHooks;
class PourRuleChecker;
class RulesDialogHooks;
class ScopedDesignGridSource;
class SelectionSeams;
class SolidColorPicker;
class StyleMgrHooks;
class TextDesignActions;
class TextImportHooks;

class ProgramHooks {
public:
    // Installs them; the destructor puts back what was there before.
    ProgramHooks();
    ~ProgramHooks();
    ProgramHooks(const ProgramHooks&) = delete;
    ProgramHooks& operator=(const ProgramHooks&) = delete;

private:
    std::unique_ptr<PortHooks> portHooks_;
    PortHooks* previousPortHooks_ = nullptr;
    std::unique_ptr<BoardPourHooks> pourHooks_;
    BoardPourHooks* previousPourHooks_ = nullptr;
    std::unique_ptr<PourRuleChecker> pourRules_;
    PourRuleChecker* previousPourRules_ = nullptr;
    std::unique_ptr<DisplayMgrHooks> displayHooks_;
    DisplayMgrHooks* previousDisplayHooks_ = nullptr;
    std::unique_ptr<DrawCollectionHooks> collectionHooks_;
    DrawCollectionHooks* previousCollectionHooks_ = nullptr;
    std::unique_ptr<SolidColorPicker> colourPicker_;
    SolidColorPicker* previousColourPicker_ = nullptr;
    std::unique_ptr<DesignHooks> designHooks_;
    DesignHooks* previousDesignHooks_ = nullptr;
    std::unique_ptr<SelectionSeams> selectionHooks_;
    std::unique_ptr<AppHooks> appHooks_;
    AppHooks* previousAppHooks_ = nullptr;
    DesignPanelShower previousPanelShower_ = nullptr;
    std::unique_ptr<ComponentLibraries> libraries_;
    ComponentLibraries* previousLibraries_ = nullptr;
    TextDesignActions* previousTextActions_ = nullptr;
    TextImportHooks* previousTextImportHooks_ = nullptr;
    std::unique_ptr<ScopedDesignGridSource> gridSource_;
    std::unique_ptr<ApertureKeyHooks> apertureKeys_;
    ApertureKeyHooks* previousApertureKeys_ = nullptr;
    std::unique_ptr<RulesDialogHooks> rulesDialogs_;
    RulesDialogHooks* previousRulesDialogs_ = nullptr;
    std::unique_ptr<PictureColourHooks> pictureColours_;
    PictureColourHooks* previousPictureColours_ = nullptr;
    std::unique_ptr<BoardObjectHooks> objectHooks_;
    BoardObjectHooks* previousObjectHooks_ = nullptr;
    std::unique_ptr<EcoHooks> ecoHooks_;
    EcoHooks* previousEcoHooks_ = nullptr;
    std::unique_ptr<StyleMgrHooks> styleHooks_;
    StyleMgrHooks* previousStyleHooks_ = nullptr;
    NetColorChooser previousNetColours_ = nullptr;
    NetToAddChooser previousNetToAdd_ = nullptr;
};
