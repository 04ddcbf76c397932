// The add-on topic both viewers share: one operation per add-on function, the session state of
// a client (one cursor per kind of get-first and get-next function), and the look-ups the
// functions are built from. The viewer's topic derives from it, supplies what is left abstract
// here and adds its own functions. Functions that would change a design all answer 32121.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cmn/addon/KyxTopicObj.h"
#include "cmn/addon/KyxWalk.h"
#include "cmn/shell/ADesign.h"

class AppPoint;
class Attr;
class Design;
class DrawObj;
class HighlightTopicObj;
class Layer;
class Net;
class NetClass;
class TextStyle;
struct ClassToClassEntry;
struct KyxRecordLayout;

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
    // The name each viewer's topic is registered under on the add-on channel.
    static constexpr const char* kEndpointName = "MORVEL_KYX";
    // The file command of either viewer's main frame that closes the active design.
    static constexpr uint32_t kCommandCloseDesign = 32770;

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

    // The record fillers: each writes the record of the object into the bytes it is given
    // (fields it does not set keep what the bytes held) and answers 0, or the code of what
    // was wrong (32141 for an object of another kind than the record describes).
    virtual int32_t FillArcRecord(DrawObj* object, std::span<uint8_t> record);
    // The attribute filler in the shape of the object fillers.
    int32_t FillAttributeRecordOf(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillFieldRecord(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillPointRecord(DrawObj* object, std::span<uint8_t> record);
    // A bare coordinate (kind 901), as room and polygon outlines give them.
    virtual int32_t FillPointAtRecord(const AppPoint& point, std::span<uint8_t> record);
    virtual int32_t FillPolygonRecord(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillTextRecord(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillTableRecord(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillMetafileRecord(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillDetailRecord(DrawObj* object, std::span<uint8_t> record);
    virtual int32_t FillClassToClassRecord(int32_t firstClass, int32_t secondClass,
                                           std::span<uint8_t> record);
    virtual int32_t FillClassToClassRecord(const ClassToClassEntry& rule,
                                           std::span<uint8_t> record);
    virtual int32_t FillNetRecord(Net* net, std::span<uint8_t> record);
    virtual int32_t FillNetClassRecord(NetClass* netClass, std::span<uint8_t> record);
    virtual int32_t FillLineRecord(DrawObj* object, std::span<uint8_t> record);
    // The common layer record holds the layer id only; the viewer's topic fills the rest.
    virtual int32_t FillLayerRecord(Layer* layer, std::span<uint8_t> record);
    // 32004 when the style's fonts cannot be read.
    virtual int32_t FillTextStyleRecord(TextStyle* style, std::span<uint8_t> record);
    virtual int32_t FillDesignInfoRecord(std::span<uint8_t> record);
    // The item record of any object (its item type, then its own record); the viewer's topic
    // builds it. 0 with the record, else the code, the record possibly half made.
    virtual int32_t GetItemRecord(DrawObj* object, std::vector<uint8_t>* record) = 0;
    // Adds the object's item record under the id when it could be built; the code of
    // GetItemRecord.
    int32_t AddItemParameter(DrawObj* object, int32_t parameterId, ParameterBlock& answer);
    // Applies a text style record to the style (a copy the caller holds): 0, with changed set
    // when something differed, or the code of the first value refused.
    virtual int32_t ApplyTextStyleRecord(TextStyle* style, std::span<const uint8_t> record,
                                         bool* changed);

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
    // The net of parameter 31, the class of 29 and the rule between the classes of 6 and 7:
    // 32258 when a parameter is missing, else the look-up's code.
    int32_t ReadNet(const ParameterBlock& arguments, Net** net) const;
    int32_t ReadNetClass(const ParameterBlock& arguments, NetClass** netClass) const;
    int32_t ReadClassToClassRule(const ParameterBlock& arguments, ClassToClassEntry** rule) const;
    // The records of the walks' elements, each sized and filled: (element, record) -> code.
    int32_t FillItemEntry(DrawObj* object, std::vector<uint8_t>& record);
    int32_t FillLayerEntry(Layer* layer, std::vector<uint8_t>& record);
    int32_t FillNetEntry(Net* net, std::vector<uint8_t>& record);
    int32_t FillNetClassEntry(NetClass* netClass, std::vector<uint8_t>& record);
    int32_t FillClassToClassEntry(ClassToClassEntry* rule, std::vector<uint8_t>& record);
    // The attribute record of a walk: origin, bounding box and right-reading flag and the
    // three owner fields cleared (then the walk sets its owner).
    int32_t FillWalkedAttributeRecord(Attr* attr, std::vector<uint8_t>& record);
    // The record of the net-class attribute walk, owned by the class its first call named.
    int32_t FillNetClassAttributeRecord(Attr* attr, std::vector<uint8_t>& record);
    // The record of the component-attribute walk, owned by the component of that id.
    int32_t FillComponentAttributeRecord(Attr* attr, std::vector<uint8_t>& record);
    // Starts the component-attribute walk that GetNextCompAttribute continues, over the
    // attributes of the component of that id, and answers the first.
    int32_t AnswerFirstComponentAttribute(int32_t componentId, const std::vector<Attr*>& attributes,
                                          ParameterBlock& answer);
    // The design a highlight function changes: marked changed (the document's flag and the
    // design's own) before anything else is checked.
    static void MarkDesignChanged();

    // A filler of an object's record, as the highlight functions refill their argument.
    using ObjectFiller = int32_t (CmnKyxTopicObj::*)(DrawObj*, std::span<uint8_t>);
    // One highlight or unhighlight (colour read: highlight) of the object the record names,
    // refilled into the answer: 32141 when no object has the record's id, the wrong-kind code
    // (before anything is highlighted) when the predicate refuses the one that has. The
    // partner, when given, is told of the highlight.
    int32_t HighlightRecordObject(const ParameterBlock& arguments, ParameterBlock& answer,
                                  const KyxRecordLayout& layout, ObjectFiller filler,
                                  bool (*accepts)(const DrawObj*), bool readColour,
                                  int32_t wrongKind, HighlightTopicObj* partner = nullptr);
    // The net record of the walk's element, for the net walk and the class-net walk.
    int32_t AnswerNetFrom(Net* const* net, ParameterBlock& answer);
    // The net highlight and unhighlight (colour read: highlight) of the net a record names.
    int32_t HighlightNetRecord(const ParameterBlock& arguments, ParameterBlock& answer,
                               bool readColour);
    // The colour parameter: 0 with the colour, 32258 missing, 32171 outside 0 to 20.
    static int32_t ReadHighlightColour(const ParameterBlock& arguments, uint8_t* colour);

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
    // The object id of the component whose attributes that walk gives.
    int32_t componentAttributesOwner_ = 0;
    KyxWalk<Attr*> netAttributes_;
    // The net id given to the first call of that walk.
    int32_t netAttributesNet_ = 0;
    KyxWalk<Attr*> netClassAttributes_;
    int32_t netClassAttributesClass_ = 0;
    KyxWalk<Attr*> classToClassAttributes_;
    // Copies of the grid entries; a session reset leaves this walk alone.
    KyxWalk<KyxGridEntry> grids_;

private:
    // The designs whose objects the walks may hold, since the last reset.
    std::vector<ADesign*> walkedDesigns_;
};
