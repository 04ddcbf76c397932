// TEXT, MTEXT, ATTDEF and ATTRIB entities as text objects and attributes: justification,
// the paragraph breaks and format codes of multi-line texts, placement and orientation.
#define ZASSERT_SOURCE "cmn/DxfInMgr"
#include <cmath>
#include <memory>
#include <numbers>

#include "cmn/attributes/Attr.h"
#include "cmn/dxf/DxfInMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/text/MorvText.h"

namespace {

// Turns text records into text and attribute objects on the board. Each conversion settles a
// justification code and a string and hands them to MakeTextObject, which checks the ranges,
// creates the object, then places, mirrors and turns it. A conversion that builds nothing leaves
// out null; what it does build belongs to the caller. Codes 0 to 2, 4 to 6 and 8 to 10 are the
// bottom, middle and top rows of left, centre and right, and 11 is none of them.
constexpr int32_t kNoJustification = 11;

// Lead bytes of two-byte Shift-JIS characters. The second byte can be 0x5C, the backslash, so a
// scan for format codes steps over both bytes or it would find a code inside a character.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsFontCodeLetter(char c) {
    return c == 'A' || c == 'F' || c == 'f';
}

// Tenths of a degree, 0 to 3599; none for a rotation that is not a number.
bool RotationTenths(float rotation, int32_t& tenths) {
    if (!std::isfinite(rotation)) {
        return false;
    }
    // Reducing to one turn before the cast keeps a huge finite rotation within int32_t. The cast
    // drops what is below a tenth: 45.25 gives 452.
    int32_t v = static_cast<int32_t>(std::fmod(static_cast<double>(rotation), 360.0) * 10.0);
    // fmod keeps the sign of its input, so -90 arrives as -900 and becomes 2700.
    if (v < 0) {
        v += 3600;
    }
    tenths = v;
    return true;
}

}  // namespace

// The code is four times the row plus the column: middle (2) and right (2) give 6, top (3) and
// centre (1) give 9. Baseline (0) and bottom (1) share the lowest row.
int32_t DxfInMgr::JustificationFor(int32_t horizontal, int32_t vertical) {
    if (horizontal >= 0 && horizontal <= 2) {
        switch (vertical) {
            case 0:
            case 1:
                return horizontal;
            case 2:
                return 4 + horizontal;
            case 3:
                return 8 + horizontal;
            default:
                return kNoJustification;
        }
    }
    // Horizontal 4 is the middle of the text and is treated as centre and middle. Aligned (3) and
    // fit (5) end in kNoJustification.
    if (horizontal == 4 && vertical == 0) {
        return 5;
    }
    return kNoJustification;
}

int32_t DxfInMgr::TextJustification(const DxfText& text) {
    const int32_t justification = JustificationFor(text.horizontal, text.vertical);
    if (justification == kNoJustification && log_ != nullptr) {
        std::string message;
        ReportFormat(message, "Unsupported justification: 72 = %d, 73 = %d",
                     {text.horizontal, text.vertical});
        LogEntityMessage(message, text.id);
    }
    return justification;
}

bool DxfInMgr::ConvertText(const DxfText& text, DrawObj*& out, bool report) {
    out = nullptr;
    const int32_t justification = TextJustification(text);
    if (justification == kNoJustification) {
        return false;
    }
    // An entity without text still becomes an object, holding one blank.
    std::string value = text.text.empty() ? std::string(" ") : text.text;
    StripFormatCodes(value);
    // Bits 2 and 4 of the generation flags mirror the text left to right and upside down; a value
    // of 6 does both.
    out = MakeText(text.Layer(), static_cast<float>(text.at.x), static_cast<float>(text.at.y),
                   static_cast<float>(text.height), value, static_cast<float>(text.rotation),
                   text.style, (text.generation & 2) != 0, (text.generation & 4) != 0,
                   justification, false, false, false);
    if (out == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoText, text.id);
        }
        return false;
    }
    return true;
}

bool DxfInMgr::ConvertAttdef(const DxfText& text, DrawObj*& out, bool report) {
    out = nullptr;
    const int32_t justification = TextJustification(text);
    if (justification == kNoJustification) {
        return false;
    }
    // The tag becomes the attribute's name and the text its value, passed on as read, so
    // backslashes in it reach SetValue intact.
    out = MakeAttr(text.Layer(), text.tag, static_cast<float>(text.at.x),
                   static_cast<float>(text.at.y), static_cast<float>(text.height), text.text,
                   static_cast<float>(text.rotation), text.style, false, false, justification,
                   false, false, false);
    if (out == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoAttr, text.id);
        }
        return false;
    }
    return true;
}

bool DxfInMgr::ConvertAttrib(const DxfText& text, DrawObj*& out, bool report) {
    return ConvertAttdef(text, out, report);
}

bool DxfInMgr::ConvertMText(const DxfMText& text, DrawObj*& out, bool report) {
    out = nullptr;
    double rotation = 0.0;
    const bool noDirection = text.directionX == 0.0 && text.directionY == 0.0 &&
                             text.directionZ == 0.0;
    // A nonzero rotation wins over the direction vector. It is taken as radians, so 1.5708 gives
    // about 90 degrees.
    if (noDirection || text.rotation != 0.0) {
        rotation = text.rotation * 180.0 / std::numbers::pi;
    } else if (text.directionX != 0.0 || text.directionY != 0.0) {
        // atan2 yields -180 to 180 degrees, and the negative half moves up by a turn: direction
        // (0, -1) gives -90 and then 270.
        rotation = std::atan2(text.directionY, text.directionX) * 180.0 / std::numbers::pi;
        if (rotation < 0.0) {
            rotation += 360.0;
        }
    }
    // Attachment points count by rows from the top left, the justification codes from the bottom
    // row: 1 (top left) becomes 8, 9 (bottom right) becomes 2.
    static constexpr int32_t kAttachment[] = {8, 9, 10, 4, 5, 6, 0, 1, 2};
    if (text.attachment < 1 || text.attachment > 9) {
        if (log_ != nullptr) {
            std::string message;
            ReportFormat(message, "Unsupported justification: 71 = %d", {text.attachment});
            LogEntityMessage(message, text.id);
        }
        return true;
    }
    const int32_t justification = kAttachment[text.attachment - 1];
    bool backward = false;
    // An extrusion along -Z shows the text from behind, so it is built mirrored.
    if (text.extrusionZ == -1.0) {
        backward = true;
        if (rotation != 0.0 && rotation != 180.0) {
            rotation += 180.0;
            if (rotation > 360.0) {
                rotation -= 360.0;
            }
        }
    }
    // Breaks are made before the codes are stripped, because stripping reduces a double backslash
    // to one: an escaped backslash followed by P would then look like a break.
    std::string value = BreakParagraphs(text.text);
    bool italic = false;
    bool bold = false;
    // Reads the original string, since the next call removes the font codes from value.
    GetMTextFontFlags(text.text, italic, bold);
    StripFormatCodes(value);
    out = MakeText(text.Layer(), static_cast<float>(text.at.x), static_cast<float>(text.at.y),
                   static_cast<float>(text.height), value, static_cast<float>(rotation),
                   text.style, backward, false, justification, true, italic, bold);
    if (out == nullptr) {
        if (report && log_ != nullptr) {
            LogEntityResMessage(kMsgNoText, text.id);
        }
        return false;
    }
    return true;
}

std::string DxfInMgr::BreakParagraphs(const std::string& text) {
    const size_t n = text.size();
    if (n < 3) {
        return text;
    }
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        if (text[i] == '\\' && i + 1 < n) {
            if (text[i + 1] == 'P') {
                out.push_back('\n');
                i += 2;
                continue;
            }
            // The escaped backslash is copied as a pair and consumed whole. Otherwise its second
            // half could join a following P into a false break; StripFormatCodes reduces the pair
            // later.
            if (text[i + 1] == '\\') {
                out += "\\\\";
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

void DxfInMgr::GetMTextFontFlags(const std::string& text, bool& italic, bool& bold) {
    italic = false;
    bold = false;
    const size_t n = text.size();
    if (n < 3) {
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c)) {
            // The trail byte goes with it, unless the text ends first.
            if (i + 1 < n) {
                ++i;
            }
            continue;
        }
        if (c != '\\' || i + 1 >= n || !IsFontCodeLetter(text[i + 1])) {
            continue;
        }
        // The first font or alignment code, up to its ";", is the only one read.
        for (size_t k = i + 2; k < n && text[k] != ';'; ++k) {
            // Settings follow the font name, each a bar, a letter and a digit: \ftxt|b1|i0; sets
            // bold and leaves italic off. A bar too near the end of the string to have both is
            // ignored.
            if (text[k] != '|' || k + 2 >= n) {
                continue;
            }
            const char key = text[k + 1];
            const char setting = text[k + 2];
            if ((key == 'b' || key == 'B') && setting != '0') {
                bold = true;
            } else if ((key == 'i' || key == 'I') && setting != '0') {
                italic = true;
            }
        }
        return;
    }
}

// Removes font and alignment codes and unescapes backslashes; other codes stay as they are.
// \ftxt|b1;Top\\Left becomes Top\Left.
void DxfInMgr::StripFormatCodes(std::string& text) {
    const size_t n = text.size();
    if (n <= 2) {
        return;
    }
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c)) {
            out.push_back(text[i]);
            if (i + 1 < n) {
                out.push_back(text[i + 1]);
            }
            // This passes the end when a lead byte is the last byte, and the loop condition then
            // stops.
            i += 2;
            continue;
        }
        if (c == '\\' && i + 1 < n) {
            if (IsFontCodeLetter(text[i + 1])) {
                // A code without a semicolon takes the rest of the string with it.
                const size_t semicolon = text.find(';', i + 2);
                i = semicolon == std::string::npos ? n : semicolon + 1;
                continue;
            }
            if (text[i + 1] == '\\') {
                out.push_back('\\');
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    text = std::move(out);
}

MorvelText* DxfInMgr::MakeText(const std::string& layerName, float x, float y, float height,
                               const std::string& value, float rotation,
                               const std::string& style, bool backward, bool upsideDown,
                               int32_t justification, bool keepAnchor, bool italic, bool bold) {
    return MakeTextObject(nullptr, layerName, x, y, height, value, rotation, style, backward,
                          upsideDown, justification, keepAnchor, italic, bold);
}

Attr* DxfInMgr::MakeAttr(const std::string& layerName, const std::string& tag, float x, float y,
                         float height, const std::string& value, float rotation,
                         const std::string& style, bool backward, bool upsideDown,
                         int32_t justification, bool keepAnchor, bool italic, bool bold) {
    // The cast relies on the non-null tag, which makes MakeTextObject build an Attr; a null result
    // stays null.
    return static_cast<Attr*>(MakeTextObject(&tag, layerName, x, y, height, value, rotation,
                                             style, backward, upsideDown, justification,
                                             keepAnchor, italic, bold));
}

// Builds an Attr when tag is given and a plain text otherwise. Until the release at the end the
// unique_ptr owns the object, so a refused name or value frees it.
MorvelText* DxfInMgr::MakeTextObject(const std::string* tag, const std::string& layerName,
                                     float x, float y, float height, const std::string& value,
                                     float rotation, const std::string& style, bool backward,
                                     bool upsideDown, int32_t justification, bool keepAnchor,
                                     bool italic, bool bold) {
    const int32_t layer = GetBoardLayer(layerName);
    if (layer <= 0) {
        return nullptr;
    }
    const std::optional<int32_t> units = ToUnitsInRange(height);
    const std::optional<int32_t> ax = ToUnitsInRange(x);
    const std::optional<int32_t> ay = ToUnitsInRange(y);
    int32_t v = 0;
    // Tested ahead of TextStyleFor, so a text that cannot be placed does not ask for a style.
    if (!units || !ax || !ay || !RotationTenths(rotation, v)) {
        return nullptr;
    }
    const int16_t styleIndex = TextStyleFor(style, *units, bold, italic);
    if (styleIndex == 0) {
        return nullptr;
    }
    std::unique_ptr<MorvelText> text;
    if (tag != nullptr) {
        auto attr = std::make_unique<Attr>(styleIndex);
        if (!attr->AssignName(tag->c_str()) || !attr->SetValue(value.c_str())) {
            return nullptr;
        }
        text = std::move(attr);
    } else {
        text = std::make_unique<MorvelText>(styleIndex);
        text->SetText(value.c_str());
    }
    text->UpdateBounds();
    text->Translate(AppPoint(*ax, *ay), 0);
    text->SetJustification(justification, keepAnchor);
    text->UpdateBounds();
    text->SetLayer(static_cast<int16_t>(layer));
    text->SetNetIndex(0);
    // Read after the move and the justification, because the mirroring and the rotation below turn
    // about this point.
    const AppPoint anchor = text->GetLocation();
    // Mirroring on both axes equals a half turn, so no flip is needed. The angle can then pass a
    // full turn: 2700 becomes 4500.
    if (backward && upsideDown) {
        v += 1800;
    } else if (backward) {
        // A quarter turn before the flip and three quarters after it, 3600 in all, make the flip
        // act on the other axis than in the upside-down case.
        text->Rotate(900, &anchor, 0);
        text->Flip(&anchor, 0);
        text->Rotate(2700, &anchor, 0);
    } else if (upsideDown) {
        text->Flip(&anchor, 0);
    }
    // The entity's own rotation comes last: a mirror applied after it would reverse its sense.
    text->Rotate(v, &anchor, 0);
    text->UpdateBounds();
    // Reached only by finished objects, so refused texts are not counted.
    CountObject();
    return text.release();
}
