// The builders of a schematic text import called one by one: a new schematic made current, the
// import's state with its log kept as text, and the makers of the values the grammar would
// hand them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/WinUtil.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextBuildValues.h"
#include "etc/ascii/TextImportState.h"
#include "tests/Sch/ascii/SchTextFixture.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace schtext {

class SchTextBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(schematic.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        TheTextImport().Reset();
        TheTextImport().log = std::make_unique<StringLog>(&log);
    }
    void TearDown() override {
        TheTextImport().Reset();
        ClearAttributeRegistry();
    }

    SchNetMgr& Nets() { return *schematic.design->GetSchNetMgr(); }
    int32_t Errors() const { return TheTextImport().errorCount; }
    int32_t Warnings() const { return TheTextImport().warningCount; }
    // Whether the log holds a line of the message: its text up to the first argument.
    bool Logged(uint32_t id) const {
        const std::string text = LoadResString(id);
        return !text.empty() && log.find(text.substr(0, text.find('%'))) != std::string::npos;
    }

    static std::string* Text(const std::string& text) { return new std::string(text); }
    // An attribute of the name and value as the file's "(ATTR" gives it.
    static Attr* Attribute(const char* name, const char* value) {
        auto* attr = new Attr(0);
        attr->AssignName(name);
        attr->SetValue(value);
        return attr;
    }
    static Pin* NumberedPin(int32_t number) {
        return new Pin(Pin::kDefaultLength, AppPoint(0, number * 254000), 1800, number, 0, 0, 0,
                       0, 1, 1, nullptr, nullptr);
    }
    static TextObjectList* Objects(const std::vector<DrawObj*>& objects) {
        auto* list = new TextObjectList();
        for (DrawObj* object : objects) {
            list->Append(std::unique_ptr<DrawObj>(object));
        }
        return list;
    }

    test::NewSchematic schematic;
    test::ScriptedMessageBoxes boxes;
    std::string log;
};

}  // namespace schtext
