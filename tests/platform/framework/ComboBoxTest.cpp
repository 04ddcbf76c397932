// Drop-down lists of combo boxes: the items under the field while dropped down, choosing in the
// list, the colour request the list sends as it comes into view, and a list of the caller's
// class in the framework's list's place.
#include "platform/framework/ComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/Paint.h"

namespace {

using namespace plat;

// Hears the box's notification codes and the colour requests that reach it.
class RecordingParent : public Window {
public:
    struct Request {
        uint64_t kind;
        int64_t window;
        bool operator==(const Request&) const = default;
    };
    RecordingParent() {
        MapMessage(kMsgCommand, [this](const Message& m) {
            codes.push_back(NotifyCodeOf(m.first));
            return 0;
        });
        MapMessage(kMsgControlColour, [this](const Message& m) {
            requests.push_back({m.first, m.second});
            return 0;
        });
    }
    std::vector<int32_t> codes;
    std::vector<Request> requests;
};

std::vector<std::string> TextsOf(const ItemControl& box) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < box.Count(); ++i) {
        texts.push_back(box.ItemText(i));
    }
    return texts;
}

class ComboBoxTest : public testing::Test {
protected:
    void SetUp() override {
        TheMessageQueue().Reset();
        ASSERT_TRUE(parent.Create(nullptr, {100, 100, 500, 400}, true));
        ASSERT_TRUE(combo.Create(&parent, {10, 20, 130, 117}, true));
        for (const char* text : {"b", "c", "a"}) {
            combo.AddString(text);
        }
    }
    void TearDown() override {
        parent.Destroy();
        TheMessageQueue().Reset();
    }

    HeadlessBackend backend;
    RecordingParent parent;
    ComboBox combo{1002, style::kDropDownList | style::kSort};
};

TEST_F(ComboBoxTest, DropDownListShowsTheItemsUnderTheFieldAndChoosingInItPicksOne) {
    ListBox* list = combo.DropList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(TextsOf(*list), (std::vector<std::string>{"a", "b", "c"}));

    combo.SetCurSel(1);
    combo.DropDown();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(list->GetRect(), (Rect{0, 24, 120, 97}));
    EXPECT_EQ(list->CurSel(), 1);
    EXPECT_EQ(parent.WindowAt(list->ClientToScreen({5, 40})), list);
    // Items that change while the list is open show in it at once.
    combo.DeleteString(0);
    combo.AddString("d");
    EXPECT_EQ(TextsOf(*list), (std::vector<std::string>{"b", "c", "d"}));

    list->Click(2);
    EXPECT_EQ(combo.CurSel(), 2);
    EXPECT_EQ(combo.Text(), "d");
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_FALSE(list->IsVisible());
    EXPECT_EQ(parent.codes, (std::vector<int32_t>{kNotifyComboDropDown, kNotifyComboSelChange,
                                                  kNotifyComboSelEndOk, kNotifyComboCloseUp}));
    // Closed, the list cannot be chosen in.
    list->Click(0);
    EXPECT_EQ(combo.CurSel(), 2);

    // A box no taller than its field still drops one item's height.
    combo.SetRect({10, 20, 130, 40});
    combo.DropDown();
    EXPECT_EQ(list->GetRect(), (Rect{0, 20, 120, 36}));
    combo.CloseUp();
    EXPECT_FALSE(list->IsVisible());
    combo.ResetContent();
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(ComboBoxTest, TheListAsksTheBoxsParentForItsColoursEachTimeItDropsDown) {
    const RecordingParent::Request fromList{static_cast<uint64_t>(ControlKind::ListBox),
                                            combo.DropList()->Id()};
    EXPECT_TRUE(parent.requests.empty());
    combo.DropDown();
    EXPECT_EQ(parent.requests, (std::vector<RecordingParent::Request>{fromList}));
    combo.CloseUp();
    EXPECT_EQ(parent.requests.size(), 1u);
    combo.DropDown();
    EXPECT_EQ(parent.requests, (std::vector<RecordingParent::Request>{fromList, fromList}));
}

TEST_F(ComboBoxTest, AListOfTheCallersClassTakesTheDropListsPlace) {
    struct OwnList : ListBox {
        using ListBox::ListBox;
    };
    combo.DropDown();
    const Rect place = combo.DropList()->GetRect();
    auto own = std::make_unique<OwnList>(ComboBox::kDropListId, 0);
    OwnList* raw = own.get();
    ASSERT_EQ(combo.ReplaceDropList(std::move(own)), raw);
    EXPECT_EQ(combo.DropList(), raw);
    EXPECT_EQ(combo.Children(), (std::vector<Window*>{raw}));
    EXPECT_TRUE(raw->IsVisible());
    EXPECT_EQ(raw->GetRect(), place);
    EXPECT_EQ(TextsOf(*raw), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(combo.ReplaceDropList(std::make_unique<ListBox>(7, 0)), nullptr);
    EXPECT_EQ(combo.ReplaceDropList(nullptr), nullptr);
    raw->Click(0);
    EXPECT_EQ(combo.Text(), "a");
    EXPECT_FALSE(raw->IsVisible());

    // Given before the box is made, it is the list the box makes.
    ComboBox later(1003, style::kDropDown);
    auto early = std::make_unique<OwnList>(ComboBox::kDropListId, 0);
    OwnList* earlyRaw = early.get();
    EXPECT_EQ(later.ReplaceDropList(std::move(early)), earlyRaw);
    EXPECT_EQ(later.DropList(), nullptr);
    ASSERT_TRUE(later.Create(&parent, {0, 0, 100, 80}, true));
    EXPECT_EQ(later.DropList(), earlyRaw);
    EXPECT_NE(later.EditPart(), nullptr);
}

}  // namespace
