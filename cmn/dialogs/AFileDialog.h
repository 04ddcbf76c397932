// The file open and save dialog of both viewers: titles and filters by text or resource id,
// the open dialog's room for many names, and a save dialog's name kept in step with the chosen
// file type. Paths are strings of any length, never fixed buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/FileDialog.h"

namespace plat {
class Window;
}

class AFileDialog {
public:
    static constexpr uint32_t kOpenTitle = 61440;
    static constexpr uint32_t kSaveTitle = 61441;
    // Framework flags the viewers pass.
    static constexpr uint32_t kHideReadOnly = 0x4;
    static constexpr uint32_t kOverwritePrompt = 0x2;
    static constexpr uint32_t kAllowMultiSelect = 0x200;
    static constexpr uint32_t kPathMustExist = 0x800;
    static constexpr uint32_t kFileMustExist = 0x1000;

    AFileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                uint32_t flags, const std::string& filter, const std::string& title,
                plat::Window* parent = nullptr, int32_t filterIndex = 1);
    AFileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                uint32_t flags, const std::string& filter, uint32_t titleId,
                plat::Window* parent = nullptr, int32_t filterIndex = 1);
    // Extension, filter and title as resource string ids (title 0: the default title).
    AFileDialog(bool open, uint32_t extensionId, const std::string& fileName, uint32_t flags,
                uint32_t filterId, uint32_t titleId, plat::Window* parent = nullptr,
                int32_t filterIndex = 1);

    void SetInitialFolder(const std::string& folder) { request_.initialFolder = folder; }
    void SetMultiSelect(bool on) { request_.multiSelect = on; }
    void SetFilterIndex(int32_t index) { request_.filterIndex = index; }
    const plat::FileDialogRequest& Request() const { return request_; }

    // 1 when the user chose (IDOK), 2 when cancelled. A playback of recorded events is held
    // while the dialog runs; a save dialog keeps the typed name's extension in step with the
    // chosen file type.
    int32_t DoModal();
    // The chosen paths in the order the dialog gave them.
    const std::vector<std::string>& GetPaths() const { return paths_; }
    std::string GetPathName() const { return paths_.empty() ? std::string() : paths_.front(); }

    // The extension of the filter entry at the index (".pcb" from "*.pcb"); empty without one.
    std::string CurrentFilterExtension() const;
    bool IsFilterExtension(const std::string& extension) const;
    // A save dialog's name after the filter changed or at the start.
    std::string MatchNameToFilter(const std::string& name, bool atStart) const;
    // The user chose the file type (1-based) with the name typed: the name the dialog shows.
    std::string OnTypeChange(const std::string& typed, int32_t filterIndex);

private:
    static std::string ExtensionOfPattern(const std::string& pattern);
    plat::FileDialogRequest request_;
    std::vector<std::string> paths_;
};
