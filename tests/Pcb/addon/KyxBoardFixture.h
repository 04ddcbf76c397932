// The board viewer started in process on the bundled generated board (or a new board), its
// add-on topic called as a client calls it, and helpers to write requests and read answers by
// record field, and to put objects on the board through the object model.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/addon/PcbKyxObj.h"
#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/KyxArgs.h"

namespace test {

class KyxBoardTest : public PcbAppTest {
protected:
    void TearDown() override {
        if (app_ != nullptr) {
            app_->CloseAllDocuments();
            app_->ExitInstance(0);
            app_.reset();
        }
        PcbAppTest::TearDown();
    }

    // The viewer on the bundled board, or on a new board.
    void Start(bool exampleBoard = true) {
        app_ = std::make_unique<PcbApp>(SettingsFolder());
        using Arguments = std::vector<std::string>;
        const Arguments arguments = exampleBoard ? Arguments{ZENTOR_EXAMPLE_BOARD} : Arguments{};
        ASSERT_EQ(app_->InitInstance(arguments), 1);
        topic_ = app_->GetKyxTopic();
        ASSERT_NE(topic_, nullptr);
        ASSERT_NE(CurrentPcbDesign(), nullptr);
    }

    PcbDesign& Board() { return *CurrentPcbDesign(); }
    PcbNetMgr& Nets() { return *Board().GetPcbNetMgr(); }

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
    // The answer's parameter of the id; empty when there is none.
    std::vector<uint8_t> Answer(int32_t id) const {
        const int32_t position = answer_.Find(id);
        if (position < 0) {
            return {};
        }
        const std::span<const uint8_t> bytes = answer_.DataAt(position);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    // A field of the answer's record.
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
    static std::vector<uint8_t> Record(const KyxRecordLayout& layout,
                                       std::initializer_list<std::pair<const char*, int32_t>> fields,
                                       const char* textField = nullptr, const std::string& text = "") {
        std::vector<uint8_t> record = KyxNewRecord(layout);
        for (const auto& [name, value] : fields) {
            KyxPutInt(record, layout, name, value);
        }
        if (textField != nullptr) {
            KyxPutText(record, layout, textField, text);
        }
        return record;
    }

    // --- objects put on the board ---
    // A line on the layer, on the net when one is given.
    Line* AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer, int32_t net) {
        Line* line = Line::LineFromCoords(x1, y1, x2, y2, 2540 * 10, 0);
        line->SetLayer(layer);
        line->SetNetIndex(net);
        line->UpdateBounds();
        EXPECT_TRUE(Nets().AddObject(line));
        return line;
    }
    // A free pad of the board's first pad style, on the net when one is given.
    PadVia* AddFreePad(const AppPoint& at, int32_t net) {
        auto* pad = new PadVia(ObjKind::kPad, 0, at, 1);
        pad->UpdateBounds();
        EXPECT_TRUE(Nets().AddObject(pad));
        if (net != 0) {
            EXPECT_TRUE(Nets().GetPcbNet(net)->AddNode(pad));
        }
        return pad;
    }
    // A new net of the index and name.
    PcbNet* AddNet(int16_t index, const char* name) {
        auto* net = static_cast<PcbNet*>(Nets().NewNet(index));
        net->SetName(name);
        EXPECT_TRUE(Nets().Add(net));
        return net;
    }

    std::unique_ptr<PcbApp> app_;
    PcbKyxObj* topic_ = nullptr;
    ParameterBlock answer_;
};

}  // namespace test
