// A key-definition file of 2000 statements (menu commands, shortcut commands and macro texts
// of every statement form, on every named key under all four modifier sets) read into a
// keyboard manager with the schematic viewer's two command tables. Goal: parsed and bound in
// under 10 ms. The digest covers the whole binding matrix and the macro texts.
#include "bench/benches/SchEcoBenchKeys.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Sch/frame/SchCommandTables.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/WinUtil.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

// Builds a text of statements that cycles through the named keystrokes, writes it to a scratch
// file and times a keyboard manager loading it, several runs over. The command names in the text
// come from the current resource module, so one must be in place before the text is built; it is
// installed here if the caller has none, and taken down again at the end. The best time is kept,
// while the digest and the counts come from the last run.
constexpr int32_t kStatements = 2000;
constexpr int32_t kMacroTexts = 200;
constexpr int32_t kRuns = 5;
constexpr double kGoalMs = 10.0;

// Every keystroke that has a name a quoted text can hold (the scanner lets a backslash
// protect only a quote), modifier set by modifier set.
std::vector<std::string> NamedKeystrokes() {
    std::vector<std::string> names;
    for (int32_t state = 0; state < KeybdMgr::kModifierCount; ++state) {
        for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
            std::string name;
            if (KeybdMgr::FormatKeyNameText(key, state, name) &&
                name.find_first_of("\\\"") == std::string::npos) {
                names.push_back(name);
            }
        }
    }
    return names;
}

// Adds the quotes and escapes nothing. Key names can go through as they are because
// NamedKeystrokes drops those with a quote or a backslash.
std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

// The list of keys must not be empty, since its size is a divisor below. Statement 0 comes out as
// MENU with a comma and no semicolon, statement 1 as Shortcut with a space and a semicolon, and
// statement 3 as macro with a space and no semicolon.
std::string KeyDefinitionText(const std::vector<std::string>& keys) {
    static const char* const kKeywords[] = {"MENU", "Shortcut", "KEY", "macro"};
    std::string text = "# Generated: " + std::to_string(kStatements) + " statements.\n";
    for (int32_t i = 0; i < kStatements; ++i) {
        const int32_t kind = i % 4;
        std::string target;
        if (kind == 0) {
            target = LoadResString(kSchMenuCommandNames[i % kSchMenuCommandCount]);
        } else if (kind == 1) {
            target = LoadResString(kSchKeyCommandNames[i % kSchKeyCommandCount]);
        } else {
            // KEY and macro statements share these texts, and they repeat: statement 202 names
            // "macro 2" again, as statement 2 did.
            target = "macro " + std::to_string(i % kMacroTexts);
        }
        text += kKeywords[kind];
        // With fewer keys than statements the list starts over, so one key can be named by several
        // statements and the count of bound keys can be lower than the count of statements.
        text += ' ' + Quoted(keys[static_cast<size_t>(i) % keys.size()]);
        text += i % 2 == 0 ? ", " : " ";
        text += Quoted(target);
        text += i % 3 == 0 ? "\n" : ";\n";
    }
    return text;
}

// Unbound entries are added as well, so a binding that moves to another key changes the digest
// even if the number of bound keys stays the same.
uint64_t DigestOf(const KeybdMgr& keys) {
    bench::Digest digest;
    for (int32_t state = 0; state < KeybdMgr::kModifierCount; ++state) {
        for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
            const KeybdMgr::Entry entry = keys.GetEntry(key, state);
            digest.Add(entry.kind);
            digest.Add(entry.index);
        }
    }
    for (int32_t slot = 0; slot < keys.MacroSlotCount(); ++slot) {
        digest.AddText(keys.MacroName(slot));
    }
    return digest.Value();
}

int32_t CountBound(const KeybdMgr& keys) {
    int32_t bound = 0;
    for (int32_t state = 0; state < KeybdMgr::kModifierCount; ++state) {
        for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
            bound += keys.GetEntry(key, state).kind != KeybdMgr::kUnbound ? 1 : 0;
        }
    }
    return bound;
}

// The schematic viewer's module, unless one is current already; the caller's is kept.
std::unique_ptr<plat::ResourceModule> SchematicModule(std::ostream& out) {
    if (plat::CurrentResourceModule() != nullptr) {
        return nullptr;
    }
    std::string error;
    // The folder beside the program's own is tried first, then one inside it; the error is printed
    // only when both fail.
    for (const char* below : {"/../res/SelvaneENU.res", "/res/SelvaneENU.res"}) {
        auto module = plat::LoadResourceModuleFile(plat::ProgramFolder() + below, &error);
        if (module != nullptr) {
            plat::SetCurrentResourceModule(module.get());
            return module;
        }
    }
    out << "key definitions: no resource module: " << error << '\n';
    return nullptr;
}

}  // namespace

uint64_t RunKeyDefinitionBench(std::ostream& out) {
    const std::unique_ptr<plat::ResourceModule> module = SchematicModule(out);
    if (!bench::Check(plat::CurrentResourceModule() != nullptr,
                      "the key definitions need the schematic viewer's resources")) {
        return 0;
    }
    const std::filesystem::path path = bench::ScratchPath("key_definitions.key");
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (file == nullptr) {
            bench::Fail("the key definitions cannot be written to " + path.string());
            return 0;
        }
        std::fputs(KeyDefinitionText(NamedKeystrokes()).c_str(), file);
        // Closing writes out what is still buffered, so the timed loads find the whole file.
        std::fclose(file);
    }
    double best = 0;
    uint64_t digest = 0;
    int32_t bound = 0;
    int32_t macros = 0;
    bool read = true;
    for (int32_t run = 0; run < kRuns; ++run) {
        // Each run gets a new manager, so no run starts with the bindings of the one before. It is
        // built outside the timed call, which covers the load alone.
        KeybdMgr keys(kSchMenuCommands, kSchMenuCommandNames, kSchKeyCommands, kSchKeyCommandNames);
        bool ok = false;
        const double ms = bench::Millis([&] { ok = keys.LoadKeyDefinitionFile(path.string()); });
        // One failed run is enough to fail the check at the end, even if later runs succeed.
        read = read && ok;
        // The first run sets the best time, since the starting 0 would otherwise win every
        // comparison.
        best = run == 0 ? ms : std::min(best, ms);
        digest = DigestOf(keys);
        bound = CountBound(keys);
        macros = keys.MacroSlotCount();
    }
    std::filesystem::remove(path);
    // Set only if this function installed the module. It is destroyed on return, so the current
    // pointer has to be cleared first or it would be left dangling; a caller's own module stays
    // current.
    if (module != nullptr) {
        plat::SetCurrentResourceModule(nullptr);
    }
    char line[160];
    // The size passed limits the write, so a line longer than the buffer would be cut and lose its
    // line end.
    std::snprintf(line, sizeof line,
                  "key definitions: %d statements parsed and bound in %.3f ms (best of %d), "
                  "%d keys bound, %d macro texts; goal under %.0f ms: %s\n",
                  kStatements, best, kRuns, bound, macros, kGoalMs,
                  bench::Met(best < kGoalMs));
    out << line;
    std::snprintf(line, sizeof line, "key definitions digest: %016llx\n",
                  static_cast<unsigned long long>(digest));
    out << line;
    bench::Check(read, "the key definition file is read");
    return digest;
}
