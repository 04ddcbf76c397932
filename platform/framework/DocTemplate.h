// A document template ties a document class, a child frame class and a view class to one
// resource id, and owns the documents it made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/CommandTarget.h"

namespace plat {

class Document;
class ChildFrame;
class View;

class DocTemplate : public CommandTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<Document>()>;
    using FrameFactory = std::function<std::unique_ptr<ChildFrame>()>;
    using ViewFactory = std::function<std::unique_ptr<View>()>;

    DocTemplate(uint32_t resourceId, DocumentFactory document, FrameFactory frame,
                ViewFactory view);
    ~DocTemplate() override;

    uint32_t ResourceId() const { return resourceId_; }

    // A new document in a new child frame with one view: untitled when the path is empty,
    // else opened from the path. Null when any step fails; what was made is taken down.
    virtual Document* OpenDocumentFile(const std::string& path, bool makeVisible = true);

    // One more child frame with a view on a document of this template, updated and made
    // active; null when it cannot be made.
    ChildFrame* OpenNewFrame(Document* document);

    const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }
    size_t DocumentCount() const { return documents_.size(); }
    // Asks every document (SaveModified); false when one refuses.
    bool SaveAllModified();
    void CloseAllDocuments();

    // Title of untitled documents.
    void SetUntitledTitle(std::string title) { untitledTitle_ = std::move(title); }

private:
    friend class Document;
    void RemoveDocument(Document* document);
    ChildFrame* CreateFrame(Document* document);

    uint32_t resourceId_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::string untitledTitle_ = "Untitled";
};

}  // namespace plat
