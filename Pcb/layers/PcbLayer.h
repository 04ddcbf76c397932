// A layer of a board: its number, type (signal, plane, non-signal), name, routing bias, the net
// of a plane, its clearance rules as layer attributes, the drill symbol configuration it uses,
// and the spatial index of its objects; and its record in the layers section.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Pcb/layers/StackupEntry.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"

class DrawObj;
class ReportWriter;

class PcbLayer : public Layer {
public:
    // Layer types (the layer classes of pad styles).
    static constexpr int32_t kSignal = 0;
    static constexpr int32_t kPlane = 1;
    static constexpr int32_t kNonSignal = 2;

    static constexpr uint8_t kRecordType = 27;
    static constexpr uint8_t kDrillConfigRecord = 164;
    static constexpr uint8_t kTitleSheetRecord = 93;
    // The name buffer of a record: at most 31 characters travel.
    static constexpr int32_t kNameBufferSize = 32;
    // 12 mil.
    static constexpr int32_t kDefaultClearance = 30480;
    // The design's default clearance, the fallback of every layer rule.
    static constexpr int32_t kDefaultClearanceId = 14550;
    // The six pair clearances A to F: pad-pad, pad-line, line-line, pad-via, via-line, via-via.
    static constexpr int32_t kClearanceIds[6] = {14554, 14555, 14556, 14557, 14558, 14559};

    // AddObject and RemoveObject results.
    static constexpr int32_t kFiled = 0;
    static constexpr int32_t kIndexBusy = 1;
    static constexpr int32_t kNoIndex = 2;
    static constexpr int32_t kWrongLayer = 3;
    static constexpr int32_t kNotFound = 4;

    // A bare layer (number 0, enabled, no clearances), as the reader makes one.
    PcbLayer();
    // A signal or plane layer starts with the six clearances at 12 mil (a plane at the current
    // board's plane swell). A type outside 0..2 is an internal error and makes a non-signal
    // layer.
    PcbLayer(int32_t type, bool enabled, int32_t number);
    ~PcbLayer() override;

    // Creates the spatial index over the workspace and names the layer; the fixed layers 0 to 11
    // take their fixed names whatever is passed. False (the caller deletes the layer) when a
    // user layer gets no name.
    bool Setup(const AppRect& workspace, const char* name);
    bool SetLayerName(const char* name);

    // The name cut to maxLength - 1 characters; the length copied.
    int GetName(char* buffer, int32_t maxLength, int32_t flag = 0) const override;
    std::string GetNameString() const override { return name_; }
    // Layers are named by SetLayerName only.
    bool SetName(const char*) override { return false; }
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The layer's definition in the text design format: name, number, type, bias, plane net
    // and the six pair clearances.
    bool WriteAscii(ReportWriter* writer) const;
    bool IsNonSignal() const override { return type_ == kNonSignal; }
    bool IsDisplayed() const override { return displayed_; }

    int32_t GetType() const { return type_; }
    bool IsPlane() const { return type_ == kPlane; }
    bool IsSignal() const { return type_ == kSignal; }
    // The layer flag of the base is the enabled flag.
    bool IsEnabled() const { return flag != 0; }
    void SetEnabled(bool on) { flag = on ? 1 : 0; }
    void SetDisplayed(bool on) { displayed_ = on; }
    // 0 automatic, 1 horizontal, 2 vertical.
    int32_t GetBias() const { return bias_; }
    void SetBias(int32_t bias);

    // 0: the plane belongs to no net; always 0 for other layer types.
    int32_t GetPlaneNet() const { return planeNet_; }
    // Moves the plane from its old net's connectivity to the new net's; nothing for a layer
    // that is not a plane or an unchanged net.
    void SetPlaneNet(int32_t netIndex);
    // A plane net read from a file that names a net the board lacks: the plane belongs to no
    // net, and no net had it.
    void DropMissingPlaneNet() { planeNet_ = 0; }
    // The name of the drill symbol display configuration; empty for none.
    const std::string& GetDrillSymConfig() const { return drillSymConfig_; }
    void SetDrillSymConfig(const std::string& name) { drillSymConfig_ = name; }

    AttrMgr& GetRules() { return rules_; }
    const AttrMgr& GetRules() const { return rules_; }
    // The layer's own pair clearance: its rule (a text without unit in the display unit), else
    // the value it was made with; false when it has neither.
    bool GetOwnClearance(int32_t attributeId, int32_t& value) const;
    // The layer's own clearance, else the current design's default clearance 14550, else 12 mil,
    // in design units.
    int32_t GetRuleValue(int32_t attributeId) const;
    // Stores the value as a length in the display unit and tells the design's observers
    // (an added event first for a new rule, then a modified event).
    void SetRuleValue(int32_t attributeId, int32_t value);
    int32_t GetClearanceA() const { return GetRuleValue(kClearanceIds[0]); }
    int32_t GetClearanceB() const { return GetRuleValue(kClearanceIds[1]); }
    int32_t GetClearanceC() const { return GetRuleValue(kClearanceIds[2]); }
    int32_t GetClearanceD() const { return GetRuleValue(kClearanceIds[3]); }
    int32_t GetClearanceE() const { return GetRuleValue(kClearanceIds[4]); }
    int32_t GetClearanceF() const { return GetRuleValue(kClearanceIds[5]); }
    // Negative values are an internal error and stored as they are.
    void SetClearance(int32_t which, int32_t value);
    void SetClearanceA(int32_t value) { SetClearance(0, value); }
    void SetClearanceB(int32_t value) { SetClearance(1, value); }
    void SetClearanceC(int32_t value) { SetClearance(2, value); }
    void SetClearanceD(int32_t value) { SetClearance(3, value); }
    void SetClearanceE(int32_t value) { SetClearance(4, value); }
    void SetClearanceF(int32_t value) { SetClearance(5, value); }

    // The stack-up texts the layer's record carried, handed to the manager once.
    std::optional<StackupEntry> TakeStackupEntry();

    // 0 filed, 1 the index is busy, 2 no index, 3 the object is on another layer.
    int32_t AddObject(DrawObj* obj);
    // 0 removed, 4 not found, 2 no index.
    int32_t RemoveObject(DrawObj* obj);

private:
    // The rule attribute of the id with the text, made when missing; no events. Null when it
    // cannot be made.
    Attr* PutRuleText(int32_t attributeId, const std::string& text, bool* added);
    // The six clearances from the old record's values, quietly.
    void SetClearancesQuietly(const int32_t values[6]);
    // The six clearances of a new signal or plane layer, as its rules, so that its record
    // carries them.
    void SetStartClearances(int32_t value);
    static bool IsClearanceId(int32_t attributeId);
    bool ReadOptionalRecords(FileObj* stream, const int32_t clearances[6]);

    int32_t type_ = kNonSignal;
    std::string name_;
    bool displayed_ = true;
    int32_t bias_ = 0;
    int32_t planeNet_ = 0;
    std::string drillSymConfig_;
    AttrMgr rules_;
    std::optional<StackupEntry> readStackup_;
    // The clearances a layer starts with where no attribute registry names its rules.
    bool hasStartClearances_ = false;
    int32_t startClearance_ = 0;
};

// The fixed name of layers 0 to 11; null for other numbers.
const char* FixedLayerName(int32_t number);
