// The field sets of a text design header.
#include "etc/ascii/TextFieldSetBuilder.h"

#include <iterator>
#include <memory>

#include "etc/ascii/TextGrammarValues.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldReg.h"
#include "cmn/shell/WinUtil.h"

namespace {

constexpr uint32_t kDefaultSetName = 2171;
// The field kinds of the design strings.
constexpr int32_t kDateKind = 8001;
constexpr int32_t kTimeKind = 8003;
constexpr int32_t kAuthorKind = 8005;
constexpr int32_t kRevisionKind = 8006;
constexpr int32_t kTitleKind = 8008;

// The set the fields of the construct being read go to; -1 outside one.
int32_t currentSet = -1;
// The number of the note that set took last; 0 before its first.
int32_t lastNote = 0;

FieldMgr* Fields() {
    if (InTextSchematic()) {
        return nullptr;
    }
    Design* design = CurrentDesign;
    return design != nullptr ? design->fieldMgr : nullptr;
}

}  // namespace

void BeginTextDesignInfo() {
    currentSet = -1;
    FieldMgr* fields = Fields();
    if (fields != nullptr && fields->SetCount() > 0) {
        fields->RemoveSet(0);
    }
}

void BeginTextFieldSet(std::string* name) {
    const std::unique_ptr<std::string> owned(name);
    FieldMgr* fields = Fields();
    currentSet = -1;
    if (fields == nullptr) {
        return;
    }
    currentSet = fields->AddSet();
    lastNote = 0;
    fields->SetSetName(currentSet, owned != nullptr ? *owned : std::string());
}

void AddTextFieldDef(std::string* name, std::string* value) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<std::string> ownedValue(value);
    FieldMgr* fields = Fields();
    // A field needs a name; the grammar gives both strings.
    if (fields == nullptr || currentSet < 0 || currentSet >= fields->SetCount() ||
        ownedName == nullptr || ownedName->empty() || ownedValue == nullptr) {
        return;
    }
    FieldTable& table = fields->GetFieldTable();
    const int32_t kind = GetFieldKind(*ownedName);
    if (kind == kUserFieldKind) {
        table.AddUserField(*ownedName, *ownedValue, currentSet);
    } else {
        table.SetValue(kind, *ownedValue, currentSet);
    }
}

void AddTextFieldNote(int32_t kind, std::string* text) {
    const std::unique_ptr<std::string> owned(text);
    FieldMgr* fields = Fields();
    if (fields == nullptr || currentSet < 0 || owned == nullptr) {
        return;
    }
    NoteTable& notes = fields->GetNoteTable(kind);
    if (currentSet >= notes.ListCount()) {
        return;
    }
    const int32_t number = notes.AppendNote(currentSet);
    notes.SetNote(number, owned->c_str(), 0, currentSet);
    lastNote = kind == 0 ? number : 0;
}

void SetTextFieldNoteAnnotation(int32_t code) {
    FieldMgr* fields = Fields();
    if (fields == nullptr || currentSet < 0 || lastNote < 1 || code == 0) {
        return;
    }
    NoteTable& notes = fields->GetNoteTable(0);
    const std::string text = notes.GetNote(lastNote, currentSet).text;
    notes.SetNote(lastNote, text.c_str(), code, currentSet);
}

void EndTextDesignInfo(std::string* title, std::string* author, std::string* date,
                       std::string* time, std::string* revision) {
    const std::unique_ptr<std::string> owned[] = {
        std::unique_ptr<std::string>(title), std::unique_ptr<std::string>(author),
        std::unique_ptr<std::string>(date), std::unique_ptr<std::string>(time),
        std::unique_ptr<std::string>(revision)};
    const int32_t kinds[] = {kTitleKind, kAuthorKind, kDateKind, kTimeKind, kRevisionKind};
    currentSet = -1;
    FieldMgr* fields = Fields();
    if (fields == nullptr) {
        return;
    }
    if (fields->SetCount() == 0) {
        const int32_t set = fields->AddSet();
        fields->SetSetName(set, LoadResString(kDefaultSetName));
    }
    for (size_t i = 0; i < std::size(kinds); ++i) {
        if (owned[i] != nullptr) {
            fields->GetFieldTable().SetValue(kinds[i], *owned[i], 0);
        }
    }
}
