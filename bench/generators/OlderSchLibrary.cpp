// The older text schematics' component library.
#include "bench/generators/OlderSchLibrary.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "bench/generators/SchematicModel.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"

namespace schgen {

namespace {

// Writes a small component library from fixed tables and opens it for use. StoreAll lists the
// parts and passes each to StoreComponent and its drawing to StoreSymbol, which write one record
// apiece. WriteOlderSchLibrary wraps this with the current design that the symbols need, and
// OpenOlderSchLibrary then registers the finished file.
constexpr int32_t kPowerPinType = 10;
constexpr int32_t kPowerComponent = 1;

// One component pin. `part` and `symbolPin` count from 1 and tie it to a pin of the part's symbol;
// the hidden supply pins hold 0 in both.
struct PinSpec {
    std::string designator;
    const char* name;
    int32_t part;
    int32_t symbolPin;
    int32_t type;
};

bool StoreComponent(LibFile& lib, const char* name, const char* prefix, int32_t parts,
                    int32_t componentType, const char* symbolName,
                    const std::vector<PinSpec>& pins) {
    Cmponent c;
    c.SetName(name);
    c.SetRefDesPrefix(prefix);
    c.componentType = componentType;
    c.SetHomogeneous(true);
    if (!c.ResizePartTexts(parts, true, false, false) || !c.SetPartText(symbolName, 1, 0)) {
        return false;
    }
    for (const PinSpec& p : pins) {
        auto pin = std::make_unique<CmpPin>();
        pin->SetDesignator(p.designator.c_str());
        pin->SetPinName(p.name);
        pin->SetPartNumber(p.part);
        pin->SetSymbolPinNumber(p.symbolPin);
        pin->SetPinType(p.type);
        if (!c.AddPin(pin.get())) {
            return false;
        }
        // The component owns the pin once AddPin succeeds; until then the unique_ptr frees it on
        // the early return.
        pin.release();
    }
    return lib.WriteRecord(LibFile::kComponent, name, &c) && lib.EndWrite();
}

bool StoreSymbol(LibFile& lib, const char* name, int32_t pinCount, int32_t show) {
    Symbol symbol;
    symbol.SetSymbolName(name);
    // Pins are numbered from 1 to match PinSpec's symbolPin, and pin 3 lies at y = 200 mil.
    for (int32_t n = 1; n <= pinCount; ++n) {
        symbol.AddPin(new Pin(kOlderPinLengthMils * kMil,
                              AppPoint(0, (n - 1) * kOlderPinPitchMils * kMil), 0, n, 0, 0, 0, 0,
                              show, show, nullptr, nullptr));
    }
    return lib.WriteRecord(LibFile::kSymbol, name, &symbol) && lib.EndWrite();
}

bool StoreAll(LibFile& lib) {
    std::vector<PinSpec> gate;
    // Gates of three pins each (1-6, 8-13); 14 and 7 are the hidden supply pins.
    for (int32_t i = 0; i < 12; ++i) {
        // For i = 7 this gives designator 9, part 3, symbol pin 2; adding 2 from i = 6 on skips
        // designator 7.
        gate.push_back({std::to_string(i < 6 ? i + 1 : i + 2), "IO", i / 3 + 1, i % 3 + 1, 1});
    }
    gate.push_back({"14", "VCC", 0, 0, kPowerPinType});
    gate.push_back({"7", "GND", 0, 0, kPowerPinType});
    // The chain stops at the first record that fails, so later ones are not written.
    return StoreComponent(lib, kOlderResistor, "R", 1, 0, "RESSYM",
                          {{"1", "A", 1, 1, 1}, {"2", "B", 1, 2, 1}}) &&
           StoreSymbol(lib, "RESSYM", 2, 1) &&
           StoreComponent(lib, kOlderGate, "U", 4, 0, "NAND", gate) &&
           StoreSymbol(lib, "NAND", 3, 1) &&
           StoreComponent(lib, kOlderPower, "PWR", 1, kPowerComponent, "GNDSYM",
                          {{"1", "GND", 1, 1, kPowerPinType}}) &&
           StoreSymbol(lib, "GNDSYM", 1, 0) &&
           StoreComponent(lib, kOlderDriver, "Q", 1, 0, "DRVSYM",
                          {{"1", "IN", 1, 1, 1}, {"2", "OUT", 1, 2, 1},
                           {"3", "VDD", 0, 0, kPowerPinType}}) &&
           StoreSymbol(lib, "DRVSYM", 2, 1);
}

}  // namespace

bool WriteOlderSchLibrary(const std::string& path) {
    std::error_code ignored;
    // Removed first so that no records of an earlier file remain; the error is ignored because a
    // missing file is normal.
    std::filesystem::remove(path, ignored);
    // The symbols' pin texts take their bounds from a design's text styles.
    std::unique_ptr<SchDesign> scratch;
    Design* previous = CurrentDesign;
    // A design that is already current is used as it is.
    if (previous == nullptr) {
        scratch = std::make_unique<SchDesign>();
        CurrentDesign = scratch.get();
        if (!scratch->OnNewDocument()) {
            CurrentDesign = previous;
            return false;
        }
    }
    bool written = false;
    {
        // The inner block closes the library while the design is still current.
        std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
        written = lib != nullptr && StoreAll(*lib);
    }
    // Restored before `scratch` is destroyed, or the global would be left pointing at a dead
    // design.
    CurrentDesign = previous;
    return written;
}

bool OpenOlderSchLibrary(const std::string& path) {
    // Libraries open before are closed even if opening this one then fails.
    LibraryTable::CloseAll();
    std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
    return lib != nullptr && LibraryTable::Add(path, std::move(lib));
}

}  // namespace schgen
