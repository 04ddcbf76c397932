// Menus, shortcut tables, dialog templates, toolbars, cursors and icons in resource text, and
// the errors of damaged blocks by line.
#include <gtest/gtest.h>

#include "platform/resources/ResourceText.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/support/PngBytes.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using namespace plat;

// Menu, shortcut table and toolbar all have the id 128, since ids need to differ only within one
// kind of block. The raw string keeps backslashes as they stand, so it is the parser that turns
// the \t in "&New\tCtrl+N" into a tab; an ordinary literal would put the tab in before the parser
// saw it. One popup nests in another, so an END has to close the innermost open block.
const char* const kModule = R"(# every kind of block
MENU 128
    POPUP "&File"
        ITEM 57600 "&New\tCtrl+N"
        SEPARATOR
        POPUP "Recent &Files"
            ITEM 57616 "Recent File" GRAYED
        END
        ITEM 0xE141 "E&xit"
    END
    ITEM 4294967295 "&Help" CHECKED   # a command on the bar itself
END

ACCELERATORS 128
    57600 N CTRL
    32810 F5
    32811 DELETE SHIFT CTRL
    32812 0x6B
    32813 NUM7 ALT
END

DIALOG 226 10 20 186 62
    CAPTION "Jump to Location"
    FONT 9 "Liberation Sans"
    STYLE CENTER
    STATIC 0 7 9 20 8 "&X:"
    EDIT 1046 30 7 60 14 TABSTOP AUTOHSCROLL
    COMBOBOX 1003 30 25 60 80 DROPDOWNLIST SORT
    PUSHBUTTON 1 130 7 50 14 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 130 24 50 14 "Cancel"
    UPDOWN 1006 92 7 10 14 SETBUDDYINT ALIGNRIGHT
END

TOOLBAR 128 16 15
    BUTTON 57600
    SEPARATOR
    BUTTON 57601
END

CURSOR 301 "images/largecross.png" 15 15 "largecross"
ICON 140 "images/brasca.png"
)";

// Parses kModule without a folder, so no picture has to exist on disk, then checks the blocks in
// the order of the text. A failed ASSERT ends the test before a null block is followed or a short
// list is indexed; a failed EXPECT lets the remaining checks run.
TEST(ResourceBlocksTest, ReadsEveryKindOfBlock) {
    std::string error;
    auto module = ParseResourceModule(kModule, &error);
    ASSERT_NE(module, nullptr) << error;

    const MenuTemplate* menu = module->FindMenu(128);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuTemplateItem& file = menu->items[0];
    EXPECT_EQ(file.kind, MenuTemplateItem::Kind::Popup);
    EXPECT_EQ(file.text, "&File");
    // The separator takes an index of its own: item, separator, nested popup, item. So "E&xit" is
    // children[3], and the item inside "Recent &Files" counts only in that popup's own list.
    ASSERT_EQ(file.children.size(), 4u);
    EXPECT_EQ(file.children[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.children[1].kind, MenuTemplateItem::Kind::Separator);
    ASSERT_EQ(file.children[2].children.size(), 1u);
    EXPECT_TRUE(file.children[2].children[0].grayed);
    EXPECT_EQ(file.children[3].commandId, 0xE141u);
    // The largest 32-bit unsigned value has to come through whole. One more, 4294967296, is
    // refused as a menu id in the table of errors below.
    EXPECT_EQ(menu->items[1].commandId, 4294967295u);
    EXPECT_TRUE(menu->items[1].checked);

    const AcceleratorTemplate* keys = module->FindAccelerators(128);
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->entries.size(), 5u);
    EXPECT_EQ(keys->entries[0].key, 'N');
    EXPECT_EQ(keys->entries[0].modifiers, kModifierControl);
    // Function keys count from F1, so F5 is kKeyF1 + 4, while number pad keys count from 0, so
    // NUM7 is kKeyNumpad0 + 7.
    EXPECT_EQ(keys->entries[1].key, kKeyF1 + 4);
    EXPECT_EQ(keys->entries[2].key, kKeyDelete);
    // Modifiers are bits of one mask, so the order SHIFT CTRL in the text makes no difference.
    EXPECT_EQ(keys->entries[2].modifiers, kModifierControl | kModifierShift);
    // A key can also be given by its code, here 0x6B; a code that names no known key, such as
    // 0xFF, is an error.
    EXPECT_EQ(keys->entries[3].key, kKeyAdd);
    EXPECT_EQ(keys->entries[4].key, kKeyNumpad0 + 7);
    EXPECT_EQ(keys->entries[4].modifiers, kModifierAlt);

    const DialogTemplate* dialog = module->FindDialog(226);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rect, (DialogRect{10, 20, 186, 62}));
    EXPECT_EQ(dialog->caption, "Jump to Location");
    EXPECT_EQ(dialog->fontFace, "Liberation Sans");
    EXPECT_EQ(dialog->fontPoints, 9);
    EXPECT_EQ(dialog->style, dialogstyle::kCenter);
    ASSERT_EQ(dialog->controls.size(), 6u);
    const ControlTemplate* edit = dialog->FindControl(1046);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    EXPECT_EQ(edit->rect, (DialogRect{30, 7, 60, 14}));
    // An exact comparison: the two flags written in the text, with no bit added by the parser for
    // an edit box.
    EXPECT_EQ(edit->style, style::kTabStop | style::kAutoHScroll);
    EXPECT_EQ(dialog->FindControl(1003)->style, style::kDropDownList | style::kSort);
    EXPECT_EQ(dialog->controls[0].text, "&X:");
    EXPECT_EQ(dialog->DefaultButton(), 1u);

    const ToolbarTemplate* toolbar = module->FindToolbar(128);
    ASSERT_NE(toolbar, nullptr);
    // A separator is kept as 0 among the command ids. BUTTON 0 would look just the same, and the
    // parser refuses it.
    EXPECT_EQ(toolbar->buttons, (std::vector<uint32_t>{57600, 0, 57601}));
    EXPECT_EQ(toolbar->buttonWidth, 16);

    const ImageResource* cursor = module->FindCursorByName("largecross");
    ASSERT_NE(cursor, nullptr);
    // Compares pointers: the lookups by name and by id must give the same object, not two equal
    // copies.
    EXPECT_EQ(cursor, module->FindCursor(301));
    EXPECT_EQ(cursor->hotSpotX, 15);
    EXPECT_EQ(cursor->path, "images/largecross.png");
    EXPECT_TRUE(cursor->resolvedPath.empty());  // parsed without a folder
    EXPECT_NE(module->FindIcon(140), nullptr);
    EXPECT_EQ(module->FindCursorByName("nil"), nullptr);
}

// With no button marked DEFAULT, the choice goes by id and not by place. Dialog 1 lists button 2
// before button 1 and still yields OK; dialog 2 has only button 2 and yields Cancel.
TEST(ResourceBlocksTest, DefaultButtonFallsBackToOkThenCancel) {
    std::string error;
    auto module = ParseResourceModule(
        "DIALOG 1 0 0 10 10\n PUSHBUTTON 2 0 0 5 5\n PUSHBUTTON 1 0 0 5 5\nEND\n"
        "DIALOG 2 0 0 10 10\n PUSHBUTTON 2 0 0 5 5\nEND\n",
        &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->FindDialog(1)->DefaultButton(), kIdOk);
    EXPECT_EQ(module->FindDialog(2)->DefaultButton(), kIdCancel);
}

TEST(ResourceBlocksTest, DamagedBlocksNameTheirLine) {
    const struct {
        const char* text;
        // Only the start of the message, so an entry may stop short, as "is not a number from 0
        // to" does before the upper limit.
        const char* error;
    } cases[] = {
        {"MENU\n", "line 1: MENU needs an id"},
        {"MENU 4294967296\nEND\n", "line 1: menu id '4294967296' is not a number from 0 to"},
        {"MENU 1 2\nEND\n", "line 1: unexpected text after the menu id"},
        {"MENU 1\nEND\nMENU 1\nEND\n", "line 3: menu id 1 given twice"},
        {"MENU 1\n ITEM 5\nEND\n", "line 2: ITEM needs a command id and a quoted text"},
        {"MENU 1\n ITEM x \"a\"\nEND\n", "line 2: command id 'x' is not a number"},
        {"MENU 1\n ITEM 5 \"a\" BOLD\nEND\n", "line 2: unknown menu item flag 'BOLD'"},
        {"MENU 1\n POPUP \"a\" CHECKED\n END\nEND\n", "line 2: unknown menu item flag 'CHECKED'"},
        {"MENU 1\n SEPARATOR 2\nEND\n", "line 2: unexpected text after SEPARATOR"},
        {"MENU 1\n BUTTON 2\nEND\n", "line 2: expected ITEM, POPUP, SEPARATOR or END in a menu"},
        {"MENU 1\n POPUP \"a\"\n  POPUP \"b\"\n  ITEM 1 \"x\"\nEND\n",
         "line 2: POPUP not closed by END"},
        {"MENU 7\n ITEM 1 \"x\"\n", "line 1: MENU not closed by END"},
        {"MENU 1\n ITEM 1 \"x\"y\nEND\n", "line 2: unexpected text after the closing quote"},
        {"MENU 1\n ITEM 1\"x\"\nEND\n", "line 2: expected a blank before the quote after '1'"},
        {"ACCELERATORS 1\n 5 Q CTRL CTRL\nEND\n", "line 2: modifier CTRL given twice"},
        {"ACCELERATORS 1\n 5 q\nEND\n", "line 2: unknown key 'q'"},
        {"ACCELERATORS 1\n 5 F25\nEND\n", "line 2: unknown key 'F25'"},
        {"ACCELERATORS 1\n 5 0xFF\nEND\n", "line 2: unknown key '0xFF'"},
        {"ACCELERATORS 1\n 5 A META\nEND\n", "line 2: unknown modifier 'META'"},
        {"ACCELERATORS 1\n 5\nEND\n", "line 2: a shortcut needs a command id and a key"},
        {"ACCELERATORS 1\n 5 A SHIFT\n 6 A SHIFT\nEND\n",
         "line 3: the key A with these modifiers is given twice"},
        {"DIALOG 1 0 0 10\nEND\n", "line 1: DIALOG needs an id, x, y, width and height"},
        {"DIALOG 1 0 0 -10 5\nEND\n", "line 1: width '-10' is not a number from 0 to 32767"},
        {"DIALOG 1 0 0 10 10\n EDIT 5 0 0 10\nEND\n",
         "line 2: EDIT needs an id, x, y, width and height"},
        {"DIALOG 1 0 0 10 10\n EDIT 5 0 0 10 99999\nEND\n", "line 2: height '99999'"},
        {"DIALOG 1 0 0 10 10\n EDIT 5 0 0 1 1\n STATIC 5 0 0 1 1\nEND\n",
         "line 3: control id 5 given twice in dialog 1"},
        {"DIALOG 1 0 0 10 10\n EDIT 5 0 0 1 1 SORT\nEND\n",
         "line 2: style SORT does not apply to EDIT"},
        {"DIALOG 1 0 0 10 10\n EDIT 5 0 0 1 1 FLASHY\nEND\n",
         "line 2: unknown control style 'FLASHY'"},
        {"DIALOG 1 0 0 10 10\n EDIT 5 0 0 1 1 \"a\" \"b\"\nEND\n",
         "line 2: unknown control style 'b'"},
        {"DIALOG 1 0 0 10 10\n COMBOBOX 5 0 0 1 1 DROPDOWN SIMPLE\nEND\n",
         "line 2: a combo box is DROPDOWN, DROPDOWNLIST or SIMPLE"},
        {"DIALOG 1 0 0 10 10\n SLIDER 5 0 0 1 1\nEND\n",
         "line 2: expected CAPTION, FONT, STYLE, a control or END in a dialog, found 'SLIDER'"},
        {"DIALOG 1 0 0 10 10\n FONT 0 \"a\"\nEND\n", "line 2: font size '0' is not a number"},
        {"DIALOG 1 0 0 10 10\n FONT 8\nEND\n", "line 2: FONT needs a size in points"},
        {"DIALOG 1 0 0 10 10\n CAPTION x\nEND\n", "line 2: CAPTION needs one quoted text"},
        {"DIALOG 1 0 0 10 10\n STYLE POPUP\nEND\n", "line 2: unknown dialog style 'POPUP'"},
        {"DIALOG 1 0 0 10 10\n", "line 1: DIALOG not closed by END"},
        {"TOOLBAR 1 16\nEND\n", "line 1: TOOLBAR needs an id, a button width and height"},
        {"TOOLBAR 1 0 15\nEND\n", "line 1: button width '0' is not a number from 1 to 256"},
        {"TOOLBAR 1 16 15 images/a.png\nEND\n", "line 1: expected a quoted image path"},
        {"TOOLBAR 1 16 15\n BUTTON 0\nEND\n", "line 2: a button needs a command id other than 0"},
        {"TOOLBAR 1 16 15\n ITEM 5\nEND\n", "line 2: expected BUTTON and a command id"},
        {"CURSOR 1 \"a.png\" 1\n", "line 1: CURSOR needs an id, a quoted image path"},
        {"CURSOR 1 \"a.png\" 1 256\n", "line 1: hot spot y '256' is not a number from 0 to 255"},
        {"CURSOR 1 \"/etc/a.png\" 1 1\n", "line 1: image path '/etc/a.png' must be relative"},
        {"CURSOR 1 \"a\\\\b.png\" 1 1\n", "line 1: image path 'a\\b.png' must be relative"},
        {"ICON 1 \"img/../../a.png\"\n", "line 1: image path 'img/../../a.png' leaves the module"},
        {"ICON 1 \"..\"\n", "line 1: image path '..' leaves the module"},
        {"ICON 1 \"a.png\" 5\n", "line 1: ICON needs an id and a quoted image path"},
        {"ICON 1 \"a.png\"\nICON 1 \"b.png\"\n", "line 2: icon id 1 given twice"},
        {"CURSOR 1 \"a.png\" 0 0 \"n\"\nCURSOR 2 \"a.png\" 0 0 \"n\"\n",
         "line 2: cursor name 'n' given twice"},
        {"CURSOR 1 \"a.png\" 0 0 n\n", "line 1: expected a quoted cursor name"},
        {"STRINGTABLE\n1 \"a\"\nEND\nEND\n", "line 4: expected a block"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier case cannot pass for this
        // one.
        std::string error;
        EXPECT_EQ(ParseResourceModule(c.text, &error), nullptr) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test; an empty message gives npos and fails.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\ngot: " << error;
    }
}

// Given a folder, the parser opens each image and checks its size against the block that uses it.
// The files are chosen around the limits: 300 pixels is too wide for an icon but not for a bitmap,
// 2049 is one more than a bitmap may have, and fake.png has the right name but not the content of
// a PNG.
TEST(ResourceBlocksTest, ImagesAreReadFromTheModulesFolder) {
    test::ScopedTempConfig tmp;
    tmp.WriteFile("res/images/cross.png", test::PngHead(32, 32));
    tmp.WriteFile("res/images/strip.png", test::PngHead(48, 15));
    tmp.WriteFile("res/images/huge.png", test::PngHead(300, 32));
    tmp.WriteFile("res/images/vast.png", test::PngHead(2049, 32));
    tmp.WriteFile("res/images/fake.png", "GIF89a not a png at all.....");
    const std::string folder = (tmp.Root() / "res").string();
    std::string error;
    // Both blocks sit right at what is allowed: x 31 is the last column of a 32 pixel wide cursor,
    // and the strip is 15 high, the same as its buttons.
    auto module = ParseResourceModule(
        "CURSOR 5 \"images/cross.png\" 31 0 \"cross\"\nTOOLBAR 9 16 15 \"images/strip.png\"\n"
        "BUTTON 1\nEND\n",
        &error, folder);
    ASSERT_NE(module, nullptr) << error;
    // Pictures may be larger than icons.
    auto pictures = ParseResourceModule("BITMAP 597 \"images/huge.png\"\n", &error, folder);
    ASSERT_NE(pictures, nullptr) << error;
    EXPECT_EQ(pictures->FindBitmap(597)->width, 300);
    // Bitmaps and icons are looked up separately, so a bitmap's id finds no icon.
    EXPECT_EQ(pictures->FindIcon(597), nullptr);
    const ImageResource* cursor = module->FindCursor(5);
    EXPECT_EQ(cursor->resolvedPath, folder + "/images/cross.png");
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->sourceLine, 1);
    EXPECT_EQ(module->FindToolbar(9)->resolvedImagePath, folder + "/images/strip.png");

    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"CURSOR 5 \"images/cross.png\" 32 0\n",
         "line 1: hot spot lies outside the 32 x 32 image 'images/cross.png'"},
        {"\nICON 5 \"images/none.png\"\n",
         "line 2: image 'images/none.png' is not a PNG file that can be read"},
        {"ICON 5 \"images/fake.png\"\n", "line 1: image 'images/fake.png' is not a PNG file"},
        {"ICON 5 \"images\"\n", "line 1: image 'images' is not a PNG file"},
        {"ICON 5 \"images/huge.png\"\n", "line 1: image 'images/huge.png' is larger than 256"},
        {"BITMAP 5 \"images/vast.png\"\n", "line 1: image 'images/vast.png' is larger than 2048"},
        {"BITMAP 5 \"images/huge.png\"\nBITMAP 5 \"images/huge.png\"\n",
         "line 2: bitmap id 5 given twice"},
        {"TOOLBAR 9 16 16 \"images/strip.png\"\nEND\n",
         "line 1: image 'images/strip.png' is not a PNG file as high as a button"},
    };
    // The error string is shared by all the cases here, but no two neighbouring cases expect the
    // same message, so a leftover one would not match.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseResourceModule(c.text, &error, folder), nullptr) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\ngot: " << error;
    }

    // A module file finds its images beside itself.
    tmp.WriteFile("res/M.res", "ICON 140 \"images/cross.png\"\n");
    tmp.WriteFile("res/Bad.res", "STRINGTABLE\nEND\nICON 140 \"images/gone.png\"\n");
    // No folder is passed: the image path is resolved against the folder that holds M.res.
    module = LoadResourceModuleFile(folder + "/M.res", &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->FindIcon(140)->height, 32);
    EXPECT_EQ(LoadResourceModuleFile(folder + "/Bad.res", &error), nullptr);
    // Compared whole, not just by its start: loading from a file puts the file's path and a colon
    // before the message that the parser gives.
    EXPECT_EQ(error, folder +
                         "/Bad.res: line 3: image 'images/gone.png' is not a PNG file that "
                         "can be read");
}

}  // namespace
