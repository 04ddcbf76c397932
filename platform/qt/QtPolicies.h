// Who answers the framework's modal questions with a display: modal dialogs run a nested loop
// until they end, message boxes, popup menus and file dialogs are Qt's own. Installed while the backend
// lives; the policies installed before come back after it.
#pragma once

#include "platform/framework/Dialog.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PopupMenu.h"

namespace plat {

class QtBackend;

class QtPolicies : public DialogPolicy,
                   public MessageBoxPolicy,
                   public PopupMenuPolicy,
                   public FileDialogPolicy {
public:
    explicit QtPolicies(QtBackend& backend);
    ~QtPolicies() override;
    QtPolicies(const QtPolicies&) = delete;
    QtPolicies& operator=(const QtPolicies&) = delete;

    // The dialog's window is up: the loop runs until the dialog ends or goes.
    void RunModal(Dialog& dialog) override;
    MessageAnswer Answer(const MessageBoxRequest& request) override;
    uint32_t Choose(const Menu& menu, Point screen, const Window& owner) override;
    // Qt's file dialog with the request's filters; file names in the file system's bytes.
    std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) override;

private:
    QtBackend& backend_;
    DialogPolicy* previousDialogs_;
    MessageBoxPolicy* previousBoxes_;
    PopupMenuPolicy* previousPopups_;
    FileDialogPolicy* previousFiles_;
};

}  // namespace plat
