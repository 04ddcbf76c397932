// An application with one main frame and one document template whose classes record what the
// framework does to them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Application.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/View.h"

namespace fwtest {

using namespace plat;

// Test classes expose the protected maps.
template <class Base>
class Mapped : public Base {
public:
    using Base::Base;
    using Base::MapCommand;
    using Base::MapCommandRange;
    using Base::MapUpdate;
    using Base::MapUpdateRange;
};

class TestApp : public Mapped<Application> {};
class TestMainFrame : public Mapped<MainFrame> {
public:
    using MainFrame::MapMessage;
};
class TestChildFrame : public Mapped<ChildFrame> {};

class TestDocument : public Mapped<Document> {
public:
    bool failOpen = false;
    bool refuseClose = false;
    // Borrowed from whoever creates the document; null turns recording off.
    std::vector<std::string>* log = nullptr;
    bool OnOpenDocument(const std::string& path) override {
        // Logged before the result is decided, so a failed open leaves an entry too.
        if (log)
            log->push_back("open " + path);
        // With failOpen set, the base class is not called at all.
        return !failOpen && Document::OnOpenDocument(path);
    }
    // Returning false vetoes the close, as if the user had cancelled the question about saving.
    bool SaveModified() override { return !refuseClose; }
    ~TestDocument() override {
        // Uses the title, not the path: a document opened as /designs/board.pcb is logged as
        // deleted board.pcb.
        if (log)
            log->push_back("deleted " + GetTitle());
    }
};

class TestView : public Mapped<View> {
public:
    int32_t initialUpdates = 0;
    std::vector<bool> activations;
    void OnInitialUpdate() override { ++initialUpdates; }
    void OnActivateView(bool active) override { activations.push_back(active); }
};

class TestTemplate : public Mapped<DocTemplate> {
public:
    using Mapped<DocTemplate>::Mapped;
};

class FrameworkTest : public testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so messages from an earlier test are dropped
        // before any window exists.
        TheMessageQueue().Reset();
        SetScreenSize(1280, 1024);
        main = std::make_unique<TestMainFrame>();
        ASSERT_TRUE(main->Create(nullptr, {0, 0, 800, 600}, true));
        // The application gets a plain pointer; the fixture keeps ownership of the frame.
        app.SetMainFrame(main.get());
        // The cast relies on AddDocTemplate returning the very template passed in, which the
        // application then owns.
        tmpl = static_cast<TestTemplate*>(app.AddDocTemplate(std::make_unique<TestTemplate>(
            141,
            [this] {
                auto d = std::make_unique<TestDocument>();
                d->log = &log;
                // Read each time a document is made, so a test can change the flag between two
                // opens.
                d->failOpen = failNextOpen;
                return d;
            },
            [] { return std::make_unique<TestChildFrame>(); },
            [] { return std::make_unique<TestView>(); })));
    }
    void TearDown() override {
        // The frame goes while the application still exists, and the queue is emptied afterwards
        // so nothing posted on the way reaches the next test.
        main.reset();
        TheMessageQueue().Reset();
    }

    // Gives null when the open fails; an empty path makes an untitled document. The cast holds as
    // long as the templates make TestDocument or classes derived from it.
    TestDocument* Open(const std::string& path) {
        return static_cast<TestDocument*>(app.OpenDocumentFile(path));
    }
    // Needs a document with at least one view, as does FrameOf; with several views both use the
    // first.
    static TestView* ViewOf(Document* d) { return static_cast<TestView*>(d->Views().front()); }
    static TestChildFrame* FrameOf(Document* d) {
        return static_cast<TestChildFrame*>(d->Views().front()->GetFrame());
    }

    HeadlessBackend backend;
    TestApp app;
    std::unique_ptr<TestMainFrame> main;
    TestTemplate* tmpl = nullptr;
    std::vector<std::string> log;
    bool failNextOpen = false;
};

}  // namespace fwtest
