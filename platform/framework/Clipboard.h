// The system clipboard: data in formats, standard ones by number and the program's own ones
// registered by name (RegisterClipboardFormat), held open by one window at a time. Opening can
// be refused while another program holds it; whatever is placed between an empty and the close
// becomes the clipboard's content at the close. Two services: an in-process one (headless
// runs and tests, which can make it busy for a while of the virtual clock) and the window
// system's, which the Qt backend installs.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/framework/Message.h"

namespace plat {

// Standard formats.
inline constexpr uint32_t kClipboardMetafilePicture = 3;
inline constexpr uint32_t kClipboardEnhMetafile = 14;

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // False while the clipboard is open (by this program or another).
    virtual bool Open(WindowId owner) = 0;
    virtual bool Close() = 0;
    // While open: the content goes, and the opener may place new data.
    virtual bool Empty() = 0;
    virtual bool HasFormat(uint32_t format) = 0;
    // The bytes of the format, copied; false when the clipboard holds none of it or is not
    // open.
    virtual bool GetData(uint32_t format, std::vector<uint8_t>& out) = 0;
    // While open after an empty; false otherwise.
    virtual bool SetData(uint32_t format, std::vector<uint8_t> bytes) = 0;
};

// The clipboard of the process: the content is kept here and is the same for every document
// and every application object of the run.
class LocalClipboard : public ClipboardService {
public:
    bool Open(WindowId owner) override;
    bool Close() override;
    bool Empty() override;
    bool HasFormat(uint32_t format) override;
    bool GetData(uint32_t format, std::vector<uint8_t>& out) override;
    bool SetData(uint32_t format, std::vector<uint8_t> bytes) override;

    // Another program holds the clipboard open for the milliseconds of the message queue's
    // clock, counted from now.
    void HoldFor(int64_t milliseconds);
    bool IsOpen() const { return open_; }
    // Back to an empty, closed clipboard that nobody holds (tests).
    void Reset();

private:
    bool HeldElsewhere() const;

    std::map<uint32_t, std::vector<uint8_t>> content_;
    bool open_ = false;
    bool emptied_ = false;
    int64_t heldUntil_ = 0;
};

// The service the program uses: the installed one, else the process's local clipboard.
// Install (not owned); null goes back to the local one. Answers the previous service.
ClipboardService* SetClipboardService(ClipboardService* service);
ClipboardService& TheClipboardService();
LocalClipboard& TheLocalClipboard();

// Waits the milliseconds as the current backend counts time: a headless run moves its virtual
// clock on, a window system's run sleeps.
void Sleep(int64_t milliseconds);

}  // namespace plat
