// The plane sheet (template 535): the plane page, the net page and the geometry page over a
// template plane. It only shows: OK is hidden and Cancel closes it.
#pragma once

#include <cstdint>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class PcbNetPropertyPage;
class Plane;
class PlanePropertyPage;
class PolygonGeomPage;

class PlanePropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 535;
    static constexpr uint32_t kCannotOpen = 5139;

    // The sheet of placed planes.
    PlanePropertySheet(Plane* plane, const PolyCommonInfo& info, plat::Window* parent = nullptr);
    // The prototype for new planes.
    explicit PlanePropertySheet(Plane* plane, plat::Window* parent = nullptr);

    PlanePropertyPage* GetPlanePage() const;
    PcbNetPropertyPage* GetNetPage() const;
    PolygonGeomPage* GetGeometryPage() const;

protected:
    bool OnInitControls() override;

private:
    Plane* plane;
    PolyCommonInfo commonInfo;
};
