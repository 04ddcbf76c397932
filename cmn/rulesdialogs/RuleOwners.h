// The rule owners of the current design that the rules dialogs list: its nets in the net
// manager's order, its net classes in the class manager's order, and the per-layer rules of a
// class or a class pair.
#pragma once

#include <vector>

class LayerRulesMgr;
class Net;
class NetClass;
class NetClassMgr;
class NetMgr;

NetMgr* CurrentNetMgr();
NetClassMgr* CurrentNetClassMgr();
std::vector<Net*> CurrentNets();
std::vector<NetClass*> CurrentNetClasses();
// The per-layer rules the board document keeps for a class or for a class pair's rule list;
// null when it keeps none.
LayerRulesMgr* ClassLayerRules(const void* owner);
