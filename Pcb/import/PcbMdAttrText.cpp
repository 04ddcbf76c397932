// The texts of an attribute the older database import makes.
#include "Pcb/import/PcbMdAttrText.h"

#include "cmn/attributes/Attr.h"

bool SetAttrNameAndValue(Attr& attr, const char* name, const char* value) {
    // A text without a style keeps its bounds: the style goes back once both texts are in.
    const int32_t style = attr.GetStyleIndex();
    attr.SetStyleIndex(MorvelText::kNoStyle);
    const bool set = attr.SetName(name) && attr.SetValue(value);
    attr.SetStyleIndex(style);
    return set;
}
