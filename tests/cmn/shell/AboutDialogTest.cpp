// The about box: its texts from the environment and the module, the layout that fits the box
// to its picture, the translation lines, and the picture painted over the control.
#include "cmn/shell/AboutDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "cmn/shell/Environment.h"
#include "cmn/shell/SplashCtrl.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Paint.h"
#include "platform/graphics/RasterDc.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Every window paints on a raster of its own size.
class RasterSurfaces : public plat::WindowSurfaces {
public:
    // Installs itself for as long as the object lives and puts the earlier surfaces back at the
    // end, so a test must create it before the box opens and keep it until the box has closed.
    RasterSurfaces() : previous_(plat::SetWindowSurfaces(this)) {}
    ~RasterSurfaces() override { plat::SetWindowSurfaces(previous_); }
    plat::Dc* AcquireDc(const plat::Window& window) override {
        auto& dc = dcs_[window.Id()];
        // The raster is made at the first request, with the size the window has then, and kept
        // under the window's id. A window that is resized afterwards goes on painting on the
        // raster of its old size.
        if (dc == nullptr) {
            dc = plat::RasterDc::Create(window.GetRect().Width(), window.GetRect().Height());
        }
        return dc.get();
    }
    // There is nothing to free: the map owns the rasters, so the pixels can still be read once
    // painting is over.
    bool ReleaseDc(const plat::Window&, plat::Dc*) override { return true; }
    // A window that never asked for a device context has no raster, and the result is then null.
    // Callers must check it before reading pixels.
    plat::RasterDc* Of(const plat::Window& window) { return dcs_[window.Id()].get(); }

private:
    plat::WindowSurfaces* previous_;
    std::map<plat::WindowId, std::unique_ptr<plat::RasterDc>> dcs_;
};

class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The message queue is shared by the whole process, so it is emptied before and after each
        // test to keep messages of one test out of the next.
        plat::TheMessageQueue().Reset();
        ASSERT_TRUE(frame_.Create(nullptr, {0, 0, 800, 600}, true));
        app_.SetMainFrame(&frame_);
        environment_.SetProductName("Zentor Brasca");
        environment_.SetProductNote("Views boards.");
        // The global points at a member of the fixture, so TearDown must clear it before the
        // fixture is destroyed.
        TheEnvironment = &environment_;
    }
    void TearDown() override {
        TheEnvironment = nullptr;
        frame_.Destroy();
        plat::TheMessageQueue().Reset();
    }
    // Runs the box; the script sees it laid out.
    void Run(std::function<void(plat::Dialog&)> script) {
        // The script is held by reference, which works because the box opens and closes inside
        // RunModal below, while the parameter is still alive.
        dialogs_.On(AboutDialog::kTemplateId, [&script](plat::Dialog& box) {
            script(box);
            // The click comes from this wrapper and not from the script. An ASSERT that fails in a
            // script returns from the script alone, so the box is still closed and RunModal still
            // returns.
            box.Click(plat::kIdOk);
        });
        AboutDialog about;
        EXPECT_EQ(about.RunModal(), 1);
    }
    static plat::Rect RectOf(plat::Dialog& box, uint32_t id) {
        return box.GetControl(id)->GetRect();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::ScopedBuiltResourceModule module_{"Brasca"};
    plat::Application app_;
    plat::MainFrame frame_;
    Environment environment_;
    test::ScriptedDialogs dialogs_;
};

TEST_F(AboutDialogTest, TheBoxFitsItsPictureAndStacksTheTextsBelowIt) {
    Run([](plat::Dialog& box) {
        EXPECT_EQ(box.Text(), "Zentor Brasca");
        EXPECT_EQ(box.ItemText(1286), "Zentor Brasca");
        EXPECT_EQ(box.ItemText(1287), "Board Viewer, version 1.0");
        EXPECT_EQ(box.ItemText(1283), "Views boards.");
        auto* picture = box.GetControlAs<SplashCtrl>(AboutDialog::kPicture);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetBitmapId(), 597);
        // Margins of 4 dialog units: 6 pixels across, 7 down.
        EXPECT_EQ(picture->GetRect(), (plat::Rect{6, 6, 246, 86}));
        // The picture sets the width: its right edge at 246 plus the 6 pixel margin gives 252.
        EXPECT_EQ(box.ClientRect().Width(), 252);
        // Each text 7 pixels below the one before, across the box inside the margins, its
        // height kept.
        int32_t bottom = 86;
        // The ids are in stacking order from top to bottom, not in numeric order. `bottom` carries
        // the lower edge of one text to the next round and ends as that of 1283.
        for (uint32_t id : {1286u, 1287u, 1283u}) {
            const plat::Rect r = RectOf(box, id);
            EXPECT_EQ(r.top, bottom + 7) << id;
            EXPECT_EQ(r.left, 6) << id;
            EXPECT_EQ(r.right, 246) << id;
            EXPECT_GE(r.Height(), 14) << id;
            bottom = r.bottom;
        }
        // No translation in an English module: those controls stay as the template has them.
        EXPECT_FALSE(box.GetControl(1555)->IsVisible());
        EXPECT_FALSE(box.GetControl(1556)->IsVisible());
        EXPECT_EQ(RectOf(box, 1556), (plat::Rect{105, 150, 252, 164}));
        // `bottom` is still the edge of 1283 here, so 2019 follows it directly: the hidden
        // translation controls take up no space in the stack.
        EXPECT_EQ(RectOf(box, 2019).top, bottom + 7);
        const plat::Rect ok = RectOf(box, plat::kIdOk);
        // The button keeps its own width and is centred in the box, with the division rounding
        // down.
        EXPECT_EQ(ok.left, (252 - ok.Width()) / 2);
        EXPECT_EQ(ok.top, RectOf(box, 2019).bottom + 7);
        // The height is worked out last, from the lowest control, so it depends on each control
        // above having been placed already.
        EXPECT_EQ(box.ClientRect().Height(), ok.bottom + 7);
    });
}

TEST_F(AboutDialogTest, APictureWiderThanTheBoxWidensIt) {
    // The template is copied, changed and put back before the box is created, because the control
    // rectangles are taken from the template when it opens.
    plat::DialogTemplate wide = *module_.Module().FindDialog(AboutDialog::kTemplateId);
    for (plat::ControlTemplate& control : wide.controls) {
        if (control.id == AboutDialog::kPicture) {
            // Template sizes are in dialog units. At 6 pixels for 4 units, a width of 240 becomes
            // the 360 pixels expected below.
            control.rect.width = 240;
        }
    }
    module_.Module().SetDialog(AboutDialog::kTemplateId, wide);
    Run([](plat::Dialog& box) {
        EXPECT_EQ(RectOf(box, AboutDialog::kPicture).Width(), 360);
        // 360 pixels of picture and a margin of 6 on either side make 372. The texts then reach to
        // 372 - 6 = 366.
        EXPECT_EQ(box.ClientRect().Width(), 372);
        EXPECT_EQ(RectOf(box, 1283).left, 6);
        EXPECT_EQ(RectOf(box, 1283).right, 366);
    });
}

TEST_F(AboutDialogTest, ATranslatedModuleShowsItsTranslationLine) {
    // This text is what sets the test apart from the first one: with it in the module, 1555 and
    // 1556 become visible and join the stack.
    module_.Module().SetString(19068, "Ubersetzt von Anna");
    Run([](plat::Dialog& box) {
        EXPECT_TRUE(box.GetControl(1555)->IsVisible());
        EXPECT_TRUE(box.GetControl(1556)->IsVisible());
        EXPECT_EQ(box.ItemText(1556), "Ubersetzt von Anna");
        const plat::Rect label = RectOf(box, 1555);
        const plat::Rect text = RectOf(box, 1556);
        EXPECT_EQ(label.top, RectOf(box, 1283).bottom + 7);
        EXPECT_EQ(label.left, 12);
        EXPECT_EQ(text.top, label.top);
        // Label and text share one row. The text keeps the left edge of 105 it has in the
        // template, while its right edge moves from 252 in to the margin at 246.
        EXPECT_EQ(text.left, 105);
        EXPECT_EQ(text.right, 246);
        EXPECT_EQ(box.ItemText(1557), "");
        // With the translation row shown, 2019 hangs below that row instead of below 1283.
        EXPECT_EQ(RectOf(box, 2019).top, text.bottom + 7);
    });
}

TEST_F(AboutDialogTest, ThePictureIsPaintedStretchedOverTheControl) {
    // Must be in place before the box opens, since a window asks for its device context when it
    // paints.
    RasterSurfaces surfaces;
    Run([&surfaces](plat::Dialog& box) {
        auto* picture = box.GetControlAs<SplashCtrl>(AboutDialog::kPicture);
        ASSERT_NE(picture, nullptr);
        plat::InvalidateRect(*picture, nullptr, true);
        // Painting happens inside this call instead of waiting for the message loop, so the raster
        // is filled when it is read below.
        plat::UpdateWindow(*picture);
        plat::RasterDc* painted = surfaces.Of(*picture);
        ASSERT_NE(painted, nullptr);
        auto source = plat::RasterDc::FromPng(
            (test::BuiltResourceFolder() / "images/brasca-about.png").string());
        ASSERT_NE(source, nullptr);
        for (const plat::Point p :
             {plat::Point{0, 0}, plat::Point{20, 20}, plat::Point{100, 19}, plat::Point{239, 79}}) {
            // The control is 240 by 80 pixels, so the points 0,0 and 239,79 are its first and last
            // pixel. A picture that is shifted or does not reach the far corner can be noticed
            // there.
            EXPECT_EQ(painted->GetPixel(p.x, p.y), source->GetPixel(p.x, p.y)) << p.x << "," << p.y;
        }
    });
}

}  // namespace
