// The violation markers: object descriptions, message texts and where each marker goes.
#include "Pcb/drc/DrcMgr.h"

#include <cstring>

#include "Pcb/drc/DrcViolation.h"

void DrcMgr::FormatPoint(const AppPoint&, std::string& pointText, std::string& unitText) {
    pointText.clear();
    unitText.clear();
}
std::string DrcMgr::DescribeObject(const DrawObj*, int32_t, int32_t) { return {}; }
void DrcMgr::AddPairViolation(int32_t, int32_t, const DrcViolation&, const AppPoint&,
                              ViolationList&) {}
void DrcMgr::AddNetShortViolation(const Net*, int32_t, const DrawObj*, const DrawObj*) {}
void DrcMgr::AddTieMismatchViolation(const DrcViolation&, const char*, const char*) {}
void DrcMgr::AddPadIslandViolation(const std::vector<DrawObj*>&) {}
void DrcMgr::AddSameNetWarning(const Net*, const DrawObj*, const DrawObj*) {}
void DrcMgr::AddViaStyleMissingViolation(const Net*, const DrawObj*, const char*) {}
void DrcMgr::AddViaStyleViolation(const Net*, const DrawObj*, const char*, const char*) {}
void DrcMgr::AddViaCountViolation(const Net*, int32_t, const char*) {}
void DrcMgr::AddTieNotFoundViolation(const Net*, const char*) {}
void DrcMgr::AddTieNetCountViolation(const PcbPoly*) {}
void DrcMgr::AddUnnettedPadViolation(const DrawObj*, const char*) {}
void DrcMgr::AddTieGroupViolation(const PcbPoly*) {}
void DrcMgr::AddFreePadViolation(const DrawObj*, const char*) {}
void DrcMgr::AddWidthViolation(bool, const char*, int32_t, const char*, const DrawObj*) {}
void DrcMgr::AddComponentSideViolation(const Pattern*, const char*) {}
void DrcMgr::AddComponentHeightViolation(const Pattern*, const char*, const char*) {}
void DrcMgr::AddRoomMemberViolation(const Pattern*, const char*) {}
void DrcMgr::AddEmptyRoomViolation(const Room*) {}
void DrcMgr::AddComponentPropertyWarning(const Pattern*) {}
void DrcMgr::AddSpacingViolation(const Pattern*, const Pattern*, int32_t, int32_t, const char*) {}
bool DrcMgr::AreJoined(DrawObj*, DrawObj*) { return true; }
AppPoint DrcMgr::NetLocation(const Net*) { return AppPoint(254000, 254000); }

bool DrcMgr::TieValueLess::operator()(const std::string& a, const std::string& b) const {
    return std::strcoll(a.c_str(), b.c_str()) < 0;
}
void DrcMgr::BuildTieMap() {}
void DrcMgr::CheckTieGroups() { tieMap_.clear(); }
