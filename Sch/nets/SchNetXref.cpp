// The cross references of a net's sheet connectors: next to each connector, one text per other
// connector of the net telling on which sheet (and zone) the net goes on, stacked downwards a
// line apart, and the net's name as the connector's value.
#define ZASSERT_SOURCE "Sch/SchNet"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchNetMembers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/CrossReference.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Handed to SetPlacement as its third argument for the centred fallback place; the other
// placements here pass 0.
constexpr int32_t kCentred = 5;
// The net's name is cut to this many characters before it becomes a connector's value.
constexpr int32_t kMaxValueText = 32;

// The sheet's name, then the zone of the symbol on it when its title sheet has one.
std::string SheetReference(const Symbol& symbol) {
    // A sheet named 3 and a zone text of B4 give 3B4; where no zone text is found the sheet's name
    // stands alone.
    SchSheetHooks& sheets = GetSchSheetHooks();
    std::string reference = sheets.SheetName(symbol.GetLayer());
    std::string zone;
    if (symbol.GetLocationText(symbol.GetLayer(), zone)) {
        reference += zone;
    }
    return reference;
}

// Touching an edge counts as outside: a box whose left is 0 does not fit an area whose left is 0.
bool StrictlyInside(const AppRect& box, const AppRect& area) {
    return box.left > area.left && box.bottom > area.bottom && box.right < area.right &&
           box.top < area.top;
}

// The height of the font the style draws with.
int32_t LineStep(const TextStyle& style) {
    // A TrueType font counts only when the style allows it and has one, else the stroke font is
    // taken. With no font at all the step is 0, and the texts of a stack then share one place.
    const MorvelFont* font = style.IsTrueTypeAllowed() && style.GetTrueTypeFont() != nullptr
                                 ? reinterpret_cast<const MorvelFont*>(style.GetTrueTypeFont())
                                 : style.GetStrokeFont();
    return font != nullptr ? font->height : 0;
}

// The order matters to UpdateCrossReferences: it gives the k-th text from the top the reference of
// the k-th other connector, so that an existing stack is reused rather than rebuilt.
std::vector<MorvelText*> AttachedCrossRefs(const Symbol& symbol) {
    std::vector<MorvelText*> texts;
    for (DrawObj* g : symbol.Graphics()) {
        if (g->GetKind() == ObjKind::kCrossReference) {
            texts.push_back(static_cast<MorvelText*>(g));
        }
    }
    // Highest first; equal ones keep their order.
    std::stable_sort(texts.begin(), texts.end(), [](const MorvelText* a, const MorvelText* b) {
        return a->GetLocation().y > b->GetLocation().y;
    });
    return texts;
}

AppPoint Plus(const AppPoint& a, const AppPoint& b) {
    return AppPoint(a.x + b.x, a.y + b.y);
}

// The running offset after a text: its place from the anchor, one line lower.
AppPoint NextOffset(const MorvelText& text, const AppPoint& anchor, int32_t step) {
    // Measured from where the text really lies, so a text moved by PlaceCrossRefText carries the
    // following ones along. With the anchor at (100, 200), a text at (110, 190) and a step of 10
    // the next offset is (10, -20).
    return AppPoint(text.GetLocation().x - anchor.x, text.GetLocation().y - anchor.y - step);
}

}  // namespace

bool SchNet::CollectSheetConnectors(std::vector<Symbol*>& out) {
    CollectSheetConnectorsOf(*this, out);
    return true;
}

// Tries one place after another and keeps the first at which the text lies wholly within the
// workspace, beginning with where it already is. On false the text is left at the last place
// tried, and the caller has to drop it.
bool SchNet::PlaceCrossRefText(Symbol* symbol, MorvelText* text) {
    SchDesign* design = CurrentSchDesign();
    if (symbol == nullptr || text == nullptr || design == nullptr ||
        design->GetSheetMgr() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect area = design->GetSheetMgr()->GetWorkspace();
    auto fits = [&] {
        text->UpdateBounds();
        return StrictlyInside(text->GetBounds(), area);
    };
    if (fits()) {
        return true;
    }
    text->SetPlacement(GetSchDisplayHooks().CrossRefOffset(), 0, 0, 0);
    if (fits()) {
        return true;
    }
    text->SetPlacement(symbol->GetOrigin(), 0, 0, 0);
    if (fits()) {
        return true;
    }
    const AppRect& box = symbol->GetBounds();
    // Added in 64 bits, as two coordinates of 1,500,000,000 already exceed 32.
    const AppPoint centre(static_cast<int32_t>((static_cast<int64_t>(box.left) + box.right) / 2),
                          static_cast<int32_t>((static_cast<int64_t>(box.bottom) + box.top) / 2));
    text->SetPlacement(centre, 0, kCentred, 0);
    return fits();
}

// Works through the connectors one at a time: out of the manager, old texts matched with the other
// connectors, texts added or dropped, value set, back in. On a net of three connectors each gets
// up to two texts.
bool SchNet::UpdateCrossReferences() {
    SchDesign* design = CurrentSchDesign();
    SchNetMgr* mgr = GetNetMgr();
    // Without a drawing port (headless) the texts are updated without drawing.
    if (design == nullptr || design->GetSheetMgr() == nullptr || mgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    SchDisplayHooks& display = GetSchDisplayHooks();
    const std::string styleName = display.CrossRefStyleName();
    // The settings name a style of whichever design was open when they were set: a design
    // without it takes its first style.
    uint16_t styleIndex = design->GetTextStyles().IndexOfName(styleName.c_str());
    if (styleIndex == SetMgr::kNoIndex) {
        styleIndex = 0;
    }
    auto* style = dynamic_cast<TextStyle*>(design->GetTextStyles().GetByIndex(styleIndex));
    if (style == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const int32_t step = LineStep(*style);
    const AppPoint offset = display.CrossRefOffset();
    const int16_t shown = GetSchSheetHooks().CurrentSheet();
    const bool drawing = CurrentPort != nullptr && CurrentPort->IsDrawing();

    std::vector<Symbol*> connectors;
    CollectSheetConnectors(connectors);
    for (size_t i = 0; i < connectors.size(); ++i) {
        Symbol* s = connectors[i];
        // New texts and a new value change the symbol's bounds, so it is taken out first and put
        // back by InsertObject at the end; a way out of the loop body in between would leave it
        // unfiled.
        if (!mgr->ExtractObject(s, 0, 1, 0)) {
            ZASSERT_FAILED();
            continue;
        }
        const bool visible = drawing && s->GetLayer() == shown;
        std::vector<MorvelText*> texts = AttachedCrossRefs(*s);
        // Keeps removed texts alive until the drawing is done: the list of old texts still points
        // to them, and NextOffset reads a text that was just dropped.
        std::vector<std::unique_ptr<MorvelText>> dropped;
        const AppPoint anchor = s->GetOrigin();
        AppPoint running = offset;
        bool placeAnew = false;
        size_t k = 0;
        for (size_t j = 0; j < connectors.size(); ++j) {
            if (j == i) {
                continue;
            }
            const std::string reference = SheetReference(*connectors[j]);
            if (k < texts.size()) {
                MorvelText* t = texts[k];
                // Only a stack whose first text has another style and still stands at the default
                // place is laid out anew with the new line height; a stack moved elsewhere keeps
                // its place.
                if (k == 0 && t->GetStyleIndex() != styleIndex &&
                    t->GetLocation() == Plus(anchor, offset)) {
                    placeAnew = true;
                }
                if (placeAnew) {
                    t->SetPlacement(Plus(anchor, running), 0, 0, 0);
                }
                if (t->GetTextString() != reference || t->GetStyleIndex() != styleIndex) {
                    if (visible) {
                        // Erased before the text changes, while the symbol still looks as it was
                        // drawn.
                        s->Erase();
                    }
                    t->SetText(reference.c_str());
                    t->SetStyleIndex(styleIndex);
                    t->UpdateBounds();
                    if (!PlaceCrossRefText(s, t)) {
                        s->RemoveGraphic(t);
                        dropped.emplace_back(t);
                    }
                    if (visible) {
                        s->Redraw();
                    }
                }
                running = NextOffset(*t, anchor, step);
                ++k;
                continue;
            }
            auto text = std::unique_ptr<CrossReference>(new (std::nothrow)
                                                            CrossReference(styleIndex));
            if (text == nullptr || !text->SetText(reference.c_str())) {
                continue;
            }
            text->SetLayer(s->GetLayer());
            text->SetPlacement(Plus(anchor, running), 0, 0, 0);
            if (PlaceCrossRefText(s, text.get())) {
                if (s->IsSelected()) {
                    text->SetSelected(true);
                }
                // Worked out before the symbol takes the text over. If the symbol refuses it, the
                // unique_ptr deletes the text and the running offset stays, so the next text takes
                // that place.
                const AppPoint next = NextOffset(*text, anchor, step);
                if (s->AddGraphic(text.get())) {
                    text.release();
                    running = next;
                } else {
                    ZASSERT_FAILED();
                }
            }
            if (visible) {
                s->Redraw();
            }
        }
        // Texts are left over when the net has fewer connectors than at the last update.
        if (k < texts.size()) {
            if (visible) {
                s->Erase();
            }
            for (; k < texts.size(); ++k) {
                if (s->RemoveGraphic(texts[k])) {
                    dropped.emplace_back(texts[k]);
                } else {
                    ZASSERT_FAILED();
                }
            }
            if (visible) {
                s->Redraw();
            }
        }
        dropped.clear();
        std::string value = GetNameString().substr(0, kMaxValueText);
        s->SetValue(value.c_str());
        s->UpdateBounds();
        if (!mgr->InsertObject(s)) {
            ZASSERT_FAILED();
        }
    }
    return true;
}
