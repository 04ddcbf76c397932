// The title sheet: defaults from the design, the frame and zone band, zone references, the
// title block's fields and styles, record 93 and the drawing-exchange output.
#include "cmn/docobjects/TitleSheet.h"

#include <memory>
#include <new>
#include <vector>

#include "cmn/attributes/Field.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

AppPoint At(int64_t x, int64_t y) {
    return AppPoint(Clamp32(x), Clamp32(y));
}

// Stored 0 and 1 are held as 1 and 2; any non-zero stored value gives 2.
int32_t HeldFlag(int16_t stored) {
    return stored != 0 ? 2 : 1;
}

int16_t StoredFlag(int32_t held) {
    return held == 1 ? 0 : 1;
}

// The vertical zones count from the top: the stored order is passed the other way round.
int32_t FlippedOrder(int32_t order) {
    return order == 1 ? 2 : 1;
}

}  // namespace

TitleSheet::TitleSheet()
    : lineWidth(MilsToUnits(10)), frameSerial_(MorvelObj::ReserveSerials(2)) {
    horizontalZones.labelKind = kLetters;
    const int64_t inset = MilsToUnits(500);
    origin = AppPoint(MilsToUnits(500), MilsToUnits(500));
    const Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    frameWidth = Clamp32(int64_t{design->workspaceWidth} - 2 * inset);
    frameHeight = Clamp32(int64_t{design->workspaceHeight} - 2 * inset);
}

TitleSheet::~TitleSheet() = default;

TitleSheet::FramePieces& TitleSheet::Frame() const {
    if (frame_ == nullptr) {
        ReservedSerials numbered(frameSerial_);
        frame_ = std::make_unique<FramePieces>();
    }
    return *frame_;
}

void TitleSheet::SetFrame(bool borderShown, int32_t height, int32_t width, const AppPoint& at) {
    showBorder = borderShown ? 1 : 0;
    frameHeight = height;
    frameWidth = width;
    origin = at;
}

void TitleSheet::SetTitleBlockOffset(int32_t x, int32_t y) {
    if (x >= 0) {
        titleBlockOffsetX = x;
    }
    if (y >= 0) {
        titleBlockOffsetY = y;
    }
}

bool TitleSheet::ZoneBandWidth(int32_t& band, int32_t& style) const {
    band = 0;
    style = zoneTextStyleIndex;
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    StyleMgr& styles = design->GetTextStyles();
    const TextStyle* textStyle = nullptr;
    if (style >= 0) {
        textStyle = dynamic_cast<const TextStyle*>(styles.GetByIndex(static_cast<uint16_t>(style)));
    }
    if (textStyle == nullptr) {
        style = 0;
        textStyle = dynamic_cast<const TextStyle*>(styles.GetByIndex(0));
    }
    if (textStyle == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const MorvelFont* font = textStyle->IsTrueTypeShown()
                                 ? static_cast<const MorvelFont*>(textStyle->GetTrueTypeFont())
                                 : textStyle->GetStrokeFont();
    if (font == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    band = Clamp32(2 * int64_t{font->height});
    return true;
}

template <typename MakeLine, typename MakeText>
void TitleSheet::MakeFrame(MakeLine&& line, MakeText&& text, bool withBorder,
                           bool withZones) const {
    if (frameHeight < 1 || frameWidth < 1) {
        return;
    }
    // The frame's corners computed in 64 bits: an origin near the end of the range plus the
    // frame's size does not wrap.
    const int64_t x = origin.x;
    const int64_t y = origin.y;
    const int64_t w = frameWidth;
    const int64_t h = frameHeight;
    if (withBorder) {
        line(At(x, y), At(x, y + h));
        line(At(x, y + h), At(x + w, y + h));
        line(At(x + w, y + h), At(x + w, y));
        line(At(x + w, y), At(x, y));
    }
    if (!withZones || verticalZones.count < 1 || horizontalZones.count < 1) {
        return;
    }
    int32_t bandWidth = 0;
    int32_t style = 0;
    if (!ZoneBandWidth(bandWidth, style)) {
        return;
    }
    const int64_t b = bandWidth;
    line(At(x + b, y + b), At(x + b, y + h - b));
    line(At(x + b, y + h - b), At(x + w - b, y + h - b));
    line(At(x + w - b, y + h - b), At(x + w - b, y + b));
    line(At(x + w - b, y + b), At(x + b, y + b));
    const int32_t m = verticalZones.count;
    const int64_t g = h / m;
    for (int32_t i = 0; i < m; ++i) {
        const std::string label =
            MakeZoneLabel(FlippedOrder(verticalZones.order), verticalZones.labelKind, i, m);
        text(label, At(x + b / 2, y + i * g + g / 2), style);
        text(label, At(x + w - b + b / 2, y + i * g + g / 2), style);
        if (i + 1 < m) {
            line(At(x, y + (i + 1) * g), At(x + b, y + (i + 1) * g));
            line(At(x + w - b, y + (i + 1) * g), At(x + w, y + (i + 1) * g));
        }
    }
    const int32_t n = horizontalZones.count;
    const int64_t z = w / n;
    for (int32_t i = 0; i < n; ++i) {
        const std::string label =
            MakeZoneLabel(horizontalZones.order, horizontalZones.labelKind, i, n);
        text(label, At(x + i * z + z / 2, y + h - b / 2), style);
        text(label, At(x + i * z + z / 2, y + b / 2), style);
        if (i + 1 < n) {
            line(At(x + (i + 1) * z, y + h), At(x + (i + 1) * z, y + h - b));
            line(At(x + (i + 1) * z, y), At(x + (i + 1) * z, y + b));
        }
    }
}

void TitleSheet::BuildFrame() {
    if (frameHeight < 1 || frameWidth < 1) {
        return;
    }
    DrawCollection& border = Frame().border;
    DrawCollection& zoneBand = Frame().zoneBand;
    border.DeleteMembers();
    zoneBand.DeleteMembers();
    bool inBorder = true;
    auto line = [&](const AppPoint& a, const AppPoint& b) {
        Line piece(lineWidth, Line::kPenContinuous);
        piece.SetPoints(a, b, lineWidth);
        (inBorder ? border : zoneBand).AddMember(&piece, false);
    };
    auto text = [&](const std::string& label, const AppPoint& at, int32_t style) {
        MorvelText piece(style);
        piece.SetPlacement(at, 0, 5, 0);
        piece.SetText(label.c_str());
        zoneBand.AddMember(&piece, false);
    };
    MakeFrame(
        line, [](const std::string&, const AppPoint&, int32_t) {}, true, false);
    inBorder = false;
    MakeFrame(line, text, false, true);
}

void TitleSheet::DrawFrame(plat::Colour colour) {
    if (frame_ == nullptr) {
        return;
    }
    const auto c = static_cast<int32_t>(colour);
    if (showBorder != 0) {
        for (DrawObj* piece : frame_->border.GetMembers()) {
            if (piece->GetKind() != ObjKind::kLine) {
                ZASSERT_FAILED();
                continue;
            }
            piece->Draw(1, c);
        }
    }
    if (showZones != 0) {
        for (DrawObj* piece : frame_->zoneBand.GetMembers()) {
            if (piece->GetKind() != ObjKind::kLine && piece->GetKind() != ObjKind::kText) {
                ZASSERT_FAILED();
                continue;
            }
            piece->Draw(1, c);
        }
    }
}

void TitleSheet::RebuildAndDraw(plat::Colour colour) {
    BuildFrame();
    DrawFrame(colour);
}

void TitleSheet::DrawWithVariant(Variant* variant) {
    RebuildAndDraw(GetColor());
    APort* port = CurrentPort;
    if (titleBlock == nullptr || port == nullptr || !port->BeginDraw()) {
        return;
    }
    titleBlock->DrawForVariant(variant);
    port->EndDraw();
}

void TitleSheet::DrawForVariant(Variant* variant) {
    RebuildAndDraw(GetColor());
    APort* port = CurrentPort;
    if (titleBlock == nullptr || port == nullptr || !port->BeginDraw()) {
        return;
    }
    titleBlock->SetVariant(variant);
    titleBlock->Draw(0, 0);
    titleBlock->SetVariant(nullptr);
    port->EndDraw();
}

void TitleSheet::RefreshFields(const Field* only) {
    if (titleBlock == nullptr) {
        return;
    }
    for (DrawObj* member : titleBlock->GetMembers()) {
        if (member->GetKind() != ObjKind::kField) {
            continue;
        }
        auto* field = dynamic_cast<Field*>(member);
        if (field == nullptr) {
            continue;
        }
        if (only == nullptr ||
            AString(field->GetDisplayName()).Compare(AString(only->GetDisplayName()))) {
            field->Refresh();
        }
    }
}

bool TitleSheet::RemoveFields(const std::string& fieldName) {
    if (titleBlock == nullptr) {
        return false;
    }
    std::vector<DrawObj*> named;
    for (DrawObj* member : titleBlock->GetMembers()) {
        if (member->GetKind() == ObjKind::kField &&
            AString(static_cast<const Field*>(member)->GetDisplayName()).Compare(AString(fieldName))) {
            named.push_back(member);
        }
    }
    for (DrawObj* field : named) {
        titleBlock->DeleteMember(field);
    }
    if (!named.empty()) {
        titleBlock->UpdateBounds();
    }
    return !named.empty();
}

bool TitleSheet::UsesTextStyle(const StyleObj* style) const {
    if (style == nullptr) {
        return false;
    }
    if (style->GetKind() == ObjKind::kTextStyle && style->GetIndex() == zoneTextStyleIndex) {
        return true;
    }
    return titleBlock != nullptr && titleBlock->UsesStyle(style);
}

void TitleSheet::ReplaceTextStyle(const StyleObj* style, StyleObj* replacement) {
    if (style == nullptr || replacement == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (style->GetKind() == ObjKind::kTextStyle && style->GetIndex() == zoneTextStyleIndex) {
        zoneTextStyleIndex = replacement->GetIndex();
    }
    if (titleBlock != nullptr && titleBlock->UsesStyle(style)) {
        titleBlock->ReplaceStyle(const_cast<StyleObj*>(style), replacement);
    }
}

bool TitleSheet::GetTitleBlockCorner(AppPoint& corner) const {
    corner = AppPoint(0, 0);
    if (frameHeight < 1 || frameWidth < 1) {
        return false;
    }
    int64_t x = int64_t{origin.x} + frameWidth;
    int64_t y = origin.y;
    if (showZones != 0 && verticalZones.count > 0 && horizontalZones.count > 0) {
        int32_t band = 0;
        int32_t style = 0;
        if (ZoneBandWidth(band, style)) {
            x -= band;
            y += band;
        }
    }
    corner = At(x, y);
    return true;
}

std::string TitleSheet::ZoneOfPoint(const AppPoint& point) const {
    std::string zone = "[";
    if (frameHeight < 1 || frameWidth < 1) {
        return zone + "?]";
    }
    const int32_t n = horizontalZones.count;
    const int64_t dx = int64_t{point.x} - origin.x;
    const int64_t z = n >= 1 ? frameWidth / n : 0;
    if (n < 1 || dx < 0 || dx > frameWidth || z < 1) {
        zone += "?";
    } else {
        zone += MakeZoneLabel(horizontalZones.order, horizontalZones.labelKind,
                              static_cast<int32_t>(dx / z), n);
    }
    const int32_t m = verticalZones.count;
    const int64_t dy = int64_t{point.y} - origin.y;
    const int64_t g = m >= 1 ? frameHeight / m : 0;
    if (m < 1 || dy < 0 || dy > frameHeight || g < 1) {
        zone += "?";
    } else {
        zone += MakeZoneLabel(FlippedOrder(verticalZones.order), verticalZones.labelKind,
                              static_cast<int32_t>(dy / g), m);
    }
    return zone + "]";
}

bool TitleSheet::LoadTitleBlock(const char* fileName, void* progress) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (fileName == nullptr || fileName[0] == '\0') {
        return false;
    }
    MorvelArray objects;
    const int32_t result = design->ReadObjectsFromFile(fileName, &objects, progress);
    auto block = std::make_unique<DrawCollection>();
    void* item = nullptr;
    for (bool more = objects.First(&item); more; more = objects.Next(&item)) {
        auto* obj = static_cast<DrawObj*>(item);
        if (obj != nullptr && result == 0) {
            block->AddMember(obj, false);
        }
        delete obj;
    }
    if (result != 0) {
        return false;
    }
    block->UpdateBounds();
    name = fileName;
    titleBlock = std::move(block);
    return true;
}

bool TitleSheet::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!ReadSettings(stream)) {
        return false;
    }
    if (stream->PeekType() != DrawCollection::kRecordType) {
        return true;
    }
    return ReadTitleBlock(stream);
}

bool TitleSheet::ReadTitleBlock(FileObj* stream) {
    if (!stream->ReadRecord(DrawCollection::kRecordType)) {
        return false;
    }
    auto block = std::make_unique<DrawCollection>();
    if (!block->Read(stream)) {
        return false;
    }
    titleBlock = std::move(block);
    return true;
}

bool TitleSheet::ReadSettings(FileObj* stream) {
    if (!stream->ReadRecord(kRecordType)) {
        return false;
    }
    char text[kMaxNameLength + 1] = {};
    double scale = 0.0;
    int16_t zones = 0, borderShown = 0, zoneStyle = 0;
    int16_t vKind = 0, vOrder = 0, vCount = 0, hKind = 0, hOrder = 0, hCount = 0;
    int32_t height = 0, width = 0, ox = 0, oy = 0, tx = 0, ty = 0;
    if (stream->GetString(text, sizeof text) < 0 || !stream->GetDouble(&scale) ||
        !stream->GetInt16(&zones) || !stream->GetInt32(&height) || !stream->GetInt32(&width) ||
        !stream->GetInt32(&ox) || !stream->GetInt32(&oy) || !stream->GetInt16(&borderShown) ||
        !stream->GetInt16(&zoneStyle) || !stream->GetInt16(&vKind) || !stream->GetInt16(&vOrder) ||
        !stream->GetInt16(&vCount) || !stream->GetInt16(&hKind) || !stream->GetInt16(&hOrder) ||
        !stream->GetInt16(&hCount) || !stream->GetInt32(&tx) || !stream->GetInt32(&ty)) {
        return false;
    }
    name = text;
    scaleValue = scale;
    showZones = zones != 0 ? 1 : 0;
    frameHeight = height;
    frameWidth = width;
    origin = AppPoint(ox, oy);
    showBorder = borderShown != 0 ? 1 : 0;
    zoneTextStyleIndex = zoneStyle;
    verticalZones = {vCount, HeldFlag(vKind), HeldFlag(vOrder)};
    horizontalZones = {hCount, HeldFlag(hKind), HeldFlag(hOrder)};
    titleBlockOffsetX = tx;
    titleBlockOffsetY = ty;
    return true;
}

bool TitleSheet::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool ok = stream->BeginRecord(kRecordType) && stream->PutString(name.c_str()) &&
                    stream->PutDouble(scaleValue) && stream->PutInt16(showZones) &&
                    stream->PutInt32(frameHeight) && stream->PutInt32(frameWidth) &&
                    stream->PutInt32(origin.x) && stream->PutInt32(origin.y) &&
                    stream->PutInt16(showBorder) && stream->PutInt16(zoneTextStyleIndex) &&
                    stream->PutInt16(StoredFlag(verticalZones.labelKind)) &&
                    stream->PutInt16(StoredFlag(verticalZones.order)) &&
                    stream->PutInt16(static_cast<int16_t>(verticalZones.count)) &&
                    stream->PutInt16(StoredFlag(horizontalZones.labelKind)) &&
                    stream->PutInt16(StoredFlag(horizontalZones.order)) &&
                    stream->PutInt16(static_cast<int16_t>(horizontalZones.count)) &&
                    stream->PutInt32(titleBlockOffsetX) && stream->PutInt32(titleBlockOffsetY) &&
                    stream->EndRecord();
    return ok && (titleBlock == nullptr || titleBlock->Write(stream));
}

plat::Colour TitleSheet::GetColor() {
    return 0;
}

bool TitleSheet::WriteDxf(ReportWriter* writer, int32_t unit, const char* layerName, bool fourth,
                          int32_t fifth) {
    if (writer == nullptr || layerName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto line = [&](const AppPoint& a, const AppPoint& b) {
        Line piece(lineWidth, Line::kPenContinuous);
        piece.SetPoints(a, b, lineWidth);
        piece.WriteReport(writer, unit, layerName, fourth, fifth);
    };
    auto text = [&](const std::string& label, const AppPoint& at, int32_t style) {
        MorvelText piece(style);
        piece.SetPlacement(at, 0, 5, 0);
        piece.SetText(label.c_str());
        piece.WriteReport(writer, unit, layerName, fourth, fifth);
    };
    MakeFrame(line, text, showBorder != 0, showZones != 0);
    if (titleBlock != nullptr) {
        titleBlock->WriteReport(writer, unit, layerName, fourth, fifth);
    }
    return true;
}
