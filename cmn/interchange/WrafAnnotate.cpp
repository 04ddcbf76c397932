// The annotation record's text form: option records and items after their openers, up to the
// record's closer.
#include "cmn/interchange/WrafAnnotate.h"

#include <new>

#include "cmn/files/FileTok.h"

namespace {

namespace K = WrafKeyword;

// The kinds of free graphics a sheet's annotations hold.
bool IsAnnotationItem(int32_t keyword) {
    switch (keyword) {
        case K::Arc: case K::C: case K::Cv: case K::DIMENSION: case K::Fl: case K::Fr:
        case K::L: case K::Poly: case K::Pv: case K::R: case K::T:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Wraf_ANNOTATE::ReadFields(FileTok& tok) {
    // A record read again starts afresh: the items of the earlier read are freed here.
    items.clear();
    items.shrink_to_fit();
    bool ok = false;
    try {
        items.reserve(kCapacityStep);
        ok = ReadItems(tok);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    line = tok.GetLineNumber();
    return ok;
}

bool Wraf_ANNOTATE::ReadItems(FileTok& tok) {
    while (true) {
        int32_t id = 0;
        if (!tok.ReadKeyword(id)) {
            return false;
        }
        if (id == K::Closer) {
            return true;
        }
        if (id == K::OptionOpener) {
            if (!WrafReadOption(tok)) {
                return false;
            }
            continue;
        }
        if (id != K::Opener || !tok.ReadKeyword(id) || !IsAnnotationItem(id)) {
            return false;
        }
        std::unique_ptr<Wraf_Obj> item = WrafMakeRecord(id);
        if (item == nullptr || !item->Read(tok)) {
            return false;
        }
        items.emplace_back(std::move(item));
        // The array grows by a whole step once it is full (bad_alloc is the caller's).
        if (items.size() == items.capacity()) {
            items.reserve(items.capacity() + kCapacityStep);
        }
    }
}
