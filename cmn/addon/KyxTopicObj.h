// The endpoint of the add-on channel that turns a call's bytes into a parameter block, runs the
// function through the registry, and writes the handler's parameters and the result code
// (parameter 53, always last) back. It also keeps the state of an add-on's design session:
// the design path it opened, the cancel dialog, the open-design count, and the flag by which
// the first call after the user cancelled answers 32102.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cmn/addon/MmfObj.h"
#include "gen/ParameterBlock.h"

class Attr;
class KyxCancelDlg;

class KyxTopicObj : public MmfObj {
public:
    KyxTopicObj();
    ~KyxTopicObj() override;

    bool Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
              uint8_t* output, int32_t capacity, int32_t* outputSize) override;
    // A take-over starts afresh: the cancelled flag is cleared.
    void OnReattach() override { cancelled_ = false; }
    // A second client may take the channel over once the user cancelled the first one's session.
    bool CanReattach() override { return cancelled_; }
    // A client that went away ends its session as Cancel does; nobody is left to be told.
    void OnClientGone() override;

    // Ends the session state of the viewer's topic.
    virtual void ResetSession() = 0;
    // The cancel dialog's Cancel button.
    virtual void Cancel() = 0;
    // The attribute record (1212 bytes) of the attribute, its owner fields 0; 0.
    virtual int32_t FillAttributeRecord(Attr* attr, std::span<uint8_t> record);

    bool IsCancelled() const { return cancelled_; }
    void SetCancelled(bool cancelled) { cancelled_ = cancelled; }
    int32_t OpenDesignCount() const { return openDesignCount_; }
    KyxCancelDlg* GetCancelDialog() const { return cancelDialog_.get(); }
    const std::optional<std::string>& DesignPath() const { return designPath_; }

protected:
    // The dialog is the topic's from here on; null closes and deletes the one there is.
    void SetCancelDialog(std::unique_ptr<KyxCancelDlg> dialog);
    // Closes the cancel dialog (the main frame is enabled again) and deletes it.
    void CloseCancelDialog();
    void SetDesignPath(std::optional<std::string> path) { designPath_ = std::move(path); }
    void SetOpenDesignCount(int32_t count) { openDesignCount_ = count; }

private:
    std::optional<std::string> designPath_;
    bool cancelled_ = false;
    std::unique_ptr<KyxCancelDlg> cancelDialog_;
    int32_t openDesignCount_ = 0;
};
