// The printer port: the printer's device context for one job and its print document.
#include "cmn/view/PrintPort.h"

#include <string>

#include "cmn/view/PrintBatch.h"
#include "gen/Assert.h"

namespace {

constexpr size_t kProfileValueLimit = 80;

// The next token of the text from the position, after skipping delimiters (as the profile
// value is split: the device at ",", the driver and the port at ", ").
bool NextToken(const std::string& text, size_t& pos, const char* delimiters, std::string& token) {
    const size_t start = text.find_first_not_of(delimiters, pos);
    if (start == std::string::npos) {
        pos = text.size();
        return false;
    }
    const size_t end = text.find_first_of(delimiters, start);
    token = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    pos = end == std::string::npos ? text.size() : end + 1;
    return true;
}

}  // namespace

bool SplitPrinterSetting(std::string value, std::string& device, std::string& driver,
                         std::string& port) {
    if (value.size() > kProfileValueLimit) {
        value.resize(kProfileValueLimit);
    }
    size_t pos = 0;
    return NextToken(value, pos, ",", device) && NextToken(value, pos, ", ", driver) &&
           NextToken(value, pos, ", ", port);
}

PrintPort::PrintPort() : APort(nullptr, kKindPrinter) {}

PrintPort::~PrintPort() {
    if (nesting_ != 0) {
        ZASSERT_FAILED();
        // The base would report the same again; the document is dropped with the context.
        if (dc_ != nullptr) {
            dc_->AbortDoc();
        }
        nesting_ = 0;
        dc_ = nullptr;
    }
}

bool PrintPort::StartDoc(const char* name) {
    if (nesting_++ > 0) {
        return true;
    }
    ZASSERT(dc_ == nullptr);
    // A job of an open batch prints into the batch's file once a job gave it one.
    PrintBatch* batch = PrintBatch::Current();
    if (batch != nullptr && batch->SharedDc() != nullptr) {
        return StartDocOn(batch->SharedDc(), name);
    }
    PortHooks& hooks = GetPortHooks();
    std::unique_ptr<plat::Dc> dc = hooks.CreatePrinterDc();
    if (dc == nullptr) {
        std::string device, driver, port;
        if (SplitPrinterSetting(hooks.GetDefaultPrinterSetting(), device, driver, port)) {
            dc = hooks.CreateDcFromNames(driver, device, port);
        }
    }
    if (dc == nullptr) {
        nesting_ = 0;
        return false;
    }
    if (batch != nullptr && batch->Adopt(dc)) {
        return StartDocOn(batch->SharedDc(), name);
    }
    printerDc_ = std::move(dc);
    return StartDocOn(printerDc_.get(), name);
}

bool PrintPort::StartDocOn(plat::Dc* dc, const char* name) {
    dc_ = dc;
    documentWritten_ = false;
    SelectStockObjects();
    // A document the printer refuses prints nothing: the job is reported as not started
    // instead of drawing into a context that discards every page.
    if (!dc_->StartDoc(name != nullptr ? name : "")) {
        RestoreStockObjects();
        dc_ = nullptr;
        printerDc_.reset();
        nesting_ = 0;
        return false;
    }
    return true;
}

void PrintPort::EndDraw() {
    if (nesting_ == 0) {
        ZASSERT_FAILED();
        return;
    }
    if (--nesting_ > 0) {
        return;
    }
    RestoreStockObjects();
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
    } else {
        documentWritten_ = dc_->EndDoc();
        // A job on its own context tells an open batch whether it reached its printer.
        if (PrintBatch* batch = PrintBatch::Current(); batch != nullptr && printerDc_ != nullptr) {
            batch->NoteSeparateJob(documentWritten_);
        }
    }
    dc_ = nullptr;
    printerDc_.reset();
    ReleaseCaches();
}

void PrintPort::DrawArcAt(const AppPoint& centre, int32_t radius, int32_t a, int32_t b) {
    plat::DevPoint c;
    int32_t r = 0;
    if (!PrepareArc(centre, radius, a, b, c, r)) {
        return;
    }
    if (b - a == 3600 || a - b == 3600 || a == b) {
        DrawDeviceArc(dc_, c.x, c.y, r, 0, 1800);
        DrawDeviceArc(dc_, c.x, c.y, r, 1800, 3600);
    } else {
        DrawDeviceArc(dc_, c.x, c.y, r, a, b);
    }
}

void PrintPort::GetPageSize(int32_t& width, int32_t& height) const {
    if (dc_ == nullptr) {
        width = 0;
        height = 0;
        return;
    }
    const plat::DeviceCaps caps = dc_->Caps();
    width = caps.width;
    height = caps.height;
}
