// The window system's clipboard through Qt: the records of a copy travel under the program's
// MIME type and an enhanced metafile as image/emf, what another program put there is read
// back, and an old-style metafile picture has no place on it.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <vector>

#include "cmn/select/Clipbrd.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/DragDrop.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

class QtClipboardTest : public qttest::QtTest {
protected:
    test::ScopedResourceStrings strings{{2172, "Zentor Board Objects"}};
};

TEST_F(QtClipboardTest, ACopyTravelsUnderItsMimeTypesAndReadsBack) {
    Clipboard clipboard;
    ASSERT_TRUE(clipboard.Init(Clipboard::kBoardFormatName));
    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kWrite));
    ASSERT_TRUE(clipboard.BeginRecord(7) && clipboard.PutInt32(1234) && clipboard.EndRecord());
    clipboard.AttachEnhMetafile({1, 2, 3});
    ASSERT_TRUE(clipboard.Close());
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasFormat("application/x-zentor-board-objects"));
    EXPECT_EQ(mime->data("application/x-zentor-board-objects").size(), Clipboard::kBlockSize);
    EXPECT_EQ(mime->data("image/emf"), QByteArray("\x01\x02\x03", 3));
    EXPECT_TRUE(clipboard.IsFormatAvailable());
    EXPECT_FALSE(Clipboard::IsFormatAvailable(plat::kClipboardMetafilePicture));

    ASSERT_TRUE(clipboard.Open(nullptr, FileObj::kRead));
    ASSERT_TRUE(clipboard.ReadRecord(7));
    int32_t value = 0;
    EXPECT_TRUE(clipboard.GetInt32(&value));
    EXPECT_EQ(value, 1234);
    ASSERT_TRUE(clipboard.Close());

    // Another program's text alone holds no design.
    QGuiApplication::clipboard()->setText("not a design");
    EXPECT_FALSE(clipboard.IsFormatAvailable());
    EXPECT_FALSE(clipboard.Open(nullptr, FileObj::kRead));
}

}  // namespace
