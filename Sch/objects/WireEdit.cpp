// Wires and buses among the other objects: their text form with the bus entries they meet,
// copies with new bus and net names, the tests that make bus entries of short wires, the
// status text, the context menu and the properties.
#define ZASSERT_SOURCE "Sch/Wire"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <new>

#include "Sch/dialogs/WirePropertySheet.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/LocIter.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/Geom.h"

namespace {

// Limits the source names in Duplicate as well as the names made from them, so a copy's name has
// at most 31 characters.
constexpr int32_t kNameCapacity = 31;
constexpr int32_t kStatusNameSize = 32;
constexpr size_t kWireTextNameSize = 120;
constexpr uint32_t kStatusNodesOnly = 4003;
constexpr uint32_t kStatusWired = 4004;
constexpr uint32_t kModifyWireCommand = 7626;
constexpr uint32_t kModifyBusCommand = 7627;
constexpr uint32_t kLabelParameter = 7628;
constexpr uint32_t kYes = 7005;
constexpr uint32_t kNo = 7006;
constexpr uint32_t kMixed = 7024;
constexpr int32_t kMaxDigits = 9;
constexpr int32_t kEntryReach = 254000;

// The name is cut to size - 1 characters before escaping, and EscapeString is given the full
// buffer size, terminator included. With 120, at most 119 characters of the name go in.
std::string Escaped(const std::string& name, size_t size) {
    std::vector<char> buffer(size);
    EscapeString(name.substr(0, size - 1).c_str(), buffer.data(), static_cast<int32_t>(size));
    return buffer.data();
}

// The label refreshed without drawing anything: a copy is not on screen yet.
void RefreshQuietly(Wire& copy) {
    // The setting is saved and put back, so the copy still shows or hides its label as before once
    // it is placed.
    const uint8_t shown = copy.GetLabelShown();
    copy.SetLabelShown(0);
    copy.RefreshNetLabel();
    copy.SetLabelShown(shown);
}

}  // namespace

// --- the text form ---

bool Wire::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    return WriteTextForm(writer, origin, true);
}

// Writes one wire or bus and returns false at the first failed write, leaving in the writer
// whatever went out before. Only wires use runToBus; a bus writes its own two points unchanged.
bool Wire::WriteTextForm(ReportWriter* writer, const AppPoint* origin, bool runToBus) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    if (IsBus()) {
        std::string name;
        // The name is fetched before any output, so a bus without one fails with nothing written.
        if (!GetSchNetlistHooks().GetBusNetName(netIndex, name)) {
            return false;
        }
        if (!key(10016) || !writer->WriteText("\"") ||
            !writer->WriteText(Escaped(name, kWireTextNameSize).c_str()) ||
            !writer->WriteText("\" ") || !start.Report(writer, origin) ||
            !end.Report(writer, origin)) {
            return false;
        }
    } else {
        // The ends are moved on a clone that is freed here, so writing never changes the wire in
        // the design.
        std::unique_ptr<Wire> line(static_cast<Wire*>(Clone()));
        if (line == nullptr) {
            return false;
        }
        if (runToBus) {
            SnapEndsToBusEntries(*line);
        }
        if (!key(10330) || !line->WriteLineEntry(writer, origin)) {
            return false;
        }
    }
    // A label that exists is written even when hidden; the extra keywords inside mark the shown
    // one. The indent raised here is lowered again after the placement, so both calls must stay
    // paired.
    if (label != nullptr) {
        if (!writer->AdjustIndent(2) || !key(10567)) {
            return false;
        }
        if (labelShown == 1 && (!key(10108) || !key(10474) || !writer->WriteText(") "))) {
            return false;
        }
        // The label's placement only: its text is the net's name.
        std::unique_ptr<MorvelText> place(static_cast<MorvelText*>(label->Clone()));
        if (place == nullptr || !place->SetText("") || !place->WriteAscii(writer, origin) ||
            !writer->AdjustIndent(-2)) {
            return false;
        }
    }
    return key(10566);
}

// --- copies ---

DrawObj* Wire::Duplicate() const {
    // The caller owns the returned copy. Clone leaves it with the original's net index, and the
    // two branches below then decide which net it belongs to.
    auto* copy = static_cast<Wire*>(Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    SnapEndsToBusEntries(*copy);
    SchNetlistHooks& nets = GetSchNetlistHooks();
    SchToolHooks& tools = GetSchToolHooks();
    if (IsBus()) {
        std::optional<std::string> name = NetName();
        if (tools.NamesBusCopies() && name) {
            std::string next = name->substr(0, kNameCapacity);
            // With a step of 1, a copy of DATA07 is named DATA08. If no next name can be made, or
            // no bus net can be found or added for it, the copy keeps the original's bus net.
            if (IncrementNameSuffix(next, kNameCapacity, tools.NameIncrementStep())) {
                // An existing bus net of that name is joined before a new number is asked for, so
                // repeated copying does not add a second net with the same name.
                if (const int32_t id = nets.FindBusNetByName(next.c_str()); id != 0) {
                    copy->SetNetIndex(id);
                } else if (const int32_t fresh = nets.NextBusNetNumber(); fresh != 0) {
                    // The copy gets the new index only after the net has been added, so it never
                    // refers to a net that was refused.
                    if (nets.AddBusNet(fresh, next.c_str())) {
                        nets.LogNetAdd(fresh, true, copy);
                        copy->SetNetIndex(fresh);
                    }
                }
            }
        }
        RefreshQuietly(*copy);
    } else {
        // A copied wire starts outside any net, unlike a bus; only the paste net name can put it
        // on one.
        copy->SetNetIndex(0);
        const std::string paste = tools.GetPasteNetName().substr(0, kNameCapacity);
        if (!paste.empty()) {
            if (const int32_t id = nets.FindNetByName(paste.c_str()); id != 0) {
                copy->SetNetIndex(id);
            } else if (const int32_t fresh = nets.FindFreeNetIndex(); fresh != 0) {
                // No free index leaves the copy outside any net, never on a net of id 0.
                if (nets.AddNet(fresh, paste.c_str()) != nullptr) {
                    nets.LogNetAdd(fresh, false, copy);
                    copy->SetNetIndex(fresh);
                }
            }
            // Without a net there is no name for the label to take up.
            if (copy->GetNetIndex() != 0) {
                RefreshQuietly(*copy);
            }
        }
    }
    // Last, because the ends may have moved to bus entries and the label may have been refreshed.
    copy->UpdateBounds();
    return copy;
}

// Splits the name into a stem and its trailing digits, adds the step and joins them again. BUS
// with step 1 becomes BUS1, since a name without digits counts as 0. On false the name is left as
// it was.
bool Wire::IncrementNameSuffix(std::string& name, int32_t capacity, int32_t step) {
    size_t digits = 0;
    // At most nine digits are taken, which keeps stoll in range. In 1234567890 the leading 1
    // belongs to the stem and 234567890 is the number.
    while (digits < kMaxDigits && digits < name.size() &&
           std::isdigit(static_cast<unsigned char>(name[name.size() - 1 - digits])) != 0) {
        ++digits;
    }
    const size_t stem = name.size() - digits;
    const int64_t current = digits > 0 ? std::stoll(name.substr(stem)) : 0;
    const int32_t fieldWidth = digits > 0 ? static_cast<int32_t>(digits) : 1;
    // In 64 bits: a nine-digit number and a large step do not wrap.
    int64_t next = current + step;
    // A step that would lead below 1 leaves the number as it is: A1 with step -1 stays A1, and the
    // method still returns true.
    if (next < 1) {
        next = current;
    }
    // Only the nine-digit number is stopped from growing by a digit; shorter ones may, so A99
    // becomes A100.
    if (digits == kMaxDigits && next > 999999999) {
        return false;
    }
    char number[32];
    // The old digit count is the minimum width, which keeps leading zeros: 007 gives 008, and 099
    // gives 100.
    std::snprintf(number, sizeof number, "%0*lld", fieldWidth, static_cast<long long>(next));
    std::string made = name.substr(0, stem) + number;
    // Checked on the finished text, because a carry can lengthen it: 31 characters ending in a
    // single 9 would become 32.
    if (static_cast<int64_t>(made.size()) > capacity) {
        return false;
    }
    name = std::move(made);
    return true;
}

// --- bus entries ---

void Wire::SnapEndsToBusEntries(Wire& wire) {
    // Bus entries are looked up in the index of the wire's own layer; without an index the ends
    // stay where they are.
    Locator* index = GetSchSheetHooks().SheetIndex(wire.GetLayer());
    if (index == nullptr) {
        return;
    }
    static const int32_t kEntries[] = {ObjKind::kBusEntry, 0};
    AppPoint ends[2] = {wire.start, wire.end};
    bool moved = false;
    for (AppPoint& end : ends) {
        LocIter it(index);
        const DrawObj* found = it.StartAtPoint(end, kEntries);
        if (found == nullptr) {
            continue;
        }
        const auto* entry = static_cast<const ChicFoot*>(found);
        AppPoint wirePoint;
        entry->GetWirePoint(wirePoint);
        // The entry must meet the wire exactly at its wire point; one that is merely found at the
        // end does not move it. The loop variable is a reference, so the new point goes into ends.
        if (wirePoint == end) {
            end = entry->GetLocation();
            moved = true;
        }
    }
    if (moved) {
        // Both ends are set in one call after the search, so the second lookup does not depend on
        // a half-moved wire.
        wire.SetPoints(ends[0], ends[1], 0);
    }
}

// The angle follows from where the wire leaves the bus, with x compared before y. From (0,0) on
// the bus to (5,9) gives 2700, as any wire going right does; only a vertical wire gets 0 or 1800.
bool Wire::BusEntryDirection(const Wire& wire, const Wire& bus, int32_t& angle) {
    auto from = [&angle](const AppPoint& onBus, const AppPoint& other) {
        if (other.x > onBus.x) {
            angle = 2700;
        } else if (other.x < onBus.x) {
            angle = 900;
        } else {
            angle = other.y > onBus.y ? 0 : 1800;
        }
    };
    // The start is tried first and decides when both ends lie on the bus. With neither end on it,
    // angle keeps the caller's value, so callers should set it beforehand.
    if (bus.ContainsPoint(wire.start)) {
        from(wire.start, wire.end);
    } else if (bus.ContainsPoint(wire.end)) {
        from(wire.end, wire.start);
    }
    return true;
}

bool Wire::IsBusEntryWire(const Wire& wire, const Wire& bus) {
    const bool first = bus.ContainsPoint(wire.start);
    const bool second = bus.ContainsPoint(wire.end);
    // Equal flags mean that both ends or neither touch the bus. An entry wire touches it with
    // exactly one end and is no longer than kMaxEntryWireLength.
    if (first == second || wire.Length() > kMaxEntryWireLength) {
        return false;
    }
    const AppPoint& other = first ? wire.end : wire.start;
    const double toCentre = PointSegmentDistance(other.x, other.y, bus.start.x, bus.start.y,
                                                 bus.end.x, bus.end.y);
    // The distance to the centre line less half the bus width is the distance to the edge, held at
    // 0 inside the bus. At 300000 from the centre of a bus 100000 wide it is 250000, which is
    // within reach.
    return std::max(0.0, toCentre - bus.width / 2.0) <= kEntryReach;
}

// --- status text and menu ---

bool Wire::GetPickText(char* buffer, int32_t length, int32_t flag) {
    // False without an assertion, and with the buffer untouched, is the normal answer for a wire
    // on no net. The failures further down assert, because a positive index should have a net and
    // a name.
    if (flag == 0 || netIndex <= 0 || buffer == nullptr || length < 1) {
        return false;
    }
    SchNetlistHooks& nets = GetSchNetlistHooks();
    std::string name;
    uint32_t format = kStatusNodesOnly;
    if (IsBus()) {
        if (!nets.GetBusNetName(netIndex, name)) {
            ZASSERT_FAILED();
            return false;
        }
    } else {
        const Net* net = nets.FindNet(netIndex);
        if (net == nullptr || !nets.GetNetName(netIndex, name)) {
            ZASSERT_FAILED();
            return false;
        }
        // A net that has objects gets the other wording; buses keep kStatusNodesOnly.
        format = net->GetObjectCount() > 0 ? kStatusWired : kStatusNodesOnly;
    }
    const std::string pattern = LoadResString(format);
    if (pattern.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    name = name.substr(0, kStatusNameSize - 1);
    const MessageArg args[] = {MessageArg(name)};
    // Bounded by the caller's length, so a short buffer receives a cut text and the result is
    // still true.
    StrCopyBounded(buffer, FormatMessage(pattern.c_str(), args).c_str(), length);
    return true;
}

APopupMenu* Wire::GetPopupMenu() {
    // Both lists end with 0, so new commands go before it.
    static const uint32_t kWireItems[] = {2163, 2043, 2356, 2042, 2041, 2044, 2045, 2196, 2197, 0};
    static const uint32_t kBusItems[] = {2163, 2043, 2044, 2045, 0};
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(IsBus() ? kBusItems : kWireItems) : nullptr;
}

// --- properties ---

bool Wire::ApplyPrototype(const DrawObj* prototype) {
    // The kind is checked before the cast below. Values marked as mixed by MergeIntoTemplate
    // change nothing here: a labelShown other than 0 or 1 and a width of -1 leave this wire's own
    // setting.
    if (prototype == nullptr ||
        (prototype->GetKind() != ObjKind::kWire && prototype->GetKind() != ObjKind::kBus)) {
        return false;
    }
    const auto* t = static_cast<const Wire*>(prototype);
    if (t->labelShown == 0) {
        HideNetNameLabel();
    } else if (t->labelShown == 1) {
        CreateNetNameLabel(nullptr, 0);
    }
    if (t->width != -1) {
        // Of the negative widths only -1 has a meaning; any other is refused. The label has
        // already been switched by then.
        if (t->width < 0) {
            ZASSERT_FAILED();
            return false;
        }
        width = t->width;
    }
    UpdateBounds();
    return true;
}

// Builds one template for the whole selection, holding the common values and a mark where they
// differ. The caller owns it. Null means an empty list, objects of different kinds or no memory.
Wire* Wire::MergeIntoTemplate(const std::vector<DrawObj*>& list) {
    if (list.empty() || list.front() == nullptr ||
        (list.front()->GetKind() != ObjKind::kWire && list.front()->GetKind() != ObjKind::kBus)) {
        return nullptr;
    }
    const auto& first = *static_cast<const Wire*>(list.front());
    auto* t = static_cast<Wire*>(first.Clone());
    if (t == nullptr) {
        return nullptr;
    }
    // Without a label there is nothing to show, so the template says hidden whatever the flag of
    // the first wire was.
    if (first.label == nullptr) {
        t->labelShown = 0;
    }
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i] == nullptr || list[i]->GetKind() != first.GetKind()) {
            ZASSERT_FAILED();
            delete t;
            return nullptr;
        }
        const auto& w = *static_cast<const Wire*>(list[i]);
        if ((w.label == nullptr) != (first.label == nullptr) || w.labelShown != t->labelShown) {
            t->labelShown = kLabelMixed;
        }
        if (w.netIndex != t->netIndex) {
            t->netIndex = -1;
        }
        // Once marked, a value stays marked: widths 10, 20, 10 turn into -1 at the second wire,
        // and the third differs from -1 as well. The net index works the same way.
        if (w.width != t->width) {
            t->width = -1;
        }
    }
    return t;
}

// Only the label choice is recorded, as yes, no or mixed, with the command chosen by kind; width
// and net do not enter the macro line.
void Wire::RecordModifyMacro(const Wire& prototype) {
    SchToolHooks& tools = GetSchToolHooks();
    if (!tools.IsRecordingMacro()) {
        return;
    }
    uint32_t value = kMixed;
    if (prototype.labelShown == 0) {
        value = kNo;
    } else if (prototype.labelShown == 1) {
        value = kYes;
    } else if (prototype.labelShown != kLabelMixed) {
        ZASSERT_FAILED();
    }
    const std::string command =
        LoadResString(prototype.IsBus() ? kModifyBusCommand : kModifyWireCommand);
    const std::string parameter = LoadResString(kLabelParameter);
    ZASSERT(!command.empty() && !parameter.empty());
    tools.RecordMacroLine(command + " " + parameter + " " + LoadResString(value));
}

// With several, the template of the selection is edited, and null means cancelled or not possible.
// Otherwise a new prototype is edited. A returned object carries the values that ApplyPrototype
// reads.
DrawObj* Wire::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    SchToolHooks& tools = GetSchToolHooks();
    auto run = [&](Wire* t, bool multi) {
        if (t->IsBus()) {
            return tools.RunBusDialog(t);
        }
        WirePropertySheet sheet(nullptr, t, multi);
        return sheet.RunModal() == plat::kIdOk;
    };
    if (several) {
        std::vector<DrawObj*> list;
        tools.GetSelection(list);
        // Only the first object is compared with this one; MergeIntoTemplate compares the rest
        // with the first.
        if (list.empty() || list.front() == nullptr || list.front()->GetKind() != GetKind()) {
            return nullptr;
        }
        Wire* t = MergeIntoTemplate(list);
        if (t == nullptr) {
            return nullptr;
        }
        if (!run(t, true)) {
            delete t;
            return nullptr;
        }
        RecordModifyMacro(*t);
        return t;
    }
    // The options of new wires or buses: a fresh prototype each time.
    auto* prototype = new (std::nothrow) Wire(GetKind(), 0);
    if (prototype == nullptr) {
        return nullptr;
    }
    // A wire prototype starts with the mark for no width, so ApplyPrototype leaves widths alone
    // unless the dialog sets one.
    if (!prototype->IsBus()) {
        prototype->width = -1;
    }
    // If the prototype is not accepted as the current object it is deleted here. Once accepted, it
    // is returned even when the dialog is cancelled; only the macro line depends on the answer.
    if (!GetTextHooks().SetCurrentObject(prototype)) {
        delete prototype;
        return nullptr;
    }
    if (run(prototype, false)) {
        RecordModifyMacro(*prototype);
    }
    return prototype;
}
