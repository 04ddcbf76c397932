// The ODB++ layer record and its stored form.
#include "Pcb/odb/ODBLayer.h"

#include <algorithm>
#include <iterator>

#include "cmn/files/FileObj.h"
#include "gen/GenStr.h"

// Copying, editing, reading and comparing a layer follow shared rules for its context and its
// included layers. Assignment, which the copy constructor also uses, and Read both go through
// SetLayerType, so the context they leave follows from the type. Both rebuild the included layers
// through AddIncludedLayer, which avoids names that differ only in case. Read takes the fixed
// fields first, then the flags, and treats what is left of the record as included layer names.
ODBLayer& ODBLayer::operator=(const ODBLayer& other) {
    if (this == &other) {
        return *this;
    }
    name_ = other.name_;
    context_ = other.context_;
    SetLayerType(other.layerType_);
    polarity_ = other.polarity_;
    ClearIncludedLayers();
    for (const std::string& layer : other.included_) {
        AddIncludedLayer(layer);
    }
    mirror = other.mirror;
    pads = other.pads;
    vias = other.vias;
    refDes = other.refDes;
    typeText = other.typeText;
    valueText = other.valueText;
    title = other.title;
    noMountingHoleCopper = other.noMountingHoleCopper;
    platedHoles = other.platedHoles;
    nonPlatedHoles = other.nonPlatedHoles;
    startLayer_ = other.startLayer_;
    endLayer_ = other.endLayer_;
    selected = other.selected;
    return *this;
}

// Overwrites the context each time, so a SetContext call that should last has to come after it.
void ODBLayer::SetLayerType(int32_t type) {
    layerType_ = type;
    context_ = type == kDocument || type == kComponent ? kContextMisc : kContextBoard;
}

// With Top and Bottom in the list, adding TOP leaves Bottom and TOP: the latest spelling wins and
// goes last.
void ODBLayer::AddIncludedLayer(const std::string& name) {
    RemoveIncludedLayer(name);
    included_.push_back(name);
}

void ODBLayer::RemoveIncludedLayer(const std::string& name) {
    const auto found = std::find_if(included_.begin(), included_.end(), [&](const std::string& n) {
        return StrCompareNoCase(n.c_str(), name.c_str()) == 0;
    });
    // Erasing one match is enough, since AddIncludedLayer removes an equal name before it adds
    // one.
    if (found != included_.end()) {
        included_.erase(found);
    }
}

const char* ODBLayer::TypeWord(int32_t type) {
    // Indexed by the layer type constants, so the words must stay in the order of their values.
    static const char* const kWords[] = {"SIGNAL",      "POWER_GROUND", "MIXED", "SOLDER_MASK",
                                         "SOLDER_PASTE", "SILK_SCREEN", "DRILL", "ROUT",
                                         "DOCUMENT",    "COMPONENT"};
    return type >= 0 && type < static_cast<int32_t>(std::size(kWords)) ? kWords[type] : "";
}

bool ODBLayer::Read(FileObj* stream) {
    int16_t context = 0;
    int16_t type = 0;
    int16_t polarity = 0;
    if (!stream->GetStringValue(&name_) || !stream->GetInt16(&context) ||
        !stream->GetInt16(&type) || !stream->GetInt16(&polarity) ||
        !stream->GetStringValue(&startLayer_) || !stream->GetStringValue(&endLayer_)) {
        return false;
    }
    // All three values are checked before they are stored; the texts read above are already in
    // place by then.
    if ((context != kContextBoard && context != kContextMisc) || type < 0 || type > kLastType ||
        (polarity != kPositive && polarity != kNegative)) {
        return false;
    }
    context_ = context;
    SetLayerType(type);
    polarity_ = polarity;
    // The order of this array is the order of the flag bytes in the record, so reordering it would
    // assign stored flags to the wrong members.
    bool* const flags[] = {&selected, &mirror,    &pads,  &vias,
                           &refDes,   &typeText,  &valueText, &title,
                           &noMountingHoleCopper, &platedHoles, &nonPlatedHoles};
    for (bool* flag : flags) {
        uint8_t byte = 0;
        if (!stream->GetByte(&byte)) {
            return false;
        }
        // Only the value 1 sets a flag.
        *flag = byte == 1;
    }
    ClearIncludedLayers();
    // No count is stored: names are read until the record runs out, and a repeated name collapses
    // into one entry.
    while (stream->HasBytesLeft()) {
        std::string layer;
        if (!stream->GetStringValue(&layer)) {
            return false;
        }
        AddIncludedLayer(layer);
    }
    return true;
}

bool ODBLayer::operator==(const ODBLayer& other) const {
    // Names compare with case here, and the included layers must match in order as well.
    return name_ == other.name_ && context_ == other.context_ &&
           layerType_ == other.layerType_ && polarity_ == other.polarity_ &&
           startLayer_ == other.startLayer_ && endLayer_ == other.endLayer_ &&
           included_ == other.included_ && selected == other.selected &&
           mirror == other.mirror && pads == other.pads && vias == other.vias &&
           refDes == other.refDes && typeText == other.typeText &&
           valueText == other.valueText && title == other.title &&
           noMountingHoleCopper == other.noMountingHoleCopper &&
           platedHoles == other.platedHoles && nonPlatedHoles == other.nonPlatedHoles;
}
