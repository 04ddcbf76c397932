// The component page: a library component's name, library, attached pattern, parts, the symbol
// names of a chosen part in its three views and how parts are labelled. It only shows: every
// control that could change the component is disabled or read-only. Derived pages supply the
// component and their page-specific command and text.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Cmponent;

class ComponentPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 212;
    static constexpr uint32_t kName = 1304;
    static constexpr uint32_t kLibrary = 1295;
    static constexpr uint32_t kPattern = 1301;
    static constexpr uint32_t kPartCount = 1299;
    static constexpr uint32_t kParts = 1005;
    static constexpr uint32_t kNormalSymbol = 1297;
    static constexpr uint32_t kIeeeSymbol = 1293;
    static constexpr uint32_t kDeMorganSymbol = 1291;
    static constexpr uint32_t kCommand = 1946;
    static constexpr uint32_t kExtraText = 1949;
    static constexpr uint32_t kLetters = 1217;
    static constexpr uint32_t kNumbers = 1218;
    static constexpr uint32_t kHeterogeneous = 1219;
    static constexpr uint32_t kHomogeneous = 1220;

    // firstPart -1 opens on part 1.
    ComponentPage(MorvelPropertySheet* sheet, int32_t firstPart);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool ShowPartSymbols();

protected:
    virtual void LoadComponent() {}
    virtual int32_t GetComponentName(char* buffer, int32_t size) { return 0; }
    virtual bool OnPageCommand();
    virtual std::string GetExtraText();

    Cmponent* component_ = nullptr;

private:
    int32_t firstPart_;
};
