// The clipboard of the window system through QClipboard: the program's registered formats
// travel under "application/x-" and the format's name (as in drag and drop), an enhanced
// metafile as "image/emf". Old-style metafile pictures have no format here and are not placed.
// Qt's clipboard needs no opening: opening only keeps this program's own placing together, and
// what was placed goes to the system at the close. The types on offer are asked of the system
// once per content: the idle update of the command bars asks at every pass.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/framework/Clipboard.h"

namespace plat {

class QtClipboard : public ClipboardService {
public:
    QtClipboard();
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    bool Open(WindowId owner) override;
    bool Close() override;
    bool Empty() override;
    bool HasFormat(uint32_t format) override;
    bool GetData(uint32_t format, std::vector<uint8_t>& out) override;
    bool SetData(uint32_t format, std::vector<uint8_t> bytes) override;

    // The MIME type a format travels as; empty for one that has none.
    static QString MimeTypeOf(uint32_t format);

private:
    // What the content offers, until it changes.
    const QStringList& Offered();

    ClipboardService* previous_ = nullptr;
    QObject context_;
    std::optional<QStringList> offered_;
    bool open_ = false;
    bool emptied_ = false;
    std::map<uint32_t, std::vector<uint8_t>> placed_;
};

}  // namespace plat
