// The board's answers to the aperture key collection: the widths of copper pours, planes and
// stack-up diagrams, the parts of patterns, dimensions and tables, the layers' title sheets and
// whether a net has nodes, each from the board object that holds it.
#pragma once

#include "Pcb/cam/GrbrMgr.h"

class BoardApertureKeyHooks : public ApertureKeyHooks {
public:
    bool GetCopperPourWidths(const DrawObj* pour, int32_t& line, int32_t& padSpoke,
                             int32_t& viaSpoke) override;
    int32_t GetPlaneLineWidth(const DrawObj* plane) override;
    void GetParts(const DrawObj* obj, std::vector<DrawObj*>& out) override;
    int32_t GetDiagramLineWidth(const DrawObj* diagram) override;
    bool GetTitleSheet(Layer* layer, int32_t& lineWidth, bool& named,
                       std::vector<DrawObj*>& items) override;
    bool NetHasNodes(int32_t netIndex) override;
};
