// The schematic viewer started in process on a new design, its add-on topic called as a client
// calls it, readers of the answers by record field, and a small schematic put on the design
// through the object model: drawing sheets 1 "Sheet1" and 2 "Logic", the one-part resistor R1
// and the two-part U1 with only part 1 placed on sheet 1, a wire of the net CLK and a port of
// it on sheet 1, and on sheet 2 the bus DATA whose two entries feed the nets D0 and D1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Sch/addon/SchKyxTopicObj.h"
#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/app/SchApp.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/graphics/PrinterSetup.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/KyxArgs.h"
#include "tests/support/SchSheetBuilder.h"

namespace test {

class SchKyxTest : public SchAppTest {
protected:
    void TearDown() override {
        if (app_ != nullptr) {
            Shut(*app_);
            app_.reset();
        }
        SchAppTest::TearDown();
    }

    // The viewer on a new design; with the scene, the small schematic on it.
    void Start(bool scene = true) {
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({}), 1);
        // An assertion fails the test rather than asking the user.
        InstallUnexpectedAssertionHandler();
        topic_ = app_->GetKyxTopic();
        ASSERT_NE(topic_, nullptr);
        ASSERT_NE(CurrentSchDesign(), nullptr);
        // What a call prints lands in the test's folder, not in the one it runs from.
        plat::PrinterSetup printer;
        printer.pdfPath = (folders_.Root() / "printed.pdf").string();
        ASSERT_TRUE(plat::SaveDefaultPrinterSetup(printer));
        if (scene) {
            MakeScene();
        }
    }

    SchDesign& Design() { return *CurrentSchDesign(); }
    SchNetMgr& Nets() { return *Design().GetSchNetMgr(); }
    SheetMgr& Sheets() { return *Design().GetSheetMgr(); }

    // The call through the topic as the channel makes it; its result code.
    int32_t Call(const std::string& function, const KyxArgs& arguments = KyxArgs()) {
        const ParameterBlock& block = arguments.Block();
        std::vector<uint8_t> in(static_cast<size_t>(block.SerializedSize()));
        block.Serialize(in.data(), static_cast<int64_t>(in.size()));
        std::vector<uint8_t> out(65532);
        int32_t size = 0;
        answer_.Clear();
        if (!topic_->Call(("KYX_T" + function).c_str(), in.data(), static_cast<int32_t>(in.size()),
                          out.data(), static_cast<int32_t>(out.size()), &size)) {
            ADD_FAILURE() << function << " was not taken";
            return -1;
        }
        EXPECT_TRUE(answer_.Parse(out.data(), size));
        int32_t result = -1;
        answer_.GetById(Kyx::kResult, &result, 4);
        return result;
    }
    // A session on the current design, as a client opens one: its code.
    int32_t Open(const std::string& path = "", int32_t version = Kyx::kInterfaceVersion) {
        std::vector<uint8_t> request = KyxNewRecord(KyxLayout(KyxRecord::OpenRequest));
        KyxPutInt(request, KyxLayout(KyxRecord::OpenRequest), "client version", version);
        KyxPutText(request, KyxLayout(KyxRecord::OpenRequest), "path", path);
        return Call("OpenDesign", KyxArgs().Bytes(Kyx::kOpenRequest, request));
    }
    int32_t Close(const std::string& text = "") {
        return Call("CloseDesign", KyxArgs().Text(Kyx::kCloseText, text));
    }

    // The answer's parameter of the id; empty when there is none.
    std::vector<uint8_t> Answer(int32_t id) const {
        const int32_t position = answer_.Find(id);
        if (position < 0) {
            return {};
        }
        const std::span<const uint8_t> bytes = answer_.DataAt(position);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    // A field of the answer's record of the id.
    int32_t Int(int32_t id, const KyxRecordLayout& layout, const char* field) const {
        const std::vector<uint8_t> record = Answer(id);
        EXPECT_EQ(record.size(), static_cast<size_t>(layout.size)) << layout.name;
        return record.size() == static_cast<size_t>(layout.size) ? KyxGetInt(record, layout, field)
                                                                  : -999;
    }
    std::string Text(int32_t id, const KyxRecordLayout& layout, const char* field) const {
        const std::vector<uint8_t> record = Answer(id);
        return record.size() == static_cast<size_t>(layout.size)
                   ? std::string(KyxGetText(record, layout, field))
                   : std::string("(no record)");
    }
    // The calls of a walk until it stops answering 0: the records it gave.
    std::vector<std::vector<uint8_t>> Walk(const std::string& first, const std::string& next,
                                           int32_t id, const KyxArgs& arguments = KyxArgs()) {
        std::vector<std::vector<uint8_t>> records;
        for (int32_t code = Call(first, arguments); code == Kyx::kDone; code = Call(next)) {
            records.push_back(Answer(id));
        }
        return records;
    }
    // A record of the layout with the fields given.
    static std::vector<uint8_t> Record(
        const KyxRecordLayout& layout,
        std::initializer_list<std::pair<const char*, int32_t>> fields) {
        std::vector<uint8_t> record = KyxNewRecord(layout);
        for (const auto& [name, value] : fields) {
            KyxPutInt(record, layout, name, value);
        }
        return record;
    }

    // --- the small schematic ---
    void MakeScene() {
        ASSERT_NE(Sheets().GetSheet(1), nullptr);
        auto* logic = new Sheet(2);
        logic->Open(Sheets().GetWorkspace(), "Logic");
        ASSERT_TRUE(Sheets().AddSheet(logic));
        SchSheetBuilder onFirst(1);
        r1_ = PlaceComponent("R1", "RES", 1, SchSheetBuilder::Mil(1000, 1000));
        ASSERT_NE(r1_, nullptr);
        u1_ = PlaceComponent("U1", "GATE", 2, SchSheetBuilder::Mil(3000, 1000));
        ASSERT_NE(u1_, nullptr);
        clk_ = onFirst.WireFrom(SchSheetBuilder::Mil(1000, 3000), SchSheetBuilder::Mil(2000, 3000),
                                0, SchSheetBuilder::NetId("CLK"));
        ASSERT_NE(clk_, nullptr);
        port_ = onFirst.Port(clk_->GetNetIndex(), 1, SchSheetBuilder::Mil(2000, 3000));
        ASSERT_NE(port_, nullptr);

        SchSheetBuilder onLogic(2);
        onLogic.SetDerivation(false);
        auto* data = new BusNet(static_cast<int16_t>(Nets().FindFreeBusNetId()));
        data->SetName("DATA");
        ASSERT_TRUE(Nets().AddBusNet(data));
        bus_ = onLogic.Bus(SchSheetBuilder::Mil(1000, 1000), SchSheetBuilder::Mil(1000, 3000),
                           data->GetIndex());
        ASSERT_NE(bus_, nullptr);
        for (int32_t n = 0; n < 2; ++n) {
            const std::string name = "D" + std::to_string(n);
            const int32_t net = SchSheetBuilder::NetId(name.c_str());
            ASSERT_NE(onLogic.Entry(SchSheetBuilder::Mil(1000, 1500 + 500 * n), 0,
                                    data->GetIndex(), net),
                      nullptr);
        }
    }

    // A component of the type with two pins a part (pins 1 and 2 in part 1, 3 and 4 in part 2,
    // ...), with only part 1 placed on sheet 1, its pins ending at the point and 1000 mil right
    // of it.
    Symbol* PlaceComponent(const char* name, const char* type, int32_t parts, AppPoint at) {
        auto component = std::make_unique<CmpInst>();
        component->SetIndex(static_cast<int16_t>(GetSchNetlistHooks().ComponentCount()));
        component->SetName(name);
        component->SetOriginalName(type);
        component->SetRefDesPrefix(std::string(name, 1).c_str());
        component->componentType = Symbol::kNormal;
        component->alphanumeric = parts > 1;
        component->SetHomogeneous(true);
        component->ResizePartTexts(parts, true, false, false);
        for (int32_t n = 1; n <= 2 * parts; ++n) {
            auto* pin = new CmpPin();
            pin->SetDesignator(std::to_string(n).c_str());
            pin->SetPinName(n % 2 == 1 ? "A" : "Y");
            pin->SetPartNumber((n + 1) / 2);
            pin->SetSymbolPinNumber(2 - n % 2);
            component->AddPin(pin);
        }
        if (!GetSchNetlistHooks().AddComponent(component.get(), nullptr)) {
            return nullptr;
        }
        CmpInst* made = component.release();
        auto symbol = std::make_unique<Symbol>(made->GetIndex());
        symbol->SetSymbolName(type);
        const int32_t length = Pin::kDefaultLength;
        const AppPoint first(at.x + length, at.y);
        const AppPoint second(at.x + 1000 * SchSheetBuilder::kMil - length, at.y);
        symbol->SetOrigin(first);
        symbol->SetLayer(1);
        symbol->SetPartNumber(1);
        symbol->AddPin(new Pin(length, first, 1800, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
        symbol->AddPin(new Pin(length, second, 0, 2, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
        symbol->SetRefDes(parts > 1 ? MakePartRef(name, 1, true).c_str() : name);
        // The design manager's parts list shows every part's type.
        symbol->SetTypeName(type);
        symbol->SetComponentId(made->GetIndex());
        for (uint32_t id : {Attr::kFirstSpecialId, Attr::kValueId, Attr::kTypeId}) {
            if (Attr* attr = symbol->FindAttribute(id)) {
                attr->SetLocation(AppPoint(first.x, first.y + 120 * SchSheetBuilder::kMil));
                attr->SetLayer(1);
            }
        }
        symbol->SetLayer(1);
        symbol->UpdateBounds();
        return SchSheetBuilder().File(symbol.release());
    }

    std::unique_ptr<SchApp> app_;
    SchKyxTopicObj* topic_ = nullptr;
    ParameterBlock answer_;
    Symbol* r1_ = nullptr;
    Symbol* u1_ = nullptr;
    Wire* clk_ = nullptr;
    SchPort* port_ = nullptr;
    Wire* bus_ = nullptr;
};

}  // namespace test
