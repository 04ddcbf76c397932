// Fuzz target: key-definition files read through the macro scanner, the key-definition parser
// and the binding by name into a fresh keyboard manager with a few commands of the schematic
// viewer's two command tables. Every message must name the file and a line of it (the
// scanner's notice of a stray character names the character), every binding must stay inside
// the matrix and address an entry or a macro text that exists, and an internal assertion is a
// finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cmn/macros/Macro.h"
#include "cmn/shell/KeybdMgr.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace {

const uint32_t kMenuCommands[] = {32769, 32770, 32773, 32798, 0};
const uint32_t kMenuNames[] = {14201, 14202, 14205, 14239, 0};
const uint32_t kKeyCommands[] = {33000, 33001, 33004, 33006, 0};
const uint32_t kKeyNames[] = {14400, 14401, 14404, 14406, 0};

// Checks each message as it is shown: the file of the run and a line from 1 to the file's
// last line.
class CheckedBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        const std::string& text = request.text;
        if (text.rfind("The character '", 0) != 0 && !NamesFileAndLine(text)) {
            std::fprintf(stderr, "message without its file and line: %s\n", text.c_str());
            std::abort();
        }
        return plat::DefaultAnswer(request.buttons);
    }

    std::string path;
    int32_t lastLine = 1;

private:
    // "File PATH: MESSAGE in line N." or "File PATH, line N: ...".
    bool NamesFileAndLine(const std::string& text) const {
        const std::string head = "File " + path;
        if (text.rfind(head, 0) != 0) {
            return false;
        }
        size_t at = std::string::npos;
        if (text.compare(head.size(), 7, ", line ") == 0) {
            at = head.size() + 7;
        } else if (text.compare(head.size(), 2, ": ") == 0) {
            const size_t in = text.rfind(" in line ");
            at = in == std::string::npos ? in : in + 9;
        }
        if (at == std::string::npos || at >= text.size()) {
            return false;
        }
        char* end = nullptr;
        const long line = std::strtol(text.c_str() + at, &end, 10);
        return end != text.c_str() + at && line >= 1 && line <= lastLine;
    }
};

CheckedBoxes& Boxes() {
    static CheckedBoxes* boxes = [] {
        std::string error;
        static std::unique_ptr<plat::ResourceModule> module =
            plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/SelvaneENU.res", &error);
        if (module == nullptr) {
            std::fprintf(stderr, "no resource module: %s\n", error.c_str());
            std::abort();
        }
        plat::SetCurrentResourceModule(module.get());
        static CheckedBoxes checked;
        plat::SetMessageBoxPolicy(&checked);
        SetAssertionCallback(sessionfuzz::AbortOnAssertion);
        return &checked;
    }();
    return *boxes;
}

void CheckBindings(const KeybdMgr& keys) {
    if (keys.MacroSlotCount() > KeybdMgr::kMacroSlotLimit || !MacroFileName().empty()) {
        std::abort();
    }
    for (int32_t state = 0; state < KeybdMgr::kModifierCount; ++state) {
        for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
            const KeybdMgr::Entry entry = keys.GetEntry(key, state);
            bool inside = false;
            switch (entry.kind) {
                case KeybdMgr::kUnbound:
                    inside = entry.index == 0;
                    break;
                case KeybdMgr::kGroup1:
                case KeybdMgr::kGroup2:
                    inside = entry.index < keys.GetEntryCount(entry.kind);
                    break;
                case KeybdMgr::kMacro:
                    inside = !keys.MacroName(entry.index).empty();
                    break;
                default:
                    break;
            }
            if (!inside) {
                std::fprintf(stderr, "cell %d/%d holds (%d, %d)\n", key, state, entry.kind,
                             entry.index);
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckedBoxes& boxes = Boxes();
    boxes.path = sessionfuzz::WriteInput("input.key", data, size);
    boxes.lastLine = 1;
    for (size_t i = 0; i < size; ++i) {
        boxes.lastLine += data[i] == '\n' ? 1 : 0;
    }
    KeybdMgr keys(kMenuCommands, kMenuNames, kKeyCommands, kKeyNames);
    // Twice, as a user choosing the file again: the second reading appends its macro texts
    // after the emptied places.
    for (int round = 0; round < 2; ++round) {
        if (!keys.LoadKeyDefinitionFile(boxes.path)) {
            std::abort();
        }
        CheckBindings(keys);
    }
    ResetMacroState();
    return 0;
}
