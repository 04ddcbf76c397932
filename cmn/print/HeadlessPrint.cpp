// The print output dialogs' Print button, headless or not.
#include "cmn/print/HeadlessPrint.h"

#include "platform/framework/Dialog.h"
#include "platform/framework/UnansweredDialogs.h"
#include "platform/graphics/PdfDc.h"

// Clears the printer's error before printing, so that a reason found afterwards belongs to this
// print; headless, the dialog closes even after a failure, which is reported first, and otherwise
// it stays open.
bool PrintButtonEndsDialog(const std::string& dialog, const std::function<bool()>& print) {
    plat::ClearPrinterError();
    const bool written = print();
    if (!plat::DialogsAnswerHeadless()) {
        return false;
    }
    if (!written) {
        const std::string& reason = plat::LastPrinterError();
        plat::ReportUnansweredDialog(
            dialog, reason.empty() ? "nothing was printed" : "nothing was printed: " + reason);
    }
    return true;
}
