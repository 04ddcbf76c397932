// The picture's properties operation: the merged copy of the selected pictures, or the
// environment's prototype picture, shown in the picture properties dialog.
#include <memory>
#include <vector>

#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MetaFileDlg.h"
#include "cmn/drawobjects/PropertiesOperation.h"
#include "gen/Assert.h"

// Carries a scale from one picture to others in two steps: building the prototype that the dialog
// edits, then taking that prototype's scale into a picture. A scale of 0 stands for pictures that
// differ, and applying it changes nothing, so pictures at 1.0 and 2.0 keep their own scales unless
// the dialog gives a new one.
bool DrawMetaFile::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDrawMetaFile) {
        ZASSERT_FAILED();
        return false;
    }
    const double wanted = static_cast<const DrawMetaFile*>(prototype)->scale;
    if (wanted != 0.0 && wanted != scale) {
        return SetScale(wanted);
    }
    return true;
}

DrawObj* DrawMetaFile::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    if (!several) {
        ZASSERT(flag != 0);
        DrawMetaFile* prototype = FilterObjectOfKind<DrawMetaFile>(
            ObjKind::kDrawMetaFile, [] { return new DrawMetaFile(); });
        if (prototype == nullptr) {
            return nullptr;
        }
        MetaFileDlg dialog(*prototype, false);
        dialog.RunModal();
        return prototype;
    }
    ZASSERT(flag == 0);
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Any other kind in the selection leaves nothing to edit.
    const std::vector<DrawMetaFile*> pictures =
        SelectionOfKind<DrawMetaFile>(*selection, ObjKind::kDrawMetaFile);
    if (pictures.empty()) {
        return nullptr;
    }
    // The clone is owned here until the release at the end, so a cancelled dialog frees it and the
    // selected pictures stay as they were.
    std::unique_ptr<DrawMetaFile> copy(static_cast<DrawMetaFile*>(pictures.front()->Clone()));
    if (copy == nullptr) {
        return nullptr;
    }
    for (const DrawMetaFile* picture : pictures) {
        // Once the copy holds 0 the comparison stops, so a later match cannot undo it: scales 1.0,
        // 2.0 and 1.0 give 0 at the second picture and keep it.
        if (copy->scale != 0.0 && copy->scale != picture->scale) {
            copy->scale = 0.0;
        }
    }
    MetaFileDlg dialog(*copy, true);
    if (dialog.RunModal() != plat::kIdOk) {
        return nullptr;
    }
    copy->scale = dialog.GetScale();
    return copy.release();
}
