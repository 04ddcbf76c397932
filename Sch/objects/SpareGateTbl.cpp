// The spare-gate table: the walk over the placed symbols in natural order that finds the last
// designators, the free ones and the spare parts, its record, copy and text form.
#define ZASSERT_SOURCE "Sch/SpareGateTbl"

#include "Sch/objects/SpareGateTbl.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <vector>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/SetMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kGateNameSize = 30;
constexpr int32_t kLineWidth = 31;
// Higher designators of a prefix looked for when its last one closes.
constexpr int32_t kLookAhead = 199;

// The component the symbol's id gives, when it carries the base name exactly: the manager files
// every component under its name, so the look-up by name finds that one too, without the walk
// of a chain of the name table. Any other case is looked up by name.
const CmpInst* ComponentNamed(SchNetlistHooks& nets, int32_t componentId, const std::string& base) {
    if (const CmpInst* byId = componentId > 0 ? nets.FindComponentById(componentId) : nullptr) {
        char name[SetMgr::kNameBufferSize];
        name[0] = '\0';
        byId->GetName(name, sizeof name, 0);
        if (base == name) {
            return byId;
        }
    }
    return nets.FindComponentByName(base.c_str());
}

// One designator of the list taken apart, with its component's part count and labels.
struct Entry {
    bool valid = false;
    std::string prefix;
    int32_t number = 0;
    int32_t part = 0;
    bool letters = false;
    int32_t partCount = 0;
};

// A text of items separated by ", ", a line break after a comma where a line would reach the
// width.
struct WrappedText {
    std::string text;
    int32_t lineLength = 0;

    void Add(const std::string& item) {
        if (lineLength != 0) {
            if (static_cast<int64_t>(item.size()) + lineLength + 3 < kLineWidth) {
                text += ", ";
                lineLength += 2;
            } else {
                text += ",\n";
                lineLength = 0;
            }
        }
        text += item;
        lineLength += static_cast<int32_t>(item.size());
    }
    std::string Take() {
        std::string out = std::move(text);
        text.clear();
        return out;
    }
};

class Walk {
public:
    Walk(DrawTable& table, SchNetlistHooks& nets) : table_(table), nets_(nets) {}

    // The name of a placed symbol, with the id of the component the symbol belongs to.
    void Visit(const std::string& name, int32_t componentId) {
        Entry e;
        RefDesParts parts;
        std::string base;
        e.part = SplitPartRef(name.c_str(), &base);
        if (SplitRefDes(name.c_str(), parts)) {
            e.prefix = parts.prefix;
            e.number = parts.number;
        } else {
            e.prefix = base;
        }
        // The parts of one component follow each other in the list.
        if (base != lastBase_) {
            lastBase_ = base;
            lastComponent_ = ComponentNamed(nets_, componentId, base);
        }
        const CmpInst* component = lastComponent_;
        if (component == nullptr || component->componentType != Symbol::kNormal) {
            return;
        }
        e.partCount = component->GetPartCount();
        e.letters = component->alphanumeric;
        e.valid = true;
        if (!previous_.valid || e.prefix != previous_.prefix) {
            Close();
            free_.lineLength = 0;
            spare_.lineLength = 0;
            if (e.number > 1) {
                AddFree(e.prefix, 0, e.number);
            }
            if (e.part > 1) {
                AddSpare(e, 0, e.part);
            }
        } else {
            const Entry& p = previous_;
            if (e.number > int64_t{p.number} + 1) {
                AddFree(e.prefix, p.number, e.number);
            }
            if (e.number == p.number) {
                if (p.part < int64_t{e.part} - 1) {
                    AddSpare(e, p.part, e.part);
                }
            } else {
                if (p.part > 0 && p.part < p.partCount) {
                    AddSpare(p, p.part, int64_t{p.partCount} + 1);
                }
                if (e.part > 1) {
                    AddSpare(e, 0, e.part);
                }
            }
        }
        previous_ = std::move(e);
    }

    // The last prefix closes at the end of the walk.
    void Finish() { Close(); }

private:
    void AddFree(const std::string& prefix, int64_t a, int64_t b) {
        const int64_t last = std::min(b - 1, a + SpareGateTbl::kMaxFreeInGap);
        for (int64_t n = a + 1; n <= last; ++n) {
            const std::string designator = prefix + std::to_string(n);
            if (nets_.FindComponentByName(designator.c_str()) == nullptr) {
                free_.Add(designator);
            }
        }
    }

    void AddSpare(const Entry& e, int64_t a, int64_t b) {
        if (!pending_.empty() && AString(pendingPrefix_) == AString(e.prefix)) {
            spare_.text += pending_;
            spare_.lineLength += static_cast<int32_t>(pending_.size());
            pending_.clear();
        }
        const std::string base = e.number >= 1 ? e.prefix + std::to_string(e.number) : e.prefix;
        const int64_t last = std::min<int64_t>(b - 1, CmpInst::kMaxPart);
        for (int64_t k = a + 1; k <= last; ++k) {
            spare_.Add(MakePartRef(base.c_str(), static_cast<int32_t>(k), e.letters));
        }
    }

    void Close() {
        if (!previous_.valid) {
            ++column_;
            return;
        }
        const Entry& p = previous_;
        bool higher = false;
        if (p.number <= INT32_MAX - (kLookAhead + 1)) {
            for (int32_t n = p.number + 1; n <= p.number + kLookAhead && !higher; ++n) {
                higher = nets_.FindComponentByName((p.prefix + std::to_string(n)).c_str()) != nullptr;
            }
        }
        if (p.part > 0 && p.part < p.partCount) {
            AddSpare(p, p.part, int64_t{p.partCount} + 1);
        }
        if (!higher) {
            const std::string last = p.number >= 1 ? p.prefix + std::to_string(p.number) : p.prefix;
            table_.SetCell(0, column_, last.c_str());
            table_.SetCell(2, column_, spare_.Take().c_str());
            table_.SetCell(1, column_, free_.Take().c_str());
            ++column_;
            return;
        }
        // A component of a higher designator exists without a symbol: this prefix is not done.
        free_.Take();
        pending_ = spare_.Take();
        pendingPrefix_ = p.prefix;
        spare_.lineLength = 0;
    }

    DrawTable& table_;
    SchNetlistHooks& nets_;
    Entry previous_;
    WrappedText free_;
    WrappedText spare_;
    std::string pending_;
    std::string pendingPrefix_;
    int32_t column_ = -1;
    std::string lastBase_;
    const CmpInst* lastComponent_ = nullptr;
};

}  // namespace

SpareGateTbl::SpareGateTbl() : DrawTable("DEFAULT TABLE") {
    tableType = kSpareGateTable;
}

bool SpareGateTbl::Fill() {
    Clear();
    SchNetlistHooks& nets = GetSchNetlistHooks();
    std::vector<std::string> names;
    std::vector<int32_t> componentIds;
    for (Symbol* symbol = nets.FirstSymbol(); symbol != nullptr; symbol = nets.NextSymbol()) {
        // With the part in digits, upper case.
        char name[kGateNameSize + 1];
        if (symbol->GetName(name, sizeof name, 0) <= 0) {
            continue;
        }
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        names.push_back(std::move(upper));
        componentIds.push_back(symbol->GetComponentId());
    }
    for (uint32_t id : kHeadings) {
        InsertColumn(LoadResString(id).c_str(), -1, false);
    }
    if (!names.empty()) {
        // Natural order; equal names as met.
        Walk walk(*this, nets);
        for (int32_t i : NaturalOrder(names)) {
            walk.Visit(names[static_cast<size_t>(i)], componentIds[static_cast<size_t>(i)]);
        }
        walk.Finish();
    }
    return Layout();
}

DrawObj* SpareGateTbl::Clone() const {
    auto* copy = new (std::nothrow) SpareGateTbl();
    if (copy != nullptr) {
        CopyFrom(*copy);
    }
    return copy;
}

DrawObj* SpareGateTbl::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    DrawObj* t = DrawTable::EditProperties(several, selection, flag);
    if (t == nullptr) {
        return nullptr;
    }
    if (!GetSchToolHooks().RunPlaceTableDialog(static_cast<DrawTable*>(t))) {
        delete t;
        return nullptr;
    }
    return t;
}

bool SpareGateTbl::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    return stream->GetRecordType() == kRecordType && stream->ReadRecord(DrawTable::kRecordType) &&
           DrawTable::Read(stream);
}

bool SpareGateTbl::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && DrawTable::Write(stream);
}

bool SpareGateTbl::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!DrawTable::WriteAscii(writer, origin) || !writer->AdjustIndent(-2)) {
        return false;
    }
    return WriteAsciiKeyword(writer, 10569) && WriteAsciiKeyword(writer, 10567);
}
