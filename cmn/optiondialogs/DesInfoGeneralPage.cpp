// The general page of the design information sheet.
#include "cmn/optiondialogs/DesInfoGeneralPage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/optiondialogs/DesignInfoSheet.h"

namespace {

std::string TimeText(time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        return {};
    }
    char text[128];
    // The locale's long date and time.
    const size_t length = std::strftime(text, sizeof text, "%c", &local);
    return std::string(text, length);
}

}  // namespace

DesInfoGeneralPage::DesInfoGeneralPage(DesignInfoSheet* sheet)
    : MorvelPropertyPage(sheet), owner_(sheet) {}

bool DesInfoGeneralPage::OnInitPage() {
    Design* design = owner_ != nullptr ? owner_->GetDesign() : nullptr;
    if (design == nullptr) {
        return true;
    }
    const std::string path = design->GetPathString();
    SetItemText(kIdentifier, "");
    struct stat status {};
    // A file gone since it was opened shows as one never saved.
    if (path.empty() || ::stat(path.c_str(), &status) != 0) {
        SetItemText(kName, design->GetTitle().c_str());
        return true;
    }
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    SetItemText(kName, name.c_str());
    SetItemText(kFolder, folder.c_str());
    SetItemText(kSize, std::to_string(static_cast<long long>(status.st_size)).c_str());
    // The file system keeps no creation time: the last change of the file's status stands in.
    SetItemText(kCreated, TimeText(status.st_ctime).c_str());
    SetItemText(kModified, TimeText(status.st_mtime).c_str());
    SetItemText(kAccessed, TimeText(status.st_atime).c_str());
    CheckButton(kReadOnly, ::access(path.c_str(), W_OK) != 0);
    CheckButton(kArchive, false);
    CheckButton(kHidden, !name.empty() && name[0] == '.');
    CheckButton(kSystem, false);
    return true;
}
