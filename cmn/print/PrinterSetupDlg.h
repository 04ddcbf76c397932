// The printer setup dialog: the programs print into a PDF file or hand that PDF to a system
// printer, on the paper, orientation and resolution chosen here. Confirmed, the choice becomes
// the default printer in WIN.INI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "platform/graphics/PrinterSetup.h"

class PrinterSetupDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 1539;
    static constexpr uint32_t kPdfChoice = 1070;
    static constexpr uint32_t kSystemChoice = 1071;
    static constexpr uint32_t kPdfPath = 1152;
    static constexpr uint32_t kBrowse = 1153;
    static constexpr uint32_t kPrinters = 1136;
    static constexpr uint32_t kPaper = 1137;
    static constexpr uint32_t kPortrait = 1056;
    static constexpr uint32_t kLandscape = 1057;
    static constexpr uint32_t kResolution = 1138;
    static constexpr uint32_t kMsgBadPath = 1540;
    static constexpr uint32_t kMsgNoPrinter = 1541;
    static constexpr uint32_t kMsgBadResolution = 1542;
    static constexpr uint32_t kMsgNotStored = 1543;
    static constexpr uint32_t kStrPdfFilter = 1544;

    // The dialog starts from the setup; the printers are those the system lists.
    PrinterSetupDlg(const plat::PrinterSetup& setup, std::vector<std::string> printers,
                    plat::Window* parent = nullptr);
    ~PrinterSetupDlg() override;

    // The setup as confirmed.
    const plat::PrinterSetup& GetSetup() const { return setup_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void UpdateEnabledStates();
    void Browse();
    // The controls into the setup; false after a message on what is wrong.
    bool ReadControls(plat::PrinterSetup& setup);

    plat::PrinterSetup setup_;
    std::vector<std::string> printers_;
};

// The print setup command's dialog: the default printer's setup shown, and stored when
// confirmed; the settings become the "device,driver,port" of the stored printer. False when
// cancelled.
bool RunPrinterSetup(std::string& device, std::string& driver, std::string& port,
                     plat::Window* parent = nullptr);
