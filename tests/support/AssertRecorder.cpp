// Assertion recording for tests.
#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

namespace test {
namespace {
// Sends assertion reports to the innermost living recorder, or turns them into a test failure when
// there is none. Each recorder saves the one before it and puts it back when it goes, so recorders
// must be destroyed in the reverse order of their creation.
AssertRecorder* activeRecorder = nullptr;

void FailOnUnexpected(const char* path, int32_t line) {
    ADD_FAILURE() << "unexpected assertion report from " << (path ? path : "(null)") << ":" << line;
}
}  // namespace

std::string SourceName(const char* path) {
    std::string name = path != nullptr ? path : "";
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    // A dot counts only behind the last slash: "gen/BitArray.cpp" becomes "gen/BitArray", while
    // "a.b/c" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        name.erase(dot);
    }
    return name;
}

AssertRecorder::AssertRecorder() : outer_(activeRecorder) {
    activeRecorder = this;
    SetAssertionCallback(&AssertRecorder::Record);
}

AssertRecorder::~AssertRecorder() {
    activeRecorder = outer_;
    // An inner recorder leaves Record installed, because the outer one still needs it.
    if (outer_ == nullptr) {
        SetAssertionCallback(&FailOnUnexpected);
    }
}

bool AssertRecorder::Raised(const std::string& source) const {
    for (const AssertionReport& report : reports_) {
        if (report.source == source) {
            return true;
        }
    }
    return false;
}

void AssertRecorder::Record(const char* path, int32_t line) {
    if (activeRecorder != nullptr) {
        activeRecorder->reports_.push_back({SourceName(path), line});
    }
}

void InstallUnexpectedAssertionHandler() {
    SetAssertionCallback(&FailOnUnexpected);
}

}  // namespace test
