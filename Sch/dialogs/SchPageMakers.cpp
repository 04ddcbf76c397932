// The page makers' defaults: the component pages, and an empty page for every page whose
// owner has not installed one.
#include "Sch/dialogs/SchPageMakers.h"

#include "Sch/dialogs/SchComponentPage.h"
#include "Sch/dialogs/SchComponentPinPage.h"
#include "cmn/dialogs/MorvelPropertyPage.h"

namespace {

// Hands out the object that makes the schematic sheets' property pages. One process-wide pointer
// names the installed maker; while it is null, GetSchPageMakers falls back to a shared default
// object, whose net, keyboard and mouse pages are empty ones. Callers should fetch the maker when
// they need it, because a later installation changes the answer.
SchPageMakers& DefaultMakers() {
    static SchPageMakers makers;
    return makers;
}

// Returns a reference to the pointer itself, so that SetSchPageMakers can assign through it.
SchPageMakers*& InstalledMakers() {
    static SchPageMakers* makers = nullptr;
    return makers;
}

}  // namespace

std::unique_ptr<MorvelPropertyPage> MakeEmptyPage(MorvelPropertySheet* sheet) {
    return std::make_unique<MorvelPropertyPage>(sheet);
}

std::unique_ptr<MorvelPropertyPage> SchPageMakers::MakeComponentPage(MorvelPropertySheet* sheet,
                                                                     int32_t partNumber) {
    return std::make_unique<SchComponentPage>(sheet, partNumber);
}

std::unique_ptr<MorvelPropertyPage> SchPageMakers::MakeComponentPinPage(
    MorvelPropertySheet* sheet) {
    return std::make_unique<SchComponentPinPage>(sheet);
}

std::unique_ptr<MorvelPropertyPage> SchPageMakers::MakeNetPage(MorvelPropertySheet* sheet, Net*,
                                                               bool) {
    return MakeEmptyPage(sheet);
}

std::unique_ptr<MorvelPropertyPage> SchPageMakers::MakeKeyboardPage(MorvelPropertySheet* sheet) {
    return MakeEmptyPage(sheet);
}

std::unique_ptr<MorvelPropertyPage> SchPageMakers::MakeMousePage(MorvelPropertySheet* sheet) {
    return MakeEmptyPage(sheet);
}

// Keeps a raw pointer, so the makers must outlive their installation. A null answer means that the
// defaults were in use; passing the answer back restores them.
SchPageMakers* SetSchPageMakers(SchPageMakers* makers) {
    SchPageMakers* previous = InstalledMakers();
    InstalledMakers() = makers;
    return previous;
}

SchPageMakers& GetSchPageMakers() {
    SchPageMakers* installed = InstalledMakers();
    return installed != nullptr ? *installed : DefaultMakers();
}
