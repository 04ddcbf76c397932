// The application object.
#include "platform/framework/Application.h"

#include "platform/framework/Backend.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"

namespace plat {
namespace {
Application* current = nullptr;
}

Application::Application() : previous_(current) {
    current = this;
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

Document* Application::NewDocument() {
    return OpenDocumentFile(std::string());
}

bool Application::SaveAllModified() {
    for (const auto& t : templates_) {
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

bool Application::OnIdle(int32_t count) {
    if (count == 0 && mainFrame_ != nullptr && mainFrame_->Exists()) {
        mainFrame_->UpdateCommandUi();
    }
    return false;
}

int32_t Application::Run(Backend& backend) {
    MessageQueue& queue = TheMessageQueue();
    const int32_t idle = queue.AddIdleHandler([this](int32_t count) { return OnIdle(count); });
    const std::optional<int32_t> code = queue.Run(backend);
    queue.RemoveIdleHandler(idle);
    return ExitInstance(code.value_or(-1));
}

}  // namespace plat
