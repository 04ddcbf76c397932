// The application object.
#include "platform/framework/Application.h"

#include "platform/framework/Backend.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/RecentFileList.h"
#include "platform/system/ProfileFile.h"

#include <algorithm>
#include <cstdlib>

namespace plat {
namespace {
// Ties a program's document templates, main frame, profile settings and recent files to one object
// that also runs the message loop. Creating an object makes it the current one, and destroying it
// puts the former one back. Opens go through the virtual OpenDocumentFile, also for new documents
// and recent files, so a replacement sees them all. Run hooks OnIdle into the queue for as long as
// the loop lasts and hands the loop's code to ExitInstance.
Application* current = nullptr;
}

// The former current object is stored by the initialiser, before the body replaces it, which is
// what lets the destructor restore it.
Application::Application() : previous_(current) {
    current = this;
    MapCommand(kCommandAppExit, [this] {
        if (mainFrame_ != nullptr && mainFrame_->Exists()) {
            // The close is posted, not sent, so the frame handles it from the queue and not inside
            // this command handler.
            mainFrame_->Post(kMsgClose);
        }
    });
}

Application::~Application() {
    if (current == this) {
        current = previous_;
    }
}

Application* TheApplication() {
    return current;
}

DocTemplate* Application::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    if (docTemplate == nullptr) {
        return nullptr;
    }
    templates_.push_back(std::move(docTemplate));
    // The argument is empty after the move, so the pointer comes from the list. It stays valid as
    // the list grows, because only the owning pointers move and not the templates.
    return templates_.back().get();
}

size_t Application::CountDocuments() const {
    size_t count = 0;
    for (const auto& t : templates_) {
        count += t->DocumentCount();
    }
    return count;
}

Document* Application::OpenDocumentFile(const std::string& path) {
    return templates_.empty() ? nullptr : templates_.front()->OpenDocumentFile(path);
}

void Application::LoadRecentFileList(size_t count) {
    // Read before the list is replaced: a second load swaps the list but must not map the commands
    // again. The handlers look at recentFiles_ when they run, so they work on the new list.
    const bool first = recentFiles_ == nullptr;
    recentFiles_ = std::make_unique<RecentFileList>(count);
    recentFiles_->Read(*this);
    if (!first) {
        return;
    }
    // The range covers kMaxRecentFiles ids whatever count is now, since a later load with a larger
    // count maps nothing more.
    const uint32_t last = kCommandRecentFile + static_cast<uint32_t>(kMaxRecentFiles) - 1;
    MapCommandRange(kCommandRecentFile, last, [this](uint32_t id) {
        OpenRecentFile(id - kCommandRecentFile);
        // The command counts as handled even when the file did not open.
        return true;
    });
    MapUpdateRange(kCommandRecentFile, last, [this](CommandUi& ui) {
        // The ids in the range start at kCommandRecentFile, so the unsigned difference is the
        // entry's index. With 3 entries, offsets 0 to 2 are enabled and 3 onwards are disabled.
        ui.Enable(recentFiles_ != nullptr &&
                  ui.CommandId() - kCommandRecentFile < recentFiles_->Count());
    });
}

void Application::SaveRecentFileList() {
    if (recentFiles_ != nullptr) {
        recentFiles_->Write(*this);
    }
}

void Application::AddToRecentFileList(const std::string& path) {
    if (recentFiles_ != nullptr) {
        recentFiles_->Add(path);
    }
}

bool Application::OpenRecentFile(size_t index) {
    if (recentFiles_ == nullptr || index >= recentFiles_->Count()) {
        return false;
    }
    // The entry may move or go while the file opens.
    const std::string path = recentFiles_->Path(index);
    if (OpenDocumentFile(path) != nullptr) {
        return true;
    }
    const std::vector<std::string>& paths = recentFiles_->Paths();
    // The file is looked up again by path, as index may name another entry by now. If the open
    // already took it off the list, nothing more is removed.
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found != paths.end()) {
        recentFiles_->Remove(static_cast<size_t>(found - paths.begin()));
    }
    return false;
}

Document* Application::NewDocument() {
    // A replacement of OpenDocumentFile that checks files must also cope with this call, which has
    // no path.
    return OpenDocumentFile(std::string());
}

bool Application::SaveAllModified() {
    for (const auto& t : templates_) {
        // The first template that answers false ends the run, and the templates after it are not
        // asked. With no templates the answer is true.
        if (!t->SaveAllModified()) {
            return false;
        }
    }
    return true;
}

void Application::CloseAllDocuments() {
    for (const auto& t : templates_) {
        t->CloseAllDocuments();
    }
}

std::string Application::GetProfileString(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const {
    if (!profilePath_.empty()) {
        // A key that is present with nothing after it still has a value, so the default is used
        // only for a missing one.
        if (std::optional<std::string> value = ProfileReadString(profilePath_, section, key)) {
            return *value;
        }
    }
    return std::string(defaultValue);
}

int32_t Application::GetProfileInt(std::string_view section, std::string_view key,
                                   int32_t defaultValue) const {
    if (profilePath_.empty()) {
        return defaultValue;
    }
    const std::optional<std::string> value = ProfileReadString(profilePath_, section, key);
    if (!value) {
        return defaultValue;
    }
    // As the profile functions read numbers: a negative or unreadable value is 0.
    const long long number = std::strtoll(value->c_str(), nullptr, 10);
    // The range is checked before narrowing, so a number too large for 32 bits gives 0 too:
    // "12abc" reads as 12, "-5" as 0 and "3000000000" as 0.
    return number < 0 || number > INT32_MAX ? 0 : static_cast<int32_t>(number);
}

bool Application::WriteProfileString(std::string_view section, std::string_view key,
                                     std::optional<std::string_view> value) {
    return !profilePath_.empty() && ProfileWriteString(profilePath_, section, key, value);
}

bool Application::WriteProfileInt(std::string_view section, std::string_view key, int32_t value) {
    // A negative number is stored with its sign, but GetProfileInt reads it back as 0.
    return WriteProfileString(section, key, std::to_string(value));
}

bool Application::OnIdle(int32_t count) {
    // Nobody sees the command bars of a program without a display: they are not worked out.
    if (count == 0 && windowsSeen_ && mainFrame_ != nullptr && mainFrame_->Exists()) {
        mainFrame_->UpdateCommandUiIfChanged();
    }
    return false;
}

int32_t Application::Run(Backend& backend) {
    // Set before the loop starts, as OnIdle relies on it from its first call.
    windowsSeen_ = backend.WindowsAreSeen();
    MessageQueue& queue = TheMessageQueue();
    const int32_t idle = queue.AddIdleHandler([this](int32_t count) { return OnIdle(count); });
    const std::optional<int32_t> code = queue.Run(backend);
    // The handler captures this object, so it must not stay in the queue after Run returns.
    queue.RemoveIdleHandler(idle);
    return ExitInstance(code.value_or(-1));
}

}  // namespace plat
