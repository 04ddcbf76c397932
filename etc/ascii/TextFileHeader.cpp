// The file header and the library end of a text design file.
#include "etc/ascii/TextFileHeader.h"

#include <memory>

#include "cmn/database/Design.h"
#include "cmn/files/FileHdr.h"
#include "cmn/shell/ContextMgr.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"

void SetTextFormatVersion(int32_t major, int32_t minor) {
    float fraction = static_cast<float>(minor);
    while (fraction >= 1.0f) {
        fraction *= 0.1f;
    }
    TheTextImport().formatVersion = static_cast<float>(major) + fraction;
}

void SetTextProgram(std::string* name, std::string* version) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedVersion(version);
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    FileHeader header;
    header.SetFields(0, ownedName->c_str(), ownedVersion->c_str(), 0, "");
    header.SetGuid(design->GetGuidString().c_str());
    design->SetFileHeader(header);
}

void EndTextFileHeader(int32_t fileUnit, std::string* guid) {
    const std::unique_ptr<std::string> owned(guid);
    TheTextImport().fileUnit = fileUnit;
    if (owned == nullptr) {
        return;
    }
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    CurrentDesign->SetGuidFromString(*owned);
}

void EndTextLibrary() {
    TheTextImport().librarySection = false;
}
