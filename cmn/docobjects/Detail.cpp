// The detail: generating its members from a picture, the block-file picture, scaling, the
// layer rule, drawing, handle drags, its records and text form, and its properties.
#include "cmn/docobjects/Detail.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/docobjects/DocDialogRules.h"
#include "cmn/docobjects/DocHandleDrag.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/docobjects/PlaceDetailDlg.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/MetaPort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Builds a detail from member objects: an optional caption at the bottom, an optional underlined
// title above it, and the picture on top. Regenerate obtains the picture and LayOut places the
// members, while ApplyPrototype lays out the existing picture again without reading the source.
// Properties are edited on a clone: BuildPrototype merges the selection into it, the dialog
// changes it, and ApplyPrototype takes over what is not marked as mixed. In a stream the detail's
// own record comes before the collection's.
constexpr uint32_t kBlockUnreadable = 5146;
constexpr uint32_t kBlockHoldsViews = 55261;

// A window that lends no device context: the picture port records into its own.
class NoWindow : public PortWindow {
public:
    plat::Dc* AcquireDc() override { return nullptr; }
    bool ReleaseDc(plat::Dc*) override { return false; }
};

// Makes a port current for its lifetime.
class CurrentPortScope {
public:
    // The old port is saved before the body replaces it, so nested scopes unwind in the right
    // order.
    explicit CurrentPortScope(APort* port) : previous_(CurrentPort) { CurrentPort = port; }
    ~CurrentPortScope() { CurrentPort = previous_; }
    // A copy would restore the old port a second time, perhaps while another port should be
    // current.
    CurrentPortScope(const CurrentPortScope&) = delete;
    CurrentPortScope& operator=(const CurrentPortScope&) = delete;

private:
    APort* previous_;
};

int32_t Width(const AppRect& r) {
    // The subtraction is done in 64 bits: edges at -2,000,000,000 and 2,000,000,000 are
    // 4,000,000,000 apart, which would overflow 32 bits before it could be clamped.
    return Clamp32(int64_t{r.right} - r.left);
}

int32_t Height(const AppRect& r) {
    // Top minus bottom, as y grows upwards in these rectangles.
    return Clamp32(int64_t{r.top} - r.bottom);
}

}  // namespace

Detail::Detail() {
    SetKind(ObjKind::kDetail);
}

Detail::~Detail() = default;

// Finds the first picture among the members. The pointer is borrowed and is of no use after
// DeleteMembers.
DrawMetaFile* Detail::GetPicture() const {
    for (DrawObj* m : members) {
        if (m->GetKind() == ObjKind::kDrawMetaFile) {
            return static_cast<DrawMetaFile*>(m);
        }
    }
    return nullptr;
}

// --- generating the members ---

bool Detail::BuildPictureFromBlockFile(DrawMetaFile& picture) {
    // The function has a single exit, so the wait cursor and the net batch begun here are ended on
    // every path, and objects still in the list are deleted.
    BeginWaitCursor();
    BoardDocHooks& board = GetBoardDocHooks();
    board.BeginNetBatch();
    AppPoint blockOrigin;
    AppRect extent;
    std::vector<DrawObj*> objects;
    bool ok =
        board.ReadBlockFile(sourceFile.c_str(), blockOrigin, extent, objects) && !objects.empty();
    // A block file that reads well but holds no objects is reported as unreadable too.
    if (!ok) {
        ErrorBox(kButtonsOk, kBlockUnreadable);
    } else {
        NoWindow window;
        MetaPort port(&window, true);
        if (CurrentPort != nullptr) {
            // The recording takes over the mapping of the port in use, which must happen before
            // the scope below makes the new port current.
            CurrentPort->CopyMapping(port);
        }
        port.pictureRect = extent;
        port.SetWorldWindow(extent.left, extent.bottom, extent.right, extent.top, false);
        {
            CurrentPortScope scope(&port);
            ok = port.BeginDraw();
            if (ok) {
                port.SetPictureArea(extent);
                for (DrawObj*& obj : objects) {
                    obj->Draw(1, 0xFFFFFF);
                    // The kind is read before the delete, because the test below still needs it.
                    const int32_t kind = obj->GetKind();
                    delete obj;
                    // Nulling the entry keeps the closing loop from deleting the object twice;
                    // deleting null does nothing.
                    obj = nullptr;
                    // A block that holds a picture, diagram, detail or design view is refused. The
                    // break leaves the objects not yet drawn to the closing loop, and EndDraw
                    // still runs.
                    if (kind == ObjKind::kDrawMetaFile || kind == ObjKind::kDiagram ||
                        kind == ObjKind::kDetail || kind == ObjKind::kDesignView) {
                        ErrorBox(kButtonsOk, kBlockHoldsViews);
                        ok = false;
                        break;
                    }
                }
                port.EndDraw();
            }
        }
        if (ok) {
            // The recording is taken only after EndDraw and once the previous port is current
            // again.
            const std::vector<uint8_t> bits = port.TakeEnhMetaFile();
            ok = !bits.empty() && picture.SetPictureBits(bits.data(), bits.size());
            if (ok) {
                picture.SetRect(extent.left, extent.bottom, extent.right, extent.top);
                picture.FitNaturalSize();
            }
        }
    }
    for (DrawObj* obj : objects) {
        delete obj;
    }
    EndWaitCursor();
    board.EndNetBatch(0);
    return ok;
}

void Detail::LayOut(DrawMetaFile& picture) {
    const int32_t gap = MilsToUnits(10.0) / 2;
    auto normalised = [this](const std::string& text, int32_t justification) {
        // A negative style index, such as the -1 that stands for mixed styles, falls back to style
        // 0.
        MorvelText t(textStyleIndex < 0 ? 0 : textStyleIndex);
        t.SetText(text.c_str());
        t.SetJustification(justification, false);
        t.UpdateBounds();
        const AppRect box = t.GetBounds();
        // Brings the box's lower left corner to zero, so the offsets below can be used as
        // positions: a box with left 30 and bottom -5 moves by -30 and 5.
        t.Translate(AppPoint(Clamp32(-int64_t{box.left}), Clamp32(-int64_t{box.bottom})), 0);
        t.SetLayer(layer);
        return t;
    };
    MorvelText captionText = normalised(caption, 0);
    MorvelText titleText = normalised(title, 1);
    const AppRect pictureBox = picture.GetBounds();
    const int32_t titleWidth = Width(titleText.GetBounds());
    const int32_t pictureWidth = Width(pictureBox);
    const int64_t w = std::max(titleWidth, pictureWidth);
    // Centres the title over the wider of title and picture. With a title 200 wide and a picture
    // 600 wide, w is 600 and tx is 200, and the underline runs from 200 to (600 + 200) / 2 = 400.
    // The caption starts at tx as well, in line with the title's left edge.
    const int64_t tx = (w - titleWidth) / 2;
    int64_t hc = 0;
    if (!caption.empty()) {
        captionText.Translate(AppPoint(Clamp32(tx), 0), 0);
        AddMember(&captionText, true);
        hc = Height(captionText.GetBounds());
    }
    int64_t h = hc;
    // Without a title neither the underline nor its gaps are added, and h stays at the caption's
    // height. With gap 5, a caption 50 high and a title 80 high, the underline lies at 55, the
    // title at 60, and h becomes 60 + 80 = 140.
    if (!title.empty()) {
        Line underline(gap, Line::kPenContinuous);
        underline.SetPoints(AppPoint(Clamp32(tx), Clamp32(hc + gap)),
                            AppPoint(Clamp32((w + titleWidth) / 2), Clamp32(hc + gap)), gap);
        underline.SetLayer(layer);
        AddMember(&underline, true);
        titleText.Translate(AppPoint(Clamp32(tx), Clamp32(hc + 2 * gap)), 0);
        AddMember(&titleText, true);
        h = hc + 2 * gap + Height(titleText.GetBounds());
    }
    // The sideways shift applies only when the title is wider: title 600 and picture 200 give 200,
    // while a wider picture gives a negative half that max turns into 0.
    picture.Translate(
        AppPoint(Clamp32(std::max<int64_t>(0, (int64_t{titleWidth} - pictureWidth) / 2)),
                 Clamp32(h)),
        0);
    picture.SetLayer(layer);
    AddMember(&picture, false);
    UpdateBounds();
}

bool Detail::Regenerate(const DrawMetaFile* given) {
    // Works on a copy, so scaling and moving leave the caller's picture as it is.
    DrawMetaFile picture = given != nullptr ? DrawMetaFile(*given) : DrawMetaFile();
    BeginWaitCursor();
    bool ok = true;
    if (given == nullptr) {
        std::string extension = AFilenameString(sourceFile).Extension();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The extension was upper-cased first, so ".emf" and ".Emf" are loaded as pictures too. A
        // source with another extension, or none, is read as a block file.
        ok = AString(extension).Equals(".EMF") ? picture.LoadFile(sourceFile.c_str())
                                               : BuildPictureFromBlockFile(picture);
    }
    EndWaitCursor();
    // The old members go only once the new picture is there: a missing source file leaves
    // the detail as it was.
    if (!ok) {
        return false;
    }
    DeleteMembers();
    // A scale of 0 means that none is set: the picture then keeps its own size and place.
    if (scale != 0.0) {
        picture.SetScale(scale);
        // The box is taken after scaling, since the scale changes it. With origin (100, 50) and a
        // box at left 20 and bottom 30, the picture moves by 80 and 20.
        const AppRect box = picture.GetBounds();
        picture.Translate(AppPoint(Clamp32(int64_t{origin.x} - box.left),
                                   Clamp32(int64_t{origin.y} - box.bottom)),
                          0);
    }
    LayOut(picture);
    return true;
}

void Detail::SetScale(double value) {
    // Zero is stored without touching the picture; BuildPrototype uses it to mark scales that
    // differ.
    if (value == 0.0) {
        scale = 0.0;
        return;
    }
    ZASSERT(value >= 0.1 && value <= 100.0);
    scale = value;
    DrawMetaFile* picture = GetPicture();
    if (picture == nullptr) {
        return;
    }
    const AppRect before = picture->GetBounds();
    picture->SetScale(value);
    const AppRect after = picture->GetBounds();
    if (Width(before) == 0 || Height(before) == 0 || Width(after) == 0 || Height(after) == 0) {
        ZASSERT_FAILED();
        return;
    }
    // Half of the change in height: a picture going from 400 to 300 gives 50, so the texts and the
    // underline move up by 50. A picture that grows gives a negative dy and moves them down.
    const int32_t dy = Clamp32((int64_t{Height(before)} - Height(after)) / 2);
    int32_t w = Width(after);
    for (DrawObj* m : members) {
        if (m->GetKind() == ObjKind::kText || m->GetKind() == ObjKind::kLine) {
            m->Translate(AppPoint(0, dy), 0);
            m->UpdateBounds();
            // Collects the widest of the new picture, the texts and the underline, so the picture
            // moves sideways only if one of the others is wider.
            w = std::max(w, Width(m->GetBounds()));
        }
    }
    if (w > Width(after)) {
        picture->Translate(AppPoint(Clamp32(int64_t{w} - Width(after)), 0), 0);
    }
}

void Detail::SetTextStyleIndex(int32_t index) {
    // Restyles the caption and title in place. The index is stored even when there are no text
    // members, for the next LayOut to use.
    for (DrawObj* m : members) {
        if (m->GetKind() == ObjKind::kText) {
            static_cast<MorvelText*>(m)->SetStyleIndex(index);
        }
    }
    textStyleIndex = index;
}

// --- layer, drawing and handles ---

bool Detail::TakeLayer(int16_t number) {
    Design* design = CurrentDesign;
    Layer* target = nullptr;
    // Accepts layer numbers 1 to 999 that the current design's layer manager knows; with no design
    // or manager the target stays null and the assertion below fires.
    if (design != nullptr && design->layerMgr != nullptr && number >= 1 && number <= 999) {
        target = design->layerMgr->GetLayer(number);
    }
    if (target == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A signal layer is refused without an assertion, and the detail stays on the layer it had.
    if (!target->IsNonSignal()) {
        return false;
    }
    DrawCollection::SetLayer(number);
    return true;
}

void Detail::SetLayer(int16_t number) {
    // The answer is dropped, so callers of SetLayer are not told when the layer was refused.
    TakeLayer(number);
}

bool Detail::DrawColour(bool plain, int32_t given, int32_t& colour, bool& merge) const {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    merge = false;
    // In plain mode the caller's colour replaces the detail's own, and selection, highlight and
    // fixed state are not looked at. Dimming still applies, and merging is considered only when
    // not dimming.
    if (plain) {
        colour = given;
        if (display->IsDimming()) {
            colour = static_cast<int32_t>(display->DimColor(static_cast<plat::Colour>(given)));
        } else {
            merge = display->IsMergeDrawing();
        }
        return true;
    }
    // The order sets the priority: a detail that is both selected and highlighted is drawn in the
    // selection colour. In the first three cases the colour is neither dimmed nor merged; that is
    // left to the layer colour.
    if (selected != 0) {
        colour = static_cast<int32_t>(display->SelectionColor());
    } else if (highlight != 0) {
        colour = static_cast<int32_t>(display->PaletteColor(highlight));
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        colour = static_cast<int32_t>(display->FixedColor());
    } else {
        colour = static_cast<int32_t>(display->GetLayerColor(layer, 2));
        if (display->IsDimming()) {
            colour = static_cast<int32_t>(display->DimColor(static_cast<plat::Colour>(colour)));
        } else {
            merge = display->IsMergeDrawing();
        }
    }
    return true;
}

void Detail::Draw(int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    if (visibility == kHidden) {
        return;
    }
    int32_t colour = 0;
    bool merge = false;
    if (!DrawColour(plain != 0, color, colour, merge)) {
        return;
    }
    // The port's drawing mode is saved here and put back after the members, so that objects drawn
    // later do not inherit the merge mode.
    const int32_t rop = port->rop;
    if (merge) {
        port->SetRop(APort::kRopMerge);
    }
    // The members are drawn in plain mode with the colour chosen above, so the whole detail has
    // one colour whatever the state of its members.
    DrawMembers(1, colour, variant);
    if (merge) {
        port->SetRop(rop);
    }
}

// Not a mere query: without create it deletes the current design's edit handles and the list that
// holds them. True means there was a list to clear, so a second call in a row answers false.
bool Detail::CanEditHandles(bool create) {
    if (create) {
        return false;
    }
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr) {
        return false;
    }
    while (void* item = design->editHandles->PopLast()) {
        // The list hands out untyped pointers; the cast is needed for the handle's destructor to
        // run.
        delete static_cast<Handle*>(item);
    }
    delete design->editHandles;
    // Must be cleared with the list, as the test above and HandleNumberAt's callers go by this
    // pointer.
    design->editHandles = nullptr;
    ZASSERT(design->editHandleOwner != 0);
    design->editHandleOwner = 0;
    return true;
}

void Detail::ShowHandles() {
    DrawOwnHandles(*this);
}

void Detail::HideHandles() {
    DrawOwnHandles(*this);
}

bool Detail::HandleAt(const AppPoint& point) {
    return OwnHandleAt(*this, point);
}

bool Detail::GetReferencePoint(AppPoint& point) const {
    // During a corner drag this follows the dragged handle; at other times handleIndex is the 0
    // that EndMove leaves.
    point = HandleCorner(bounds, handleIndex);
    return true;
}

bool Detail::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const Design* design = CurrentDesign;
    // The handle under the pointer fixes the kind of drag for all following calls: 0 moves the
    // whole detail, another number drags that corner.
    handleIndex = design != nullptr ? HandleNumberAt(design->editHandles, point) : 0;
    dragStart = point;
    // The size at the start is kept because bounds is rewritten on each corner move.
    startWidth = Width(bounds);
    startHeight = Height(bounds);
    ZASSERT(dragging == 0);
    dragging = 1;
    return DrawCollection::BeginMove(point, offset, rect);
}

bool Detail::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (handleIndex == 0) {
        return DrawCollection::MoveBy(point, offset, rect);
    }
    // A corner drag writes only bounds, computed from the starting point and size; the
    // collection's own move is not called.
    bounds =
        DragCorner(bounds, handleIndex, dragStart, point, startWidth, startHeight, aspectFactor);
    return true;
}

bool Detail::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    // The last point of a corner drag goes through MoveBy, which reads handleIndex, so the index
    // may be reset only afterwards.
    const bool ok = handleIndex == 0 ? DrawCollection::EndMove(point, offset, rect)
                                     : MoveBy(point, offset, rect);
    handleIndex = 0;
    dragging = 0;
    return ok;
}

// --- copying and properties ---

void Detail::CopyDetailTo(Detail& target) const {
    DrawCollection::CopyTo(&target);
    target.title = title;
    target.caption = caption;
    target.sourceFile = sourceFile;
    target.textStyleIndex = textStyleIndex;
    target.scale = scale;
}

DrawObj* Detail::Clone() const {
    // Answers null when memory runs out instead of throwing, so the result needs a test, as
    // BuildPrototype does.
    auto* copy = new (std::nothrow) Detail();
    if (copy != nullptr) {
        CopyDetailTo(*copy);
    }
    return copy;
}

// Merges the selected details into a clone of the first, which the caller must delete. Null when
// nothing is selected, when the first object is not a detail or when cloning fails; later objects
// of another kind are passed over.
Detail* Detail::BuildPrototype(MorvelCollection* selection) {
    const std::vector<DrawObj*> objects = SelectedObjects(selection);
    if (objects.empty() || objects[0]->GetKind() != ObjKind::kDetail) {
        return nullptr;
    }
    auto* prototype = static_cast<Detail*>(objects[0]->Clone());
    if (prototype == nullptr) {
        return nullptr;
    }
    const AString mixed = AString::LoadResString(kMixedMarker);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetKind() != ObjKind::kDetail) {
            ZASSERT_FAILED();
            continue;
        }
        const auto* other = static_cast<const Detail*>(objects[i]);
        for (auto [mine, theirs] : {std::pair{&prototype->title, &other->title},
                                    std::pair{&prototype->caption, &other->caption},
                                    std::pair{&prototype->sourceFile, &other->sourceFile}}) {
            // Titles "A", "A", "B" end up as the mixed marker. Once set, the marker stays: a later
            // title either differs from it and sets it again, or equals it.
            if (AString(*theirs).Differs(AString(*mine))) {
                *mine = mixed;
            }
        }
        if (other->textStyleIndex != prototype->textStyleIndex) {
            // Styles 3, 3 and 5 give -1, which ApplyPrototype takes as "leave the style alone".
            prototype->textStyleIndex = -1;
        }
        // Zero already stands for mixed, so further objects need no comparison.
        if (prototype->scale != 0.0 && other->scale != prototype->scale) {
            prototype->SetScale(0.0);
        }
    }
    return prototype;
}

// Edits a merged copy, not this detail. A confirmed prototype is handed to the caller, who owns it
// and passes its values on through ApplyPrototype; a cancelled one is deleted here and the answer
// is null.
DrawObj* Detail::EditProperties(bool fromSelection, MorvelCollection* selection, int32_t flags) {
    ZASSERT(GetKind() == ObjKind::kDetail);
    ZASSERT(flags == 0);
    if (!fromSelection) {
        return nullptr;
    }
    Detail* prototype = BuildPrototype(selection);
    if (prototype == nullptr) {
        return nullptr;
    }
    PlaceDetailDlg dialog(prototype, PlaceDetailDlg::kModeProperties, nullptr);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        return prototype;
    }
    delete prototype;
    return nullptr;
}

bool Detail::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDetail) {
        ZASSERT_FAILED();
        return true;
    }
    const auto* p = static_cast<const Detail*>(prototype);
    const AString mixed = AString::LoadResString(kMixedMarker);
    for (auto [mine, theirs] : {std::pair{&title, &p->title}, std::pair{&caption, &p->caption},
                                std::pair{&sourceFile, &p->sourceFile}}) {
        // A field still showing the mixed marker was not given a common value, so this detail
        // keeps its own. The tests on -1 and 0 below do the same for style and scale.
        if (AString(*theirs).Differs(mixed)) {
            *mine = *theirs;
        }
    }
    if (p->textStyleIndex != -1) {
        textStyleIndex = p->textStyleIndex;
    }
    if (p->scale != 0.0) {
        // Comes before the picture is cloned below, so the clone already has the new size.
        SetScale(p->scale);
    }
    const DrawMetaFile* current = GetPicture();
    if (current == nullptr) {
        // Nothing to keep: the picture comes from the source file again.
        ZASSERT_FAILED();
        Regenerate(nullptr);
    } else {
        // The clone and the corner are taken before DeleteMembers, which removes the picture that
        // current points to. LayOut then builds new texts around the clone with the new title,
        // caption and style.
        std::unique_ptr<DrawObj> picture(current->Clone());
        const AppPoint corner(bounds.left, bounds.bottom);
        DeleteMembers();
        auto* meta = static_cast<DrawMetaFile*>(picture.get());
        const AppRect box = meta->GetBounds();
        meta->Translate(AppPoint(Clamp32(int64_t{corner.x} - box.left),
                                 Clamp32(int64_t{corner.y} - box.bottom)),
                        0);
        LayOut(*meta);
    }
    if (const Design* design = CurrentDesign; design != nullptr && design->layerMgr != nullptr) {
        // The detail moves to the design's current layer, unless SetLayer refuses it, as it does
        // for a signal layer.
        SetLayer(static_cast<int16_t>(design->layerMgr->GetCurrentLayerNumber()));
    }
    return true;
}

// --- records and text form ---

bool Detail::ReadDetailPart(FileObj* stream) {
    // Steps on to the collection's record, which must follow the detail's own, and lets the base
    // class read it.
    return stream->ReadRecord(DrawCollection::kRecordType) && DrawCollection::Read(stream);
}

bool Detail::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    // The caller has already read the record header; a record of another type leaves the fields
    // below unread.
    bool ok = stream->GetRecordType() == kRecordType;
    if (ok) {
        int32_t style = 0;
        // The order must match Write: title, caption, source file, style, scale.
        ok = stream->GetStringValue(&title) && stream->GetStringValue(&caption) &&
             stream->GetStringValue(&sourceFile) && stream->GetInt16AsInt(&style) &&
             stream->GetDouble(&scale);
        textStyleIndex = style;
    }
    // Runs even when the detail's own fields failed, so the collection's record is still tried;
    // success needs both.
    const bool part = ReadDetailPart(stream);
    return ok && part;
}

bool Detail::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The detail's record is closed before the collection writes its own, the order Read relies
    // on. The style index is stored in 16 bits, and the first failing step skips the rest.
    return stream->BeginRecord(kRecordType) && stream->PutString(title.c_str()) &&
           stream->PutString(caption.c_str()) && stream->PutString(sourceFile.c_str()) &&
           stream->PutInt16(static_cast<int16_t>(textStyleIndex)) && stream->PutDouble(scale) &&
           stream->EndRecord() && DrawCollection::Write(stream);
}

bool Detail::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // One buffer serves both lengths; len writes it out at once, before the next value replaces
    // it.
    char length[60];
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    auto text = [&](const std::string& t) { return writer->WriteText(t.c_str()); };
    auto len = [&](int32_t v) {
        return UnitsToDesignText(v, length, sizeof length, false, false) != nullptr &&
               writer->WriteText(length);
    };
    const std::string styleName = TextStyleName(textStyleIndex, 30);
    // Each step runs only if the one before it succeeded, so the operands must stay in the order
    // of the text they produce.
    bool ok = key(20610) && key(10567) && writer->AdjustIndent(2) && key(20612) &&
              text(" " + QuotedText(sourceFile)) && key(10566) && origin.Report(writer, at) &&
              key(10567) && key(10119) && len(Width(bounds)) && text(" ") && len(Height(bounds)) &&
              text(") ") && key(10567) && key(20606) && text(" " + QuotedText(title)) && key(10566) &&
              key(20611) && text(" " + QuotedText(caption)) && key(10566) && key(10302) &&
              text(QuotedText(styleName)) && text(") ") && key(10567);
    for (DrawObj* m : members) {
        // Only the picture is written as a member; the title and caption went out above as
        // strings, and the underline is not written.
        if (ok && m->GetKind() == ObjKind::kDrawMetaFile) {
            ok = m->WriteAscii(writer, at);
        }
    }
    return ok && writer->AdjustIndent(-2) && key(10566);
}
