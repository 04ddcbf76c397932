// The drawing port of a print job: it opens the printer's device context, starts the print
// document with its outermost opening and ends it with the balancing close, reports the
// printable page size and prints full circles as two half arcs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/view/APort.h"

// Splits the profile's default printer "device,driver,port" (at most 80 characters): the device
// is cut at ",", the driver and the port at ", ". False unless all three are there.
bool SplitPrinterSetting(std::string value, std::string& device, std::string& driver,
                         std::string& port);

class PrintPort : public APort {
public:
    PrintPort();
    ~PrintPort() override;

    void EndDraw() override;
    void DrawArcAt(const AppPoint& centre, int32_t radius, int32_t a, int32_t b) override;
    // The outermost opening: the printer's device context and the document. False, the port
    // left idle, when no printer context can be had or the document cannot be started.
    virtual bool StartDoc(const char* name);

    // The printable area in pixels.
    void GetPageSize(int32_t& width, int32_t& height) const;
    // Whether the last document that the balancing close ended was written by the printer.
    bool WasDocumentWritten() const { return documentWritten_; }

private:
    bool StartDocOn(plat::Dc* dc, const char* name);

    // Null while the job prints into an open batch's context.
    std::unique_ptr<plat::Dc> printerDc_;
    bool documentWritten_ = false;
};
