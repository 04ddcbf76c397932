// Text conversion at the display.
#include "platform/qt/QtText.h"

#include <QStringDecoder>
#include <array>

#include "platform/graphics/FontFace.h"

namespace plat {
namespace {

// Turns byte strings into Qt strings and back, with Windows1252ToUnicode behind both directions.
// Text that came in as UTF-8 goes back out as Windows-1252, so a round trip need not return the
// same bytes.
bool IsValidUtf8(std::string_view text) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

}  // namespace

QString ToQt(std::string_view text) {
    bool ascii = true;
    for (char c : text) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii || IsValidUtf8(text)) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QString converted;
    converted.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        // A lone byte 0xE9 is not valid UTF-8, so it lands here and becomes U+00E9.
        converted.append(
            QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<uint8_t>(c)))));
    }
    return converted;
}

std::string FromQt(const QString& text) {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (uint32_t b = 0; b < 256; ++b) {
            t[b] = static_cast<char16_t>(Windows1252ToUnicode(static_cast<uint8_t>(b)));
        }
        return t;
    }();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // This walks UTF-16 units, so a character held as a surrogate pair gives two '?'.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes += static_cast<char>(u);
            continue;
        }
        char found = '?';
        for (uint32_t b = 0x80; b < 256; ++b) {
            if (table[b] == u) {
                found = static_cast<char>(b);
                break;
            }
        }
        bytes += found;
    }
    return bytes;
}

}  // namespace plat
