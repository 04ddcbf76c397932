// The component pins page.
#include "etc/CmpPinPg.h"

#include <string>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "etc/Cmponent.h"
#include "etc/EtcLib.h"
#include "gen/Assert.h"

namespace {

// Builds the pin list of a component as tabbed text rows when the page opens. OnInitPage loads the
// format and fixed words from resources, has LoadComponent set component_, and then makes a row
// per pad, or per pin when there are no pads. Pad rows reach their pin through the component's pad
// map, and all rows share the same field layout and format string.
constexpr uint32_t kRowFormat = 2872;
constexpr uint32_t kNoPin = 2054;
constexpr uint32_t kCommonPart = 2303;
constexpr uint32_t kPowerPart = 2304;
constexpr uint32_t kSwapPrefix = 2365;
// One stop per text field that follows the row number; the count 7 passed to ListSetTabStops must
// match.
constexpr int32_t kTabStops[] = {25, 89, 115, 136, 198, 230, 258};

// A missing text becomes an empty field instead of a null pointer passed to std::string.
std::string Cut(const char* text, size_t n) {
    return text != nullptr ? std::string(text).substr(0, n) : std::string();
}

}  // namespace

ComponentPinPage::ComponentPinPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
}

bool ComponentPinPage::OnInitPage() {
    ListReset(kPins);
    ListSetTabStops(kPins, 7, kTabStops);
    const std::string format = LoadResString(kRowFormat).substr(0, 165);
    const std::string noPin = LoadResString(kNoPin).substr(0, 9);
    ZASSERT(!noPin.empty());
    // The base version does nothing, so a derived page has to set component_ here or the page
    // fails to open.
    LoadComponent();
    if (component_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const Cmponent& c = *component_;
    bool byPad = true;
    int32_t rows = c.GetPadCount();
    // Without an active pad map GetPadCount gives 0, and the rows then list the pins in their own
    // order.
    if (rows < 1) {
        byPad = false;
        rows = c.GetPinCount();
    }
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t number = r + 1;
        const int32_t pinIndex = byPad ? c.GetPinOfPad(r) : r;
        std::string fields[7];
        // A pad with no pin keeps its row, with the other fields blank, so row numbers stay equal
        // to pad numbers.
        if (pinIndex == -1) {
            fields[0] = noPin;
        } else {
            const CmpPin* pin = c.GetPin(pinIndex);
            // Reached when the pad map holds an index outside the pin list; rows added so far
            // remain in the list.
            if (pin == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            // The same test as in CmpPin::IsSameAs: the stored symbol pin of such a pin carries no
            // meaning, so 0 is shown for it.
            const bool power = pin->partNumber == 0 && pin->pinType == CmpPin::kMaxPinType;
            fields[0] = Cut(pin->GetDesignator(), 12);
            fields[1] = pin->partNumber == -1 ? LoadResString(kCommonPart)
                        : power               ? LoadResString(kPowerPart)
                                              : std::to_string(pin->partNumber);
            fields[2] = power ? "0" : std::to_string(pin->symbolPinNumber);
            fields[3] = Cut(pin->GetPinName(), 12);
            fields[4] = std::to_string(pin->gateEquivalence);
            // A negative equivalence is shown as the prefix and its magnitude: -3 gives the prefix
            // followed by 3.
            if (pin->pinEquivalence < 0) {
                ZASSERT(pin->pinEquivalence >= -9);
                fields[5] = LoadResString(kSwapPrefix) + std::to_string(-pin->pinEquivalence);
            } else {
                fields[5] = std::to_string(pin->pinEquivalence);
            }
            fields[6] = PinTypeName(pin->pinType);
        }
        const MessageArg args[] = {MessageArg(number),    MessageArg(fields[0]),
                                   MessageArg(fields[1]), MessageArg(fields[2]),
                                   MessageArg(fields[3]), MessageArg(fields[4]),
                                   MessageArg(fields[5]), MessageArg(fields[6])};
        ListAddString(kPins, FormatMessage(format.c_str(), args).c_str(), nullptr);
    }
    return true;
}
