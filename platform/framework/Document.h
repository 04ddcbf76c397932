// A document: the data behind the views, opened and closed through its template.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/CommandTarget.h"

namespace plat {

// The framework's close command of the active document.
inline constexpr uint32_t kCommandFileClose = 57602;

class DocTemplate;
class View;
class ChildFrame;

class Document : public CommandTarget {
public:
    // Takes the close command: the document closes when SaveModified lets it.
    Document();
    ~Document() override;

    DocTemplate* GetTemplate() const { return template_; }
    const std::string& GetPathName() const { return pathName_; }
    void SetPathName(std::string path);
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    virtual bool IsModified() { return modified_; }
    virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    const std::vector<View*>& Views() const { return views_; }
    void AddView(View* view);
    void RemoveView(View* view);
    void UpdateAllViews(View* sender, int64_t hint = 0);

    // An empty document; the base clears the contents and the modified flag.
    virtual bool OnNewDocument();
    // The base clears the contents and the modified flag; derived documents read the file.
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    // Closes every frame that shows the document, then the document goes (after the message
    // being handled has returned).
    virtual void OnCloseDocument();
    // Whether the document may close; the base does not ask and answers true.
    virtual bool SaveModified() { return true; }
    virtual void DeleteContents() {}
    // The view list changed; the base closes the document when its last view went.
    virtual void OnChangedViewList();

    // The document, then its template.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

    bool IsClosing() const { return closing_; }

private:
    friend class DocTemplate;
    DocTemplate* template_ = nullptr;
    std::string pathName_;
    std::string title_;
    bool modified_ = false;
    bool closing_ = false;
    std::vector<View*> views_;
};

}  // namespace plat
