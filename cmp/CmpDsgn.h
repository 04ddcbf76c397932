// The library engine's design document: the current design that the engine's own build of the
// shared code reads its text, pad and via styles, grid, sheets and schematic nets from. It is
// never loaded from or saved to a file; the operations that would read design objects refuse.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/geometry/AppPoly.h"

class SchNetMgr;
class SheetMgr;

class CmpDesign : public Design {
public:
    static constexpr int32_t kDefaultLength = 254000;  // 100 mil
    static constexpr int32_t kDefaultLengthCount = 6;

    // The sheet manager must not exist yet; the defaults operation runs.
    CmpDesign();
    // Deletes the sheet and net managers, then the style managers and the board polygon.
    ~CmpDesign() override;

    // Text styles of the attributes, sheets, grid, schematic nets, pad and via styles; false
    // at the first step that fails, leaving what was made for the destructor.
    bool InitDefaults();

    bool OnNewDocument() override;
    // The framework's open, then the defaults with this document current for the while.
    bool OnOpenDocument(const std::string& path) override;
    // The clear operation must succeed; the engine deletes its document without this.
    void DeleteContents() override;

    // --- the design interface ---
    void* CopyStylesFrom() override { return nullptr; }
    void FreeStyles(void* snapshot) override {}
    void MarkChanged() override { changed = 1; }
    bool CreateObjectForRecord(FileObj* stream, DrawObj** objOut) override;
    int32_t ReadObjectsFromFile(const char* path, MorvelArray* collection,
                                void* window) override {
        return 2;
    }
    int32_t QueryValue() override { return 0; }
    // A component design has no file: loading one is refused.
    bool LoadDesignFile(const char* path);
    // Nothing to clear.
    bool ClearDesign() { return true; }

    SheetMgr* GetSheetMgr() const { return sheetMgr_; }
    SchNetMgr* GetSchNetMgr() const;
    StyleMgr& GetPadStyles() { return padStyles_; }
    StyleMgr& GetViaStyles() { return viaStyles_; }
    StyleMgr& GetSecondPadStyles() { return secondPadStyles_; }
    StyleMgr& GetSecondViaStyles() { return secondViaStyles_; }
    const AppPoly& GetBoardPolygon() const { return boardPolygon_; }
    const int32_t* GetDefaultLengths() const { return defaultLengths_; }

private:
    bool AddAttributeTextStyles();
    bool CreateSheetMgr();
    bool CreateSchNetMgr();
    bool CreatePadViaStyles();

    int32_t defaultLengths_[kDefaultLengthCount] = {kDefaultLength, kDefaultLength,
                                                    kDefaultLength, kDefaultLength,
                                                    kDefaultLength, kDefaultLength};
    AppPoly boardPolygon_;
    StyleMgr padStyles_;
    StyleMgr viaStyles_;
    StyleMgr secondPadStyles_;
    StyleMgr secondViaStyles_;
    SheetMgr* sheetMgr_ = nullptr;
};
