// The interchange reader's import of an older binary design database: opening it for a
// flavour, the environment and the view, the component definitions by name, and the end.
#define ZASSERT_SOURCE "cmn/MdIn"
#include "cmn/olddb/MdIn.h"

#include <cctype>
#include <new>

#include "cmn/interchange/WrafIn.h"
#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdCursors.h"

namespace {

constexpr uint32_t kDefinitionFailed = 15913;

}  // namespace

int32_t WrafReader::OpenOldDatabase(const char* path, int32_t flavour) {
    MdCurrentRotation() = 0;
    MdCurrentFlip() = false;
    if (md_set_flavour(flavour) == nullptr) {
        return 2;
    }
    // A file the database refuses leaves the empty design, which imports as such.
    return md_open_design(path) == kMdFailed ? 2 : 0;
}

int32_t WrafReader::CheckOldDatabase() {
    return 0;
}

int32_t WrafReader::LoadOldEnvironment(const char* path) {
    return environment.BuildFromOldDatabase(path) == 0 ? 0 : 1;
}

int32_t WrafReader::LoadOldView() {
    return view.BuildFromOldDatabase() == 0 ? 0 : 1;
}

int32_t WrafReader::LoadOldComponentDefinitions() {
    int32_t result = 0;
    int32_t index = 0;
    MdDefinitionRow* row = nullptr;
    for (int32_t found = md_first_definition(index, row); found == kMdOk;
         found = md_next_definition(index, row)) {
        // The instance walk has its own cursor; the definition walk's stays where it is.
        MdInstanceRow* instance = nullptr;
        if (MdFindInstanceOf(index, instance) != kMdOk) {
            continue;
        }
        auto* definition = new (std::nothrow) HashedWraf_COMP_DEF();
        if (definition == nullptr) {
            result = 2;
            Message(kDefinitionFailed, {});
            continue;
        }
        definition->layer = WrafState().layer;
        if (definition->BuildFromOldDatabase(instance) != 0) {
            delete definition;
            result = 1;
            Message(kDefinitionFailed, {});
            continue;
        }
        for (char& c : definition->name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (HashedWraf_COMP_DEF* existing = definitions.Find(definition->name.c_str())) {
            definitions.Remove(existing);
            definitions.Insert(existing);
            delete definition;
            continue;
        }
        if (!definitions.Insert(definition)) {
            delete definition;
            result = 2;
            Message(kDefinitionFailed, {});
        }
    }
    return result;
}

int32_t WrafReader::CloseOldDatabase() {
    md_shutdown();
    return 0;
}
