// A new schematic for hierarchy tests: sheets by number and name, components of type Module
// (with their link reference) and Link, and their symbols placed on sheets with each pin on a
// given net, filed through the design's netlist manager as a reader files them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Sch/hierarchy/HierTree.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace hiertest {

constexpr int32_t kMil = 2540;
// A pin on no net.
constexpr int32_t kOpen = 0;

// Builds the hierarchy into a schematic that the caller holds.
class HierBuilder {
public:
    explicit HierBuilder(test::NewSchematic& schematic) : doc(schematic) {
        EXPECT_TRUE(doc.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        mgr = doc.design->GetSchNetMgr();
        EXPECT_NE(mgr, nullptr);
    }

    // The sheet of the number, made when missing, under the name when one is given.
    void Sheet(int16_t number, const std::string& name = "") {
        if (::Sheet* sheet = doc.Sheets().GetSheet(number)) {
            if (!name.empty()) {
                EXPECT_TRUE(sheet->SetSheetName(name.c_str()));
            }
            return;
        }
        const std::string title = name.empty() ? "Sheet" + std::to_string(number) : name;
        EXPECT_TRUE(doc.Sheets().AddSheet(test::NewSheet(number, title.c_str(), *doc.design)));
    }

    CmpInst* Module(const char* ref, const char* linkReference,
                    const std::vector<std::string>& pins = {"1"}, int32_t parts = 1) {
        CmpInst* c = Component(ref, HierTree::kModule, pins, parts);
        if (c != nullptr && linkReference != nullptr) {
            auto* attr = new Attr(0);
            EXPECT_TRUE(attr->SetName(LoadResString(HierTree::kLinkReferenceAttr).c_str()));
            EXPECT_TRUE(attr->SetValue(linkReference));
            EXPECT_TRUE(c->AddAttr(attr));
        }
        return c;
    }
    CmpInst* Link(const char* ref, const std::vector<std::string>& pins = {"1"}, int32_t parts = 1) {
        return Component(ref, HierTree::kLink, pins, parts);
    }
    CmpInst* Normal(const char* ref, const std::vector<std::string>& pins = {"1"}) {
        return Component(ref, 0, pins, 1);
    }

    // A symbol of the component's part on the sheet, pin i on nets[i] (a new net of its own
    // for each pin when no nets are given; kOpen for none).
    Symbol* Place(CmpInst* c, int16_t sheet, std::vector<int32_t> nets = {}, int32_t part = 1) {
        if (c == nullptr) {
            ADD_FAILURE() << "no component";
            return nullptr;
        }
        Sheet(sheet);
        std::vector<CmpPin*> libraryPins;
        c->CollectPartPins(part, libraryPins);
        auto symbol = std::make_unique<Symbol>(c->GetIndex());
        symbol->SetSymbolName("BLOCK");
        const AppPoint origin((2000 + 400 * (placed_ % 10)) * kMil, (2000 + 400 * (placed_ / 10 % 10)) * kMil);
        ++placed_;
        symbol->SetOrigin(origin);
        symbol->SetPartNumber(part);
        for (size_t i = 0; i < libraryPins.size(); ++i) {
            auto* pin = new Pin(Pin::kDefaultLength, AppPoint(origin.x, origin.y - 100 * kMil * static_cast<int32_t>(i)),
                                1800, static_cast<int32_t>(i) + 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
            const int32_t net = i < nets.size() ? nets[i] : NewNet();
            pin->SetNetIndex(net);
            symbol->AddPin(pin);
        }
        const std::string name = c->GetNameString();
        symbol->SetRefDes(c->GetPartCount() > 1 ? MakePartRef(name.c_str(), part, false).c_str()
                                                : name.c_str());
        // The reference, value and type texts beside the body, inside the workspace.
        for (uint32_t id : {Attr::kFirstSpecialId, Attr::kValueId, Attr::kTypeId}) {
            if (Attr* a = symbol->FindAttribute(id)) {
                a->SetLocation(AppPoint(origin.x, origin.y + 100 * kMil));
            }
        }
        symbol->SetLayer(sheet);
        symbol->SetComponentId(c->GetIndex());
        symbol->UpdateBounds();
        Symbol* raw = symbol.release();
        if (!mgr->InsertObject(raw)) {
            ADD_FAILURE() << "symbol of " << name << " refused";
            delete raw;
            return nullptr;
        }
        return raw;
    }

    // The id of a net of the name, made when missing.
    int32_t Net(const std::string& name) { return test::SchSheetBuilder::NetId(name.c_str()); }
    int32_t NewNet() { return Net("N" + std::to_string(++nets_)); }

    test::NewSchematic& doc;
    SchNetMgr* mgr = nullptr;

private:
    CmpInst* Component(const char* ref, int32_t type, const std::vector<std::string>& pins,
                       int32_t parts) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(nets.ComponentCount()));
        c->SetName(ref);
        c->SetOriginalName("BLOCK");
        c->componentType = type;
        c->SetHomogeneous(false);
        c->ResizePartTexts(parts, true, false, false);
        const size_t perPart = pins.size() / static_cast<size_t>(parts);
        for (size_t i = 0; i < pins.size(); ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(pins[i].c_str());
            pin->SetPartNumber(static_cast<int32_t>(i / perPart) + 1);
            pin->SetSymbolPinNumber(static_cast<int32_t>(i % perPart) + 1);
            c->AddPin(pin);
        }
        if (!nets.AddComponent(c.get(), nullptr)) {
            ADD_FAILURE() << "component " << ref << " refused";
            return nullptr;
        }
        return c.release();
    }

    int32_t placed_ = 0;
    int32_t nets_ = 0;
};

// A schematic of its own, with scripted message boxes and dialogs (installed before the design:
// its creation may show a box, which takes its default).
struct OwnSchematic {
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;
    test::NewSchematic schematic;
};

class HierDesign : public OwnSchematic, public HierBuilder {
public:
    HierDesign() : HierBuilder(schematic) {}
};

}  // namespace hiertest
