// The application object: its document templates, its main frame, idle work and the run loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/CommandTarget.h"

namespace plat {

class Backend;
class DocTemplate;
class Document;
class MainFrame;
class RecentFileList;

// The framework's command that ends the program: the main frame is asked to close.
inline constexpr uint32_t kCommandAppExit = 57665;

class Application : public CommandTarget {
public:
    // Takes the exit command.
    Application();
    ~Application() override;

    // The main frame (not owned); null before it exists and after it has gone.
    MainFrame* GetMainFrame() const { return mainFrame_; }
    void SetMainFrame(MainFrame* frame) { mainFrame_ = frame; }

    DocTemplate* AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& DocTemplates() const { return templates_; }
    size_t CountDocuments() const;
    // Through the first template. Programs that check a file before it opens replace it; every
    // open by the user (a recent file, a dropped one) comes here.
    virtual Document* OpenDocumentFile(const std::string& path);
    Document* NewDocument();
    bool SaveAllModified();
    void CloseAllDocuments();

    // The profile the application's own settings go to: an INI file by path (none until set).
    void SetProfilePath(std::string path) { profilePath_ = std::move(path); }
    const std::string& GetProfilePath() const { return profilePath_; }
    // The value, or the default when there is no profile or the key is missing.
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const;
    // The leading decimal number of the value (0 when there is none or it is negative), or
    // the default when the key is missing.
    int32_t GetProfileInt(std::string_view section, std::string_view key,
                          int32_t defaultValue) const;
    // A missing value removes the key. False when there is no profile or it cannot be written.
    bool WriteProfileString(std::string_view section, std::string_view key,
                            std::optional<std::string_view> value);
    bool WriteProfileInt(std::string_view section, std::string_view key, int32_t value);

    // The recent-file list of count entries, read from the profile, with its commands: an
    // entry's command opens its file, and a file that does not open leaves the list. The list
    // goes back to the profile with SaveRecentFileList (at exit).
    void LoadRecentFileList(size_t count);
    RecentFileList* GetRecentFileList() const { return recentFiles_.get(); }
    void SaveRecentFileList();
    // A file that opened goes first in the list (when there is one).
    virtual void AddToRecentFileList(const std::string& path);
    // False when the entry does not exist or its file did not open.
    bool OpenRecentFile(size_t index);

    // Idle work, called with a count from 0 while the queue is empty; true asks for more. The
    // base updates the main frame's menus and bars at count 0 when something they show may
    // have changed, unless the backend of Run shows no windows.
    virtual bool OnIdle(int32_t count);
    // The program's exit code once the loop has ended.
    virtual int32_t ExitInstance(int32_t loopExitCode) { return loopExitCode; }
    // Runs the message loop with the idle work until quit; -1 when the backend ran dry.
    int32_t Run(Backend& backend);

private:
    Application* previous_ = nullptr;
    MainFrame* mainFrame_ = nullptr;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    std::string profilePath_;
    std::unique_ptr<RecentFileList> recentFiles_;
    bool windowsSeen_ = true;
};

// The application object made last, while it exists.
Application* TheApplication();

}  // namespace plat
