// One layer of an ODB++ job: its name, its matrix attributes (context, type, polarity), the
// board layers that supply its objects and the optional objects it carries. A plain value that
// owns its texts; the job writer keeps an ordered list of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileObj;

class ODBLayer {
public:
    static constexpr uint8_t kRecordType = 0x99;

    // Contexts.
    static constexpr int32_t kContextBoard = 0;
    static constexpr int32_t kContextMisc = 1;
    // Layer types.
    static constexpr int32_t kSignal = 0;
    static constexpr int32_t kPowerGround = 1;
    static constexpr int32_t kMixed = 2;
    static constexpr int32_t kSolderMask = 3;
    static constexpr int32_t kSolderPaste = 4;
    static constexpr int32_t kSilkScreen = 5;
    static constexpr int32_t kDrill = 6;
    static constexpr int32_t kRout = 7;
    static constexpr int32_t kDocument = 8;
    static constexpr int32_t kComponent = 9;
    static constexpr int32_t kLastType = kComponent;
    // Polarities.
    static constexpr int32_t kPositive = 0;
    static constexpr int32_t kNegative = 1;

    ODBLayer() = default;
    ODBLayer(const ODBLayer& other) { *this = other; }
    // Field by field, in the order that lets the type derive the context again.
    ODBLayer& operator=(const ODBLayer& other);

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int32_t GetContext() const { return context_; }
    void SetContext(int32_t context) { context_ = context; }
    int32_t GetLayerType() const { return layerType_; }
    // Documents and components live in the misc context, every other type on the board.
    void SetLayerType(int32_t type);
    int32_t GetPolarity() const { return polarity_; }
    void SetPolarity(int32_t polarity) { polarity_ = polarity; }
    const std::string& GetStartLayer() const { return startLayer_; }
    void SetStartLayer(std::string name) { startLayer_ = std::move(name); }
    const std::string& GetEndLayer() const { return endLayer_; }
    void SetEndLayer(std::string name) { endLayer_ = std::move(name); }
    bool IsDrill() const { return layerType_ == kDrill; }

    // A name equal to it ignoring case is taken out first, so adding moves it to the end.
    void AddIncludedLayer(const std::string& name);
    void RemoveIncludedLayer(const std::string& name);
    void ClearIncludedLayers() { included_.clear(); }
    const std::vector<std::string>& GetIncludedLayers() const { return included_; }

    // Record 0x99 is the current one: fields 1 to 18 in their order. False at the first field
    // that is missing and at a context, type or polarity out of range; the record's contents
    // are then undefined.
    bool Read(FileObj* stream);

    // The flags, each a plain member.
    bool selected = false;
    bool mirror = false;
    bool pads = false;
    bool vias = false;
    bool refDes = false;
    bool typeText = false;
    bool valueText = false;
    bool title = false;
    bool noMountingHoleCopper = false;
    bool platedHoles = false;
    bool nonPlatedHoles = false;

    // The matrix words of the type, context and polarity; "" outside the ranges.
    static const char* TypeWord(int32_t type);
    const char* ContextWord() const { return context_ == kContextMisc ? "MISC" : "BOARD"; }
    const char* PolarityWord() const { return polarity_ == kNegative ? "NEGATIVE" : "POSITIVE"; }

    bool operator==(const ODBLayer& other) const;

private:
    std::string name_;
    int32_t context_ = kContextBoard;
    int32_t layerType_ = kSignal;
    int32_t polarity_ = kPositive;
    std::string startLayer_;
    std::string endLayer_;
    std::vector<std::string> included_;
};
