// The find-errors dialog: the modeless browser of a design's error markers (info points), one
// at a time by number, filtered by rule category, ignored state and selection, with a jump to
// the marker in the view. The board viewer offers its 13 rule categories, the schematic viewer
// its 9. The window keeps its place between runs in the settings file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/InfoPt.h"

class Design;

class FindErrorsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 268;
    static constexpr uint32_t kCategoryList = 1936;
    static constexpr uint32_t kNumberField = 1830;
    static constexpr uint32_t kSpin = 1831;
    static constexpr uint32_t kMessageText = 1083;
    static constexpr uint32_t kIgnoredToggle = 1898;
    static constexpr uint32_t kShowIgnored = 1899;
    static constexpr uint32_t kSelectedOnly = 1935;
    static constexpr uint32_t kShowButton = 1832;
    static constexpr uint32_t kGoToButton = 1823;
    static constexpr uint32_t kSizeAnchor = 1202;
    // The settings key of the window's place.
    static constexpr uint32_t kPlacementKey = 6055;

    // What stands at a marker number.
    enum Status : int32_t {
        kVisible = 0,
        kNoMarkers = 1,
        kOutOfRange = 2,
        kEmptySlot = 3,
        kFilteredOut = 4
    };

    // The stored place is read when the settings file is open.
    FindErrorsDlg(bool boardList, plat::Window* parent);
    ~FindErrorsDlg() override;

    // Makes and shows the window (placed where it was when a place was stored); false when
    // it cannot be made.
    bool Open();
    // The info point's command: the dialog at the number, its window activated or made.
    bool OpenAt(int32_t number);
    // Writes the window's place, stored or unset, under the settings key.
    void SavePlacement();

    // --- the markers of the design ---
    // Every info point of every layer by number, the current index then set as a new or the
    // same design asks, and the current marker shown.
    void Refresh(bool revalidate);
    Status GetStatus(int32_t index) const;
    bool IsHidden(const InfoPoint& marker) const;
    // The next (previous) visible number, wrapping round once; kVisible and the number, or
    // why there is none.
    Status NextVisible(int32_t from, int32_t& found) const;
    Status PrevVisible(int32_t from, int32_t& found) const;
    void ShowMarker(int32_t index);
    // Steps from the current marker; the index stays when none is visible.
    void ShowNext();
    void ShowPrevious();
    // Shows the marker at the current index and, when visible, centres the view on it and
    // selects it; one outside the work area is refused with message 5027.
    void GoToMarker();

    // --- filter and state (the controls' members) ---
    void SetCategoryFilter(int32_t index, int32_t code);
    void SetShowIgnored(bool on) { showIgnored_ = on; }
    void SetSelectedOnly(bool on) { selectedOnly_ = on; }
    int32_t GetCurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int32_t index) { currentIndex_ = index; }
    const std::string& GetMessageText() const { return messageText_; }
    bool IsIgnoredMarker() const { return ignored_; }
    bool IsBoardList() const { return boardList_; }
    size_t GetMarkerCount() const { return markers_.size(); }

    // --- the stored place ---
    const plat::WindowPlacement& GetPlacementRecord() const { return placement_; }
    // Exactly ten numbers, as the settings file keeps them; false leaves the record as it was.
    static bool ParsePlacement(const std::string& text, plat::WindowPlacement& placement);
    static std::string FormatPlacement(const plat::WindowPlacement& placement);
    // The unset record: every value -1.
    static plat::WindowPlacement UnsetPlacement();
    static bool IsPlacementSet(const plat::WindowPlacement& placement);
    // The normal rectangle moved (and shrunk when larger) onto the screen.
    static plat::Rect ClampOntoScreen(const plat::Rect& rect, const plat::Rect& screen);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnDialogSize(int32_t sizeType, int32_t width, int32_t height) override;
    bool OnDialogClose() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillCategories();
    void UpdateControls();
    void ReadControls();
    void WriteControls();
    // The first visible marker at or after the current index.
    void ShowFirstVisibleFromCurrent();
    void ShowNumberTyped();
    void Close();
    // At most 3 characters naming what the dialog browses.
    std::string Noun() const;
    int32_t LastIndex() const;
    bool HasWindow() const;

    int32_t categoryIndex_ = 0;
    int32_t currentIndex_ = 0;
    std::string messageText_;
    bool ignored_ = false;
    bool showIgnored_ = false;
    bool selectedOnly_ = false;
    int32_t categoryCode_ = 0;
    bool boardList_;
    // Numbers from a file reach 2^31: the markers are kept by number, not in a slot array.
    std::map<int32_t, InfoPoint*> markers_;
    const Design* lastDesign_ = nullptr;
    plat::WindowPlacement placement_;
    int32_t lastClientWidth_ = 0;
    int32_t lastClientHeight_ = 0;
    int32_t minTrackWidth_ = 0;
    int32_t minTrackHeight_ = 0;
};

// A main frame's dialog for as long as the frame lives: made with the frame, the way of the
// info points' command to it while it lives, its window gone with it.
class FindErrorsHost : public ErrorBrowserHooks {
public:
    explicit FindErrorsHost(bool boardList);
    ~FindErrorsHost() override;
    FindErrorsHost(const FindErrorsHost&) = delete;
    FindErrorsHost& operator=(const FindErrorsHost&) = delete;

    bool OpenAt(int32_t number) override { return dialog_.OpenAt(number); }
    FindErrorsDlg& Dialog() { return dialog_; }

private:
    FindErrorsDlg dialog_;
    ErrorBrowserHooks* previous_;
};
