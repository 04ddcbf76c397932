// The add-on topic both viewers share: one operation per add-on function, the session state of
// a client (one cursor per kind of get-first and get-next function), and the look-ups the
// functions are built from. The viewer's topic derives from it, supplies what is left abstract
// here and adds its own functions. Functions that would change a design all answer 32121.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/addon/KyxTopicObj.h"
#include "cmn/addon/KyxWalk.h"
#include "cmn/shell/ADesign.h"

class Attr;
class Design;
class DrawObj;
class Layer;
class Net;
class NetClass;
struct ClassToClassEntry;

// An add-on function's operation: the argument block in, the answer block out, the result code.
#define KYX_OPERATION(name) \
    virtual int32_t name(const ParameterBlock& arguments, ParameterBlock& answer)

struct KyxGridEntry {
    int32_t position = 0;
    std::string text;
    bool operator==(const KyxGridEntry&) const = default;
};

class CmnKyxTopicObj : public KyxTopicObj, public DesignCloseListener {
public:
    CmnKyxTopicObj();
    ~CmnKyxTopicObj() override;

    // Notes the current design, whose objects the calls' cursors will hold.
    bool Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
              uint8_t* output, int32_t capacity, int32_t* outputSize) override;
    // Ends every walk but the grid walk, and the open-design count.
    void ResetSession() override;
    // A design whose objects the walks hold is closing: the walks end (the session stays open).
    void OnDesignClosing(ADesign* design) override;

    // 0 to 3600.
    virtual bool IsValidAngle(int32_t value) const { return value >= 0 && value <= 3600; }
    // Above 0 and at most the viewer's largest size; the common topic takes none.
    virtual bool IsValidSize(int32_t value) const { return false; }
    // Look-ups by id in the current design: 0 with the object, else the code of what was wrong.
    int32_t FindNet(int32_t id, Net** net) const;
    int32_t FindNetClass(int32_t id, NetClass** netClass) const;
    int32_t FindClassToClassRule(int32_t first, int32_t second, ClassToClassEntry** rule) const;
    virtual int32_t GetLayerById(int32_t id, Layer** layer) const;
    virtual int32_t GetLayerByName(const char* name, Layer** layer) const = 0;
    virtual DrawObj* FindObjectById(int32_t kindFilter, int32_t id) const = 0;
    // The object leaves every walk; true.
    virtual bool ForgetObject(DrawObj* object);

    // The operation every function that would change a design is bound to: 32121.
    KYX_OPERATION(NotSupported);

    // The common functions. Those of the viewer's own (the session, print jobs, components)
    // are the viewer topic's.
    KYX_OPERATION(OpenDesign) = 0;
    KYX_OPERATION(CloseDesign) = 0;
    KYX_OPERATION(GetDesignInfo);
    KYX_OPERATION(GetFirstPrintJob) = 0;
    KYX_OPERATION(GetNextPrintJob) = 0;
    KYX_OPERATION(OutputPrintJobByName) = 0;
    KYX_OPERATION(OutputSelectedPrintJobs) = 0;
    KYX_OPERATION(SelectPrintJob) = 0;
    KYX_OPERATION(DeselectPrintJob) = 0;
    KYX_OPERATION(SelectAllPrintJobs) = 0;
    KYX_OPERATION(ModifyPrintJob) = 0;
    KYX_OPERATION(GetFirstDesignAttribute);
    KYX_OPERATION(GetNextDesignAttribute);
    KYX_OPERATION(GetFirstLayer);
    KYX_OPERATION(GetNextLayer);
    KYX_OPERATION(GetLayerById);
    KYX_OPERATION(GetLayerByName);
    KYX_OPERATION(GetFirstLayerItem);
    KYX_OPERATION(GetNextLayerItem);
    KYX_OPERATION(GetFirstNet);
    KYX_OPERATION(GetNextNet);
    KYX_OPERATION(GetNetById);
    KYX_OPERATION(GetNetByName);
    KYX_OPERATION(GetFirstNetNode);
    KYX_OPERATION(GetNextNetNode);
    KYX_OPERATION(GetFirstNetAttribute);
    KYX_OPERATION(GetNextNetAttribute);
    KYX_OPERATION(GetFirstNetClass);
    KYX_OPERATION(GetNextNetClass);
    KYX_OPERATION(GetNetClassById);
    KYX_OPERATION(GetNetClassByName);
    KYX_OPERATION(GetFirstNetClassNet);
    KYX_OPERATION(GetNextNetClassNet);
    KYX_OPERATION(GetFirstNetClassAttribute);
    KYX_OPERATION(GetNextNetClassAttribute);
    KYX_OPERATION(GetFirstClassToClass);
    KYX_OPERATION(GetNextClassToClass);
    KYX_OPERATION(GetClassToClassById);
    KYX_OPERATION(GetFirstClassToClassAttribute);
    KYX_OPERATION(GetNextClassToClassAttribute);
    KYX_OPERATION(GetFirstGrid);
    KYX_OPERATION(GetNextGrid);
    KYX_OPERATION(GetTextStyle);
    KYX_OPERATION(AddTextStyle);
    KYX_OPERATION(DeleteTextStyle);
    KYX_OPERATION(ModifyTextStyle);
    KYX_OPERATION(GetFirstSelectedItem);
    KYX_OPERATION(GetNextSelectedItem);
    KYX_OPERATION(GetFirstComponent) = 0;
    KYX_OPERATION(GetNextComponent) = 0;
    KYX_OPERATION(GetCompByRefDes) = 0;
    KYX_OPERATION(GetFirstCompAttribute) = 0;
    KYX_OPERATION(GetNextCompAttribute);
    KYX_OPERATION(HighlightArc);
    KYX_OPERATION(HighlightAttribute);
    KYX_OPERATION(HighlightDetail);
    KYX_OPERATION(HighlightField);
    KYX_OPERATION(HighlightLine);
    KYX_OPERATION(HighlightMetaFile);
    KYX_OPERATION(HighlightPoint);
    KYX_OPERATION(HighlightText);
    KYX_OPERATION(HighlightTable);
    KYX_OPERATION(UnHighlightArc);
    KYX_OPERATION(UnHighlightAttribute);
    KYX_OPERATION(UnHighlightDetail);
    KYX_OPERATION(UnHighlightField);
    KYX_OPERATION(UnHighlightLine);
    KYX_OPERATION(UnHighlightMetaFile);
    KYX_OPERATION(UnHighlightPoint);
    KYX_OPERATION(UnHighlightText);
    KYX_OPERATION(UnHighlightTable);
    KYX_OPERATION(HighlightNet);
    KYX_OPERATION(UnHighlightNet);
    KYX_OPERATION(UnHighlightAll);

protected:
    // What a get-next function answers before the family's own step: 32145 while no walk of
    // its kind runs.
    template <typename T>
    static int32_t NoWalkCode(const KyxWalk<T>& walk) {
        return walk.Running() ? 0 : 32145;
    }

    // The session's walks.
    KyxWalk<Layer*> layers_;
    KyxWalk<DrawObj*> layerItems_;
    // All nets, or the nets of one class: one walk for both.
    KyxWalk<Net*> nets_;
    KyxWalk<Attr*> designAttributes_;
    KyxWalk<DrawObj*> selectedItems_;
    KyxWalk<NetClass*> netClasses_;
    KyxWalk<ClassToClassEntry*> classToClassRules_;
    KyxWalk<DrawObj*> netItems_;
    KyxWalk<DrawObj*> netNodes_;
    KyxWalk<Attr*> componentAttributes_;
    KyxWalk<Attr*> netAttributes_;
    KyxWalk<Attr*> netClassAttributes_;
    int32_t netClassAttributesClass_ = 0;
    KyxWalk<Attr*> classToClassAttributes_;
    // Copies of the grid entries; a session reset leaves this walk alone.
    KyxWalk<KyxGridEntry> grids_;

private:
    // The designs whose objects the walks may hold, since the last reset.
    std::vector<ADesign*> walkedDesigns_;
};
