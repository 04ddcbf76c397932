// The macro statements of the selection tool: one for every completed gesture, written while
// the event recorder records. A statement is the tool's command, its words and the line end.
#define ZASSERT_SOURCE "cmn/SelTool"

#include <cstdio>
#include <string>

#include "cmn/select/SelTool.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kCommandText = 7115;
constexpr uint32_t kDuplicateText = 7116;
constexpr uint32_t kPickText = 7117;
constexpr uint32_t kAddPickText = 7118;
constexpr uint32_t kBlockText = 7119;
constexpr uint32_t kDropText = 7120;
constexpr uint32_t kDeleteText = 7121;
constexpr uint32_t kRotateTexts[] = {7122, 7123, 7124};
constexpr uint32_t kExplodeText = 7125;
constexpr uint32_t kDropCopyText = 7127;
constexpr uint32_t kAlignText = 7175;
constexpr uint32_t kAlignKeywords[] = {7176, 7177, 7178, 7179, 7180};
constexpr uint32_t kXKeyword = 7003;
constexpr uint32_t kYKeyword = 7004;
constexpr int32_t kDatabaseUnit = 4;

// A statement being written; it ends when it goes out of scope. Nothing is written unless
// the recorder records.
class Statement {
public:
    Statement() : shell_(GetShellHooks()), recording_(shell_.IsMacroRecording()) {
        if (recording_) {
            shell_.MacroWriteCommand(Text(kCommandText));
        }
    }
    ~Statement() {
        if (recording_) {
            shell_.MacroEndLine();
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void SubCommand(uint32_t id) {
        if (recording_) {
            shell_.MacroWriteParam("", Text(id));
        }
    }
    void Word(uint32_t keyword, const std::string& value) {
        if (recording_) {
            shell_.MacroWriteParam(keyword != 0 ? Text(keyword) : std::string(), value);
        }
    }
    bool IsRecording() const { return recording_; }

private:
    static std::string Text(uint32_t id) {
        std::string text = LoadResString(id);
        ZASSERT(!text.empty());
        return text.substr(0, 127);
    }

    ShellHooks& shell_;
    bool recording_;
};

std::string Number(int32_t value) {
    return std::to_string(value);
}

std::string Length(int32_t value, bool withSuffix) {
    return UnitsToCString(value, kDatabaseUnit, withSuffix);
}

}  // namespace

void SelectTool::RecordPick(bool addKey) {
    Statement statement;
    statement.SubCommand(addKey ? kAddPickText : kPickText);
}

void SelectTool::RecordBlockSelect(const AppPoint& diagonal) {
    Statement statement;
    statement.SubCommand(kBlockText);
    statement.Word(kXKeyword, Length(diagonal.x, true));
    statement.Word(kYKeyword, Length(diagonal.y, true));
}

void SelectTool::RecordDrop(const AppPoint& point, bool flag) {
    Statement statement;
    statement.SubCommand(flag ? kDropText : kDropCopyText);
    statement.Word(kXKeyword, Length(point.x, true));
    statement.Word(kYKeyword, Length(point.y, true));
}

void SelectTool::RecordDelete() {
    Statement statement;
    statement.SubCommand(kDeleteText);
}

void SelectTool::RecordExplode() {
    Statement statement;
    statement.SubCommand(kExplodeText);
}

void SelectTool::RecordRotate(int32_t type) {
    Statement statement;
    if (type < 0 || type > 2) {
        ZASSERT_FAILED();
        return;
    }
    statement.SubCommand(kRotateTexts[type]);
}

void SelectTool::RecordDuplicate(int32_t countX, int32_t countY, int32_t stepX, int32_t stepY) {
    Statement statement;
    statement.SubCommand(kDuplicateText);
    statement.Word(0, Length(countX, false));
    statement.Word(0, Length(countY, false));
    statement.Word(0, Length(stepX, true));
    statement.Word(0, Length(stepY, true));
}

void SelectTool::RecordAlign(int32_t a, int32_t b, int32_t c, int32_t step, int32_t e) {
    Statement statement;
    statement.SubCommand(kAlignText);
    statement.Word(kAlignKeywords[0], Number(static_cast<uint8_t>(a)));
    statement.Word(kAlignKeywords[1], Number(static_cast<uint8_t>(b)));
    statement.Word(kAlignKeywords[2], Number(static_cast<uint8_t>(c)));
    statement.Word(kAlignKeywords[3], Length(step, false));
    statement.Word(kAlignKeywords[4], Number(e));
}
