// The user's working state that belongs to no design: the environment folder, the current line
// width and the widths offered, the prototype object of every object kind, the pick and block
// selection filters per kind and per layer, the component library files, the stroke fonts and
// a few options kept in the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cmn/shell/AssertionCallback.h"

class DrawObj;
class FontFinder;
class Morvel3FontMgr;
class TextHooks;

class Environment {
public:
    // Object kinds 0 to 78 have table entries; layers 0 to 999.
    static constexpr int32_t kKindCount = 79;
    static constexpr int32_t kLayerCount = 1000;
    static constexpr int32_t kMaxLibraries = 4;
    // Pick and block modes: 2 takes the kind, 1 only objects matching its filter prototype.
    static constexpr int32_t kModeAll = 2;
    static constexpr int32_t kModeFiltered = 1;

    // The folder is the current one at this moment. While it lives, the prototypes that text
    // objects and property dialogs ask for are its own.
    Environment();
    virtual ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // --- virtual operations, in table order ---
    // Gives a new object the environment's settings; the base gives none.
    virtual void ApplyToObject(DrawObj* object) {}
    virtual void Load();
    virtual void Save();
    // One of the board environment's view options; false in the base.
    virtual bool GetViewOption() { return false; }

    // The folder copied into the buffer (at most size - 1 characters); its length.
    int32_t GetFolder(char* buffer, int32_t size) const;
    const std::string& GetFolder() const { return folder_; }

    // The stroke-font finder (checking the required fonts) and the font manager; false when
    // a required font is missing or the manager cannot be made.
    bool InitFonts();
    FontFinder* GetFontFinder() const { return fontFinder_.get(); }
    Morvel3FontMgr* GetFontMgr() const { return fontMgr_.get(); }

    // Widths in database units, above 0 and at most 1000 mm.
    void SetCurrentLineWidth(int32_t width);
    int32_t GetCurrentLineWidth() const { return currentLineWidth_; }
    // The next (previous) listed width, wrapping round at the ends.
    void NextLineWidth();
    void PreviousLineWidth();
    // Replaces the list; the current width is -1 until one is set.
    bool SetLineWidthList(const std::vector<int32_t>& widths);
    // Appends the listed widths to the vector and sorts it.
    void GetLineWidthList(std::vector<int32_t>& widths) const;

    // Prototypes by kind (owned). Setting deletes the one stored before unless it is the same.
    DrawObj* GetCurrentObject(int32_t kind) const;
    DrawObj* GetFilterObject(int32_t kind) const;
    bool SetCurrentObject(DrawObj* object);
    bool SetFilterObject(DrawObj* object);
    void DeleteCurrentObject(int32_t kind);
    void DeleteFilterObject(int32_t kind);
    // Empties the entry; the caller takes the object over.
    DrawObj* ReleaseCurrentObject(int32_t kind);

    int32_t GetBlockMode(int32_t kind) const;
    void SetBlockMode(int32_t kind, int32_t value);
    int32_t GetPickMode(int32_t kind) const;
    void SetPickMode(int32_t kind, int32_t value);
    // Per-layer switches: 0 leaves the layer out of picking (block selection).
    uint8_t GetPickLayer(int32_t layer) const;
    void SetPickLayer(int32_t layer, uint8_t value);
    uint8_t GetBlockLayer(int32_t layer) const;
    void SetBlockLayer(int32_t layer, uint8_t value);
    int32_t GetBlockMask() const { return blockMask_; }
    void SetBlockMask(int32_t mask);
    bool GetSinglePickFromPopup() const { return singlePickFromPopup_; }
    void SetSinglePickFromPopup(bool on) { singlePickFromPopup_ = on; }
    int32_t GetMinPrintedLineWidth() const { return minPrintedLineWidth_; }
    void SetMinPrintedLineWidth(int32_t pixels) { minPrintedLineWidth_ = pixels; }
    // Dragged fillet radii are cut to a multiple of this (database units); 0 does not round.
    int32_t GetFilletRadiusStep() const { return filletRadiusStep_; }
    void SetFilletRadiusStep(int32_t step) { filletRadiusStep_ = step > 0 ? step : 0; }

    // The component library files kept (existing files only).
    int32_t GetLibraryCount() const { return static_cast<int32_t>(libraries_.size()); }
    const std::string& GetLibrary(int32_t index) const;

    void SetProductName(const std::string& name);
    const std::string& GetProductName() const { return productName_; }
    void SetProductNote(const std::string& note) { productNote_ = note; }
    std::string GetProductNote() const { return productNote_; }
    // Both from the resource module: the product's name (string 2404) and its note (2405), which
    // the about box and the progress boxes show.
    void LoadProductTexts();

private:
    static bool CheckKind(int32_t kind);
    static bool SetPrototype(std::array<DrawObj*, kKindCount>& table, DrawObj* object);
    static void DeletePrototype(std::array<DrawObj*, kKindCount>& table, int32_t kind);
    void LoadLibraries();
    void SaveLibraries();

    int32_t currentLineWidth_;
    std::set<int32_t> lineWidths_;
    std::string folder_;
    std::array<DrawObj*, kKindCount> currentObjects_{};
    std::array<DrawObj*, kKindCount> filterObjects_{};
    std::array<int32_t, kKindCount> blockModes_;
    int32_t blockMask_ = 0;
    std::array<uint8_t, kLayerCount> blockLayers_;
    std::array<int32_t, kKindCount> pickModes_;
    std::array<uint8_t, kLayerCount> pickLayers_;
    std::vector<std::string> libraries_;
    std::string productName_;
    std::string productNote_;
    bool singlePickFromPopup_ = true;
    int32_t minPrintedLineWidth_ = 1;
    int32_t filletRadiusStep_ = 0;
    std::unique_ptr<FontFinder> fontFinder_;
    std::unique_ptr<Morvel3FontMgr> fontMgr_;
    // What the crash log reads of the environment.
    CrashLogEnvironment crashLog_;
    std::unique_ptr<TextHooks> textHooks_;
    TextHooks* previousTextHooks_ = nullptr;
};

// The program's environment, set by the start-up; null before and after.
extern Environment* TheEnvironment;
