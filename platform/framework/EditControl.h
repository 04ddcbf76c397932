// Edit fields: a text with a selection, a length limit, read-only and modified flags. Text set
// by the program clears the modified flag; text the user types sets it and obeys the limit and
// the upper-case and number styles. Every change of the text reports kNotifyEditChange.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/Control.h"

namespace plat {

class EditControl : public Control {
public:
    EditControl(uint32_t id, uint64_t style) : Control(ControlKind::Edit, id, style) {}
    ~EditControl() override { DestroyUnmapped(); }

    void SetText(std::string text) override;

    // The user typed: the text replaces the selection, nothing happens while read-only.
    void TypeText(std::string_view typed);
    // The user replaced the whole text.
    void UserSetText(std::string_view text);

    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    bool IsReadOnly() const { return HasStyle(style::kReadOnly); }
    void SetReadOnly(bool readOnly) { SetStyle(style::kReadOnly, readOnly); }
    // 0 is no limit.
    void SetLimit(size_t limit) { limit_ = limit; }
    size_t Limit() const { return limit_; }

    // Character positions; an end of -1 (or past the text) selects to the end, a start of -1
    // removes the selection and leaves the caret where the selection began.
    void SetSelection(int32_t start, int32_t end);
    int32_t SelectionStart() const { return selStart_; }
    int32_t SelectionEnd() const { return selEnd_; }

protected:
    void OnFocusChanged(bool gained) override;
    int64_t DefaultMessage(const Message& message) override;

private:
    void ReplaceSelection(const std::string& text);
    void Backspace();

    bool modified_ = false;
    size_t limit_ = 0;
    int32_t selStart_ = 0;
    int32_t selEnd_ = 0;
};

}  // namespace plat
