// One QApplication for the whole test process, made before the first test and taken down after
// the last; the offscreen platform unless the environment asks for another.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/graphics/Dc.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application_ = std::make_unique<QApplication>(qttest::Argc(), qttest::Argv());
    }
    // The font caches go after Qt's last use of them, so that the leak check sees only real
    // leaks.
    void TearDown() override {
        application_.reset();
        plat::ReleaseGraphicsCaches();
    }

private:
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
