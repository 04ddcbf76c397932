// Texts the design manager's lists make from the design.
#include "Sch/designmgr/DMVListTexts.h"

#include "Sch/designmgr/DMVSchList.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"

// Gathers attribute names as column titles and strips the blanks around typed names.
void AddAttributeTitles(AttrMgr& attrs, size_t fixed, std::vector<std::string>& titles) {
    for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
        const std::string name = attr->GetName();
        // A nameless attribute counts as seen, so it adds no title.
        bool seen = name.empty();
        // Titles appended by earlier turns are searched too, so an attribute shared by many parts
        // is offered once.
        for (size_t t = fixed; t < titles.size() && !seen; ++t) {
            seen = DMVSchList::Same(titles[t], name);
        }
        if (!seen) {
            titles.push_back(name);
        }
    }
}

std::string TrimName(const std::string& typed) {
    const char* blanks = " \t\r\n";
    const size_t first = typed.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
}
