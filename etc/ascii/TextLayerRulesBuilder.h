// The per-layer rules ("(LAYERATTRS") of a text design file's nets, net classes and
// class-to-class entries.
#pragma once

#include "etc/ascii/TextBuildValues.h"

class LayerRulesMgr;

// Each entry's attributes into the rules of its layer (an entry without a layer name is
// skipped), each replacing one of its name there. The entries are taken; false with error 5316
// at the first rule the list refuses.
bool MoveTextLayerRules(LayerRulesMgr& target, TextLayerAttrsList* layers);
// The same into the rules the class hooks keep for the owner (a net class, or the attribute list
// of a class-to-class entry); without such rules the entries are dropped.
bool AddTextLayerRules(const void* owner, TextLayerAttrsList* layers);
