// A small binary schematic writer for reader tests: the current design's sheets, text styles,
// components, nets, bus nets and filed objects, section by section in the order the reader
// takes them, each through its owner's own record writer. Options change the header, leave
// sections out, put records into them and add the optional sections after the grids.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"
#include "tests/support/DesignFileWriter.h"

namespace schtest {

// Codes of the pieces after the grids; the point sizes have no section marker.
constexpr int16_t kNetClasses = 1300;
constexpr int16_t kClassToClass = 1400;
constexpr int16_t kReports = 1500;
// Serves only as the key of a case in WriteTail and is never put into the file, so it can't
// collide with a real section code.
constexpr int16_t kPointSizes = -1;
constexpr int16_t kVariants = 1600;

// With the defaults, WriteSchematic writes sections 100 to 1000 without 450, and no tail. The
// options are held by reference while the file is written, and the callbacks run at that time.
struct FileOptions {
    std::string version = "13.0";
    int16_t fileType = 400;
    int16_t formatVersion = 5;
    // The sections written stop after this one (0: all through the grids).
    int16_t lastSection = 0;
    // Sections 600 and 650 in the wrong order.
    bool busNetsBeforeNets = false;
    // Section 450 with the design's attribute list.
    bool attributes = false;
    // Written after the objects the design holds, inside section 800.
    std::function<bool(FileObj&)> moreObjects;
    // The pieces after the grids, in the order given.
    std::vector<int16_t> tail;
    // Section 500's records; without one, the design's flags in the long form.
    std::function<bool(FileObj&)> printSettings;
    // Used only when the tail holds kPointSizes; the six values go out in array order.
    int32_t pointSizes[6] = {};
};

// The marker is a record of its own that holds just the code. Each step runs only if the one
// before it succeeded, so a failed BeginRecord puts nothing more.
inline bool Marker(FileObj& s, int16_t code) {
    return s.BeginRecord(FileObj::kSectionMarker) && s.PutInt16(code) && s.EndRecord();
}

// Styles go out in index order, and an index without a style leaves no record behind. The end
// record closes the list even when no style was written.
inline bool WriteStyles(SchDesign& d, FileObj& s) {
    StyleMgr& styles = d.GetTextStyles();
    for (int32_t i = 0; i < styles.GetCount(); ++i) {
        SetObj* style = styles.GetByIndex(static_cast<uint16_t>(i));
        if (style != nullptr && !style->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

inline bool WriteComponents(SchNetMgr& nets, FileObj& s) {
    // The walk passes no position to NextComponent, so its place is kept outside this function.
    // Gathering the components first finishes the walk before the first Write runs.
    std::vector<CmpInst*> components;
    for (CmpInst* c = nets.FirstComponent(nullptr); c != nullptr; c = nets.NextComponent(nullptr)) {
        components.push_back(c);
    }
    for (CmpInst* c : components) {
        if (!c->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

inline bool WriteNets(SchNetMgr& nets, FileObj& s) {
    // Starts at 1, so the net at index 0 is never written: with a count of 4, indexes 1, 2 and 3
    // are tried.
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        SetObj* net = nets.GetByIndex(static_cast<uint16_t>(i));
        if (net != nullptr && !net->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

inline bool WriteBusNets(SchNetMgr& nets, FileObj& s) {
    // Runs over the ids up to the table's size, since ids may have gaps; an id without a bus net
    // is passed over.
    for (int32_t id = 1; id < nets.BusNetTableSize(); ++id) {
        BusNet* bus = nets.GetBusNetById(id);
        if (bus != nullptr && !bus->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

// Sheet by sheet, each index in its own order.
inline bool WriteObjects(SchDesign& d, FileObj& s, const FileOptions& o) {
    bool ok = true;
    for (Layer* sheet : d.GetSheetMgr()->GetLayers()) {
        // A null sheet or one without an index adds nothing, and that is no failure.
        const Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        // The visitor returns nothing and so can't stop the walk. After the first failed write the
        // remaining objects are still visited, but ok keeps them from being written.
        auto write = [&](DrawObj* obj) { ok = ok && obj->Write(&s); };
        index->GetTree().ForEachObject(write);
        for (DrawObj* obj : index->GetSideList()) {
            write(obj);
        }
    }
    // The extra objects must come before the end record to belong to this section. If a write has
    // failed, neither they nor the end record follow.
    return ok && (!o.moreObjects || o.moreObjects(s)) && s.WriteEndRecord();
}

// Pieces follow the order of o.tail, with no sorting and no check for repeats: a code given twice
// is written twice. An empty tail writes nothing and succeeds.
inline bool WriteTail(SchDesign& d, FileObj& s, const FileOptions& o) {
    for (int16_t piece : o.tail) {
        bool ok = true;
        switch (piece) {
            case kNetClasses: {
                // The design's own classes, or else one class of no nets.
                ok = Marker(s, piece);
                NetClassMgr* classes = d.netClassMgr;
                bool any = false;
                // Index 0 is not written and does not count as a class of the design's own. With a
                // count of 1 the loop never runs, and the class below is written instead, as it is
                // when there is no manager.
                for (int32_t i = 1; classes != nullptr && i < classes->GetCount(); ++i) {
                    if (NetClass* own = classes->GetClass(i)) {
                        ok = ok && own->Write(&s);
                        any = true;
                    }
                }
                if (!any) {
                    NetClass netClass;
                    netClass.SetIndex(1);
                    ok = ok && netClass.SetName("FAST") && netClass.Write(&s);
                }
                ok = ok && s.WriteEndRecord();
                break;
            }
            case kClassToClass:
                // One record with a zero count or value and nothing after it; unlike the net
                // classes, this piece gets no end record here.
                ok = Marker(s, piece) && s.BeginRecord(86) && s.PutInt16(0) && s.EndRecord();
                break;
            case kReports:
                // A newly made manager writes itself, so nothing of the design's reports gets into
                // the file.
                ok = Marker(s, piece) && ReportMgr().Write(&s);
                break;
            case kPointSizes:
                // This record opens directly, without a Marker call before it.
                ok = s.BeginRecord(0x94);
                for (int32_t size : o.pointSizes) {
                    ok = ok && s.PutInt32(size);
                }
                ok = ok && s.EndRecord();
                break;
            case kVariants:
                ok = Marker(s, piece) && d.GetVariantsMgr()->Write(&s);
                break;
            default:
                // A code with no case of its own gives a bare marker with no records behind it.
                ok = Marker(s, piece);
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Writes the current schematic to the path.
inline bool WriteSchematic(SchDesign& d, const std::string& path, const FileOptions& o = {}) {
    // The design must have a net manager; it is used here without a test.
    SchNetMgr& nets = *d.GetSchNetMgr();
    FileHeader header;
    // Only the type, version and format come from the options. The other fields and the GUID are
    // constants, so files written with equal options get the same values here.
    header.SetFields(o.fileType, "Selvane", o.version.c_str(), o.formatVersion, "12/20/26");
    header.SetGuid("{00000000-0000-0000-0000-000000000053}");
    // Wraps a body so that its marker goes first. The code and body are copied because they are
    // parameters of this lambda and are gone by the time the returned function runs; the rest
    // outlives it and is held by reference.
    auto section = [&](int16_t code, const std::function<bool(FileObj&)>& body) {
        return [&, code, body](FileObj& s) {
            // A section left out returns true, so the loop over the parts goes on. With
            // lastSection 500, section 500 is written, while 600 drops both its marker and its
            // body.
            return (o.lastSection != 0 && code > o.lastSection) || (Marker(s, code) && body(s));
        };
    };
    // The order here is the order in the file. Building the array writes nothing; the parts run
    // later, inside WriteDesignFile.
    const std::function<bool(FileObj&)> parts[] = {
        section(100, [&](FileObj& s) { return d.GetSheetMgr()->Write(&s); }),
        section(200, [&](FileObj& s) { return WriteStyles(d, s); }),
        section(300, [&](FileObj& s) { return WriteComponents(nets, s); }),
        section(400,
                [&](FileObj& s) {
                    // The current text style's index comes first, then the title sheet if the
                    // design has one, then the end record.
                    return s.BeginRecord(92) && s.PutInt32(d.GetTextStyles().GetCurrentIndex()) &&
                           s.EndRecord() &&
                           (d.GetTitleSheet() == nullptr || d.GetTitleSheet()->Write(&s)) &&
                           s.WriteEndRecord();
                }),
        [&](FileObj& s) {
            return !o.attributes || (Marker(s, 450) && d.GetAttrMgr()->Write(&s));
        },
        section(500,
                [&](FileObj& s) {
                    // The marker is already out, so the callback supplies only the records after
                    // it.
                    if (o.printSettings) {
                        return o.printSettings(s);
                    }
                    // Without a print manager the section fails, and with it the whole file.
                    return d.printMgr != nullptr &&
                           d.printMgr->WritePrintSettings(&s, SchPrintMgr::RecordForm::Long);
                }),
        section(o.busNetsBeforeNets ? 650 : 600,
                [&](FileObj& s) {
                    // Code and body are swapped together, so 650 still holds bus nets and 600
                    // still holds nets; only their places change. With lastSection 600 the swapped
                    // order skips 650 and then writes 600.
                    return o.busNetsBeforeNets ? WriteBusNets(nets, s) : WriteNets(nets, s);
                }),
        section(o.busNetsBeforeNets ? 600 : 650,
                [&](FileObj& s) {
                    return o.busNetsBeforeNets ? WriteNets(nets, s) : WriteBusNets(nets, s);
                }),
        section(700,
                [&](FileObj& s) {
                    bool ok = s.BeginRecord(Design::kDesignInfoRecord);
                    for (int32_t i = 0; i < 5; ++i) {
                        ok = ok && s.PutString("");
                    }
                    return ok && s.PutByte(1) && s.EndRecord();
                }),
        section(800, [&](FileObj& s) { return WriteObjects(d, s, o); }),
        section(900,
                [&](FileObj& s) { return s.BeginRecord(61) && s.PutByte(0) && s.EndRecord(); }),
        section(1000,
                [&](FileObj& s) {
                    // The grids come from a manager set up just for this section, not from the
                    // design.
                    GridMngr grids;
                    return grids.Init(true) && grids.Write(&s);
                }),
        [&](FileObj& s) { return o.lastSection != 0 || WriteTail(d, s, o); },
    };
    return test::WriteDesignFile(path, DesignFileLayout::kCompressed32767, header,
                                 [&](FileObj& s) {
                                     // The first part that fails ends the writing, and its false
                                     // is handed back to WriteDesignFile.
                                     for (const auto& part : parts) {
                                         if (!part(s)) {
                                             return false;
                                         }
                                     }
                                     return true;
                                 });
}

}  // namespace schtest
