// Block files of schematic objects for tests: the signature "BI", a header of file type 400,
// then the parts of the object stream, each behind its section marker (200 styles, 300
// components, 1100 nets, 1200 bus nets, the origin and extent, 800 objects), written through
// the design's own writers, in the compressed layout of 32767-byte blocks. The program reads
// block files but never writes them; tests and the fuzz seeds do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "cmn/database/DrawObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/text/TxtStyle.h"

namespace test {

struct SchBlockFileOptions {
    int16_t formatVersion = 5;
    // Without it the file ends after the extent.
    bool withObjects = true;
};

inline bool WriteSchSectionMarker(FileObj& s, int16_t code) {
    return s.BeginRecord(FileObj::kSectionMarker) && s.PutInt16(code) && s.EndRecord();
}

// The objects with the styles 1 and from 5 on of the design, the components, nets and bus
// nets they use.
inline bool WriteSchBlockFile(const std::string& path, SchDesign& design,
                              const std::vector<DrawObj*>& objects, const AppPoint& origin,
                              const AppRect& extent, const SchBlockFileOptions& options = {}) {
    FileHeader header;
    header.SetFields(400, "Selvane", "13.0", options.formatVersion, "12/20/26");
    header.SetGuid("{00000000-0000-0000-0000-000000000000}");
    auto parts = [&](FileObj& s) {
        bool ok = WriteSchSectionMarker(s, 200);
        StyleMgr& styles = design.GetTextStyles();
        for (int32_t i = 0; ok && i < styles.GetCount(); ++i) {
            SetObj* style = styles.GetByIndex(static_cast<uint16_t>(i));
            ok = style == nullptr || (i != 1 && i < 5) || style->Write(&s);
        }
        ok = ok && s.WriteEndRecord() && WriteSchSectionMarker(s, 300) &&
             design.WriteUsedComponents(&s, &objects) && WriteSchSectionMarker(s, 1100) &&
             design.WriteUsedNets(&s, objects) && WriteSchSectionMarker(s, 1200) &&
             design.WriteUsedBusNets(&s, objects) && origin.Write(&s) && extent.Write(&s);
        if (!ok || !options.withObjects) {
            return ok;
        }
        ok = WriteSchSectionMarker(s, 800);
        for (DrawObj* obj : objects) {
            ok = ok && obj->Write(&s);
        }
        return ok && s.WriteEndRecord();
    };
    DesignFile file;
    if (!file.SetBuffers(32767, 32767, true) || !file.Open(path.c_str(), FileObj::kWrite) ||
        !file.PutBlockSignature('B', 'I', 2, 4)) {
        return false;
    }
    const bool ok = header.Write(&file) && parts(file);
    return file.Close() && ok;
}

}  // namespace test
