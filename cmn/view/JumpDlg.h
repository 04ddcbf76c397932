// The two jump dialogs of a view: to a typed location (template 226), and to the text objects
// that hold a typed string (template 227), one match at a time on the current layer or on all
// layers. Each moves the view when the place is out of sight, puts the cursor there and
// records a macro line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/GenRect.h"

class Layer;
class LocIter;
class MorvelText;

class JumpLocationDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 226;
    static constexpr uint32_t kX = 1046;
    static constexpr uint32_t kY = 1047;

    explicit JumpLocationDlg(plat::Window* parent);

    static void RecordMacro(const AppPoint& point);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void Jump();
};

class JumpTextDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 227;
    static constexpr uint32_t kText = 1078;
    static constexpr uint32_t kFind = 1197;
    static constexpr uint32_t kAllLayers = 1443;
    static constexpr uint32_t kMatchCase = 1444;
    static constexpr int32_t kMaxText = 19;

    JumpTextDlg(bool includeDisabledLayers, plat::Window* parent);
    ~JumpTextDlg() override;

    // The next text object that holds the search text after the last match; false when none
    // is left (or the user declined to go round again).
    bool FindNext(const std::string& text, bool matchCase);
    void RecordMacro() const;

    MorvelText* CurrentText() const { return currentText_; }
    const AppPoint& FoundPoint() const { return foundPoint_; }
    bool InProgress() const { return inProgress_; }

    // What every text dialog of the process shares: the last search and its options.
    struct SearchState {
        std::string text;
        bool matchCase = false;
        bool allLayers = true;
    };
    static SearchState& Search();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void OnFind();
    void OnJump();
    void OnCancel() override;
    bool Hits(MorvelText& text, const std::string& search, bool matchCase);
    bool Searchable(const Layer* layer) const;
    bool StartIteration(Layer* layer);
    void DropIterator();
    bool AskWrap(const std::string& text);

    std::unique_ptr<LocIter> iterator_;
    Layer* currentLayer_ = nullptr;
    MorvelText* currentText_ = nullptr;
    int32_t layerNumber_ = 0;
    AppPoint foundPoint_;
    SearchState saved_;
    bool tildeInSearch_ = false;
    GenRect savedWindow_{};
    bool inProgress_ = false;
    bool includeDisabledLayers_;
    bool iteratorFresh_ = false;
};

// The board view's jump commands.
bool RunJumpLocation(plat::Window* parent);
bool RunJumpText(plat::Window* parent);
