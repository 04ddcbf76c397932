// A layer of a board: its number, type (signal, plane, non-signal), name, enabled and
// displayed flags, its spatial index, for a plane the net the plane belongs to, and the drill
// symbol display configuration it shows.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/Layer.h"

class PcbLayer : public Layer {
public:
    // Layer types (the layer classes of pad styles).
    static constexpr int32_t kSignal = 0;
    static constexpr int32_t kPlane = 1;
    static constexpr int32_t kNonSignal = 2;

    // A type outside 0..2 is an internal error and makes a non-signal layer.
    PcbLayer(int32_t number, int32_t type, const char* name);
    ~PcbLayer() override;

    // The name cut to maxLength - 1 characters; the length copied.
    int GetName(char* buffer, int32_t maxLength, int32_t flag = 0) const override;
    std::string GetNameString() const override { return name_; }
    bool SetName(const char* name) override;
    bool IsNonSignal() const override { return type_ == kNonSignal; }
    bool IsDisplayed() const override { return displayed_; }

    int32_t GetType() const { return type_; }
    bool IsPlane() const { return type_ == kPlane; }
    bool IsSignal() const { return type_ == kSignal; }
    // The layer flag of the base is the enabled flag.
    bool IsEnabled() const { return flag != 0; }
    void SetEnabled(bool on) { flag = on ? 1 : 0; }
    void SetDisplayed(bool on) { displayed_ = on; }

    // 0: the plane belongs to no net; always 0 for other layer types.
    int32_t GetPlaneNet() const { return planeNet_; }
    // Moves the plane from its old net's connectivity to the new net's; nothing for a layer
    // that is not a plane or an unchanged net.
    void SetPlaneNet(int32_t netIndex);
    // The name of the drill symbol display configuration; empty for none.
    const std::string& GetDrillSymConfig() const { return drillSymConfig_; }
    void SetDrillSymConfig(const std::string& name) { drillSymConfig_ = name; }

private:
    int32_t type_;
    std::string name_;
    bool displayed_ = true;
    int32_t planeNet_ = 0;
    std::string drillSymConfig_;
};
