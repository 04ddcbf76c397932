// The schematic viewer's add-on topic, registered on the add-on channel as MORVEL_KYX: the
// common functions, where a layer is a sheet, plus the schematic's own (components with their
// placed symbols and pins, symbol and component attributes, the nets of a bus, sheets as print
// jobs, and the highlighting of buses, pins, ports, symbols and wires). Every function that
// would change a design answers 32121. While a client's design session is open the design's
// change notifications are off; its end sends the observers one reset.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Sch/addon/SchKyxIdMap.h"
#include "cmn/addon/CmnKyxTopicObj.h"

class Attr;
class CmpInst;
class CmpPin;
class Design;
class Net;
class Pin;
class Sheet;
class Symbol;

class SchKyxTopicObj : public CmnKyxTopicObj {
public:
    SchKyxTopicObj();
    ~SchKyxTopicObj() override;

    // Names the endpoint and starts with an empty session; false, which the caller ignores.
    bool Init();

    // Empties every schematic cursor (the print-job walk stays), then the common ones.
    void ResetSession() override;
    // The cancel dialog's Cancel: notifications on again with one reset, the session ended.
    void Cancel() override;
    // The object leaves the schematic cursors as well as the common ones.
    bool ForgetObject(DrawObj* object) override;
    // A closing design the session switched off is forgotten: nothing wakes it later.
    void OnDesignClosing(ADesign* design) override;

    // --- look-ups (SchKyxTopicObj.cpp) ---
    // The sheet of that name in any case: 32007 null, 32185 empty, 32216 none.
    int32_t FindLayerByName(const char* name, Sheet** sheet) const;
    int32_t GetLayerByName(const char* name, Layer** layer) const override;
    // The object on a sheet, or pin of a placed symbol, whose serial number is the id; null for
    // none (the filter is not used).
    DrawObj* FindObjectById(int32_t unused, int32_t id) const override;
    // By reference designator, exactly: 32007 null, 32181 empty, 32141 none.
    int32_t FindComponent(const char* refDes, CmpInst** component) const;
    // A placed symbol by "U1:B", "U1:2" or a bare "U1" (its only, else its first placed part).
    int32_t FindSymbol(const char* reference, Symbol** symbol) const;
    int32_t FindSymbolByPartNumber(const char* refDes, int32_t partNumber,
                                   Symbol** symbol) const;

    // --- the records (SchKyxFillers.cpp) ---
    // The common layer record with the sheet's name and its place in the sheet order.
    int32_t FillLayerRecord(Layer* layer, std::span<uint8_t> record) override;
    // The item type, then the object's record: 32142 for a net node that names no pin, 32172
    // for a kind the interface does not expose.
    int32_t GetItemRecord(DrawObj* object, std::vector<uint8_t>* record) override;
    int32_t FillBusRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillWireRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillPortRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillSymbolPinRecord(DrawObj* object, std::span<uint8_t> record);
    // 32141 when the symbol's component is missing (the record is filled as far as it goes).
    int32_t FillSymbolRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillComponentRecord(CmpInst* component, std::span<uint8_t> record);
    // A library pin of a component whose part is not placed.
    int32_t FillLibraryPinRecord(CmpPin* pin, CmpInst* component, std::span<uint8_t> record);
    // The placed pin when the pin's part is placed, else the library pin.
    int32_t FillCompPinRecord(CmpPin* pin, CmpInst* component, std::span<uint8_t> record);
    // 32004 for a number that names no sheet.
    int32_t FillPrintJobRecord(int32_t sheetNumber, std::span<uint8_t> record);

    // --- the session (SchKyxTopicObj.cpp) ---
    KYX_OPERATION(OpenDesign) override;
    KYX_OPERATION(CloseDesign) override;

    // --- components, symbols, pins, attributes and bus nets (SchKyxQueries.cpp) ---
    KYX_OPERATION(GetFirstComponent) override;
    KYX_OPERATION(GetNextComponent) override;
    KYX_OPERATION(GetCompByRefDes) override;
    KYX_OPERATION(GetFirstCompAttribute) override;
    KYX_OPERATION(GetFirstSymAttribute);
    KYX_OPERATION(GetNextSymAttribute);
    KYX_OPERATION(GetFirstCompSymbol);
    KYX_OPERATION(GetNextCompSymbol);
    KYX_OPERATION(GetCompSymbolByRefDes);
    KYX_OPERATION(GetCompSymbolByPartNumber);
    KYX_OPERATION(GetFirstCompPin);
    KYX_OPERATION(GetNextCompPin);
    KYX_OPERATION(GetFirstSymbolPin);
    KYX_OPERATION(GetNextSymbolPin);
    KYX_OPERATION(GetFirstBusNet);
    KYX_OPERATION(GetNextBusNet);
    KYX_OPERATION(GetFirstSymbol);
    KYX_OPERATION(GetNextSymbol);

    // --- highlighting (SchKyxHighlight.cpp) ---
    KYX_OPERATION(HighlightBus);
    KYX_OPERATION(HighlightPin);
    KYX_OPERATION(HighlightPort);
    KYX_OPERATION(HighlightSymbol);
    KYX_OPERATION(HighlightWire);
    KYX_OPERATION(UnHighlightBus);
    KYX_OPERATION(UnHighlightPin);
    KYX_OPERATION(UnHighlightPort);
    KYX_OPERATION(UnHighlightSymbol);
    KYX_OPERATION(UnHighlightWire);

    // --- print jobs: the sheets (SchKyxPrintJobs.cpp) ---
    KYX_OPERATION(GetFirstPrintJob) override;
    KYX_OPERATION(GetNextPrintJob) override;
    KYX_OPERATION(OutputPrintJobByName) override;
    KYX_OPERATION(OutputSelectedPrintJobs) override;
    KYX_OPERATION(SelectPrintJob) override;
    KYX_OPERATION(DeselectPrintJob) override;
    KYX_OPERATION(SelectAllPrintJobs) override;
    KYX_OPERATION(ModifyPrintJob) override;

protected:
    // Each part's own helpers go in its block, so that the parts' files stay apart.
    // --- session and look-ups ---
    // The design whose notifications the open session switched off; it is the one switched
    // on again, whatever design is current when the session ends.
    Design* silencedDesign_ = nullptr;
    // Notifications on again for the design switched off, with one reset; it is forgotten.
    void WakeSilencedDesign();
    // The objects of the current design's sheets by id; dropped when any design closes.
    mutable SchKyxIdMap idMap_;

    // --- records ---
    // The item record of a net node: the pin record of the library pin its names give.
    int32_t GetNetNodeItemRecord(DrawObj* object, std::vector<uint8_t>* record);

    // --- queries ---
    // Ends every query walk and frees what they own (the copied reference designator
    // attribute); the session reset calls it.
    void ResetQueries();
    // The component or placed symbol parameter 49 names: the reading's or the look-up's code.
    int32_t ReadComponent(const ParameterBlock& arguments, CmpInst** component) const;
    int32_t ReadSymbol(const ParameterBlock& arguments, Symbol** symbol) const;
    // The records of the walks' elements, each sized and filled: (element, record) -> code.
    int32_t FillComponentEntry(CmpInst* component, std::vector<uint8_t>& record);
    int32_t FillSymbolEntry(Symbol* symbol, std::vector<uint8_t>& record);
    int32_t FillSymbolPinEntry(Pin* pin, std::vector<uint8_t>& record);
    // The component pin's record with the walk's running pin number.
    int32_t FillNumberedCompPinEntry(CmpPin* pin, std::vector<uint8_t>& record);
    int32_t FillSymbolAttributeEntry(Attr* attr, std::vector<uint8_t>& record);
    // The symbol walk over a fresh snapshot of the netlist manager's placed symbols.
    int32_t AnswerFirstSymbol(ParameterBlock& answer);
    // The copy of the first placed part's reference designator attribute, without its part,
    // that the component-attribute walk gives first: it lives as long as that walk.
    struct AttrDeleter {
        void operator()(Attr* attr) const;
    };
    std::unique_ptr<Attr, AttrDeleter> componentRefDesCopy_;

    // --- highlighting ---

    // --- print jobs ---
    // The record of the walk's sheet, or of the next one still there; 32163 past the last.
    int32_t AnswerPrintJobFrom(const int32_t* sheetNumber, ParameterBlock& answer);

    // The schematic's session cursors.
    KyxWalk<CmpInst*> components_;
    KyxWalk<Symbol*> componentSymbols_;
    KyxWalk<Pin*> symbolPins_;
    KyxWalk<CmpPin*> componentPins_;
    // The component whose library pins that walk gives, and the running pin number (1 first).
    CmpInst* componentPinsOwner_ = nullptr;
    int32_t componentPinNumber_ = 0;
    KyxWalk<Net*> busNets_;
    KyxWalk<Attr*> symbolAttributes_;
    // A snapshot of the netlist manager's placed symbols, so that no other walk moves it.
    KyxWalk<Symbol*> symbols_;
    // The sheet numbers of the print-job walk: it outlives sessions.
    KyxWalk<int32_t> printJobs_;
};

// The running schematic viewer's topic; null while there is none.
SchKyxTopicObj* TheSchKyxTopicObj();
