// The application object: its document templates, its main frame, idle work and the run loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/CommandTarget.h"

namespace plat {

class Backend;
class DocTemplate;
class Document;
class MainFrame;

class Application : public CommandTarget {
public:
    Application();
    ~Application() override;

    // The main frame (not owned); null before it exists and after it has gone.
    MainFrame* GetMainFrame() const { return mainFrame_; }
    void SetMainFrame(MainFrame* frame) { mainFrame_ = frame; }

    DocTemplate* AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& DocTemplates() const { return templates_; }
    size_t CountDocuments() const;
    // Through the first template.
    Document* OpenDocumentFile(const std::string& path);
    Document* NewDocument();
    bool SaveAllModified();
    void CloseAllDocuments();

    // Idle work, called with a count from 0 while the queue is empty; true asks for more. The
    // base updates the main frame's menus and bars at count 0.
    virtual bool OnIdle(int32_t count);
    // The program's exit code once the loop has ended.
    virtual int32_t ExitInstance(int32_t loopExitCode) { return loopExitCode; }
    // Runs the message loop with the idle work until quit; -1 when the backend ran dry.
    int32_t Run(Backend& backend);

private:
    Application* previous_ = nullptr;
    MainFrame* mainFrame_ = nullptr;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
};

// The application object made last, while it exists.
Application* TheApplication();

}  // namespace plat
