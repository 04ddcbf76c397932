// The document base of both viewers, under the shared design core: a viewer always keeps one
// document open, a file opened while the only other document is an untouched untitled one
// takes its place and window, and closing never asks to save.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Document.h"

class ADesign;

// Told when a design closes, before it goes, so that whoever holds its objects lets them go.
class DesignCloseListener {
public:
    virtual ~DesignCloseListener() = default;
    virtual void OnDesignClosing(ADesign* design) = 0;
};
void AddDesignCloseListener(DesignCloseListener* listener);
void RemoveDesignCloseListener(DesignCloseListener* listener);

class ADesign : public plat::Document {
public:
    ADesign() = default;
    ~ADesign() override = default;

    bool OnNewDocument() override;
    // After the framework's opening: replaces the untitled document that was never changed.
    bool OnOpenDocument(const std::string& path) override;
    // Asks the main frame for a new empty design when this was its template's last document.
    void OnCloseDocument() override;
    // Never asks; refuses only while a temporary context is pushed.
    bool SaveModified() override;

    bool IsReplacing() const { return m_bReplacing != 0; }

protected:
    uint8_t m_bReplacing = 0;

private:
    void ReplaceUntitledDocument();
};
