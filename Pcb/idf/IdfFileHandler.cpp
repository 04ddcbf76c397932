// The IDF token reader, field writer and error list.
#include "Pcb/idf/IdfFileHandler.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/FileBeside.h"
#include "gen/GenStr.h"

namespace {

// Turns IDF text into tokens and numbers, and fields into IDF text, with one object that either
// reads or writes. For reading, Open loads the whole file into data_ and GetChar walks position_
// over it; ReadToken builds on GetChar, and the number, string and peek readers build on
// ReadToken. For writing, the fields go through Write into a temporary file, which takes the
// target's place when Close commits it. Failures are kept as state in writeFailed_, numberError_
// and fileError_, so a caller can check after a run of calls.
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kBlank = 32;
constexpr uint8_t kQuote = 34;

bool IsSpace(char c) {
    // Wider than the blanks ReadToken skips: a tab stays in a token, so a number can begin with
    // one.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Where a number of the token begins, as the scanf forms skip: white space, then a plus sign
// that from_chars does not take.
const char* NumberStart(const std::string& token) {
    const char* p = token.c_str();
    while (IsSpace(*p)) {
        ++p;
    }
    // A second sign keeps the plus in place, so from_chars finds no number: "+5" gives 5, but
    // "+-5" gives 0.
    if (*p == '+' && p[1] != '-' && p[1] != '+') {
        ++p;
    }
    return p;
}

}  // namespace

CFileHandler::CFileHandler(const std::string& path, bool write) {
    Open(path, write);
}

std::unique_ptr<CFileHandler> CFileHandler::FromBytes(std::string bytes) {
    // make_unique cannot reach the private constructor.
    std::unique_ptr<CFileHandler> handler(new CFileHandler());
    handler->data_ = std::move(bytes);
    handler->open_ = true;
    return handler;
}

CFileHandler::~CFileHandler() {
    Abandon();
}

bool CFileHandler::Open(const std::string& path, bool write) {
    // The result of closing the previous file is dropped here; call Close first where it matters.
    // The collected errors are kept across Open.
    Close();
    path_ = path;
    data_.clear();
    position_ = 0;
    lines_ = 0;
    numberError_ = false;
    writeFailed_ = false;
    fileError_ = 0;
    if (write) {
        writer_ = std::make_unique<FileBeside>(path);
        stream_ = writer_->Create() ? std::fopen(writer_->TempPath().c_str(), "wb") : nullptr;
        if (stream_ == nullptr) {
            // errno may be 0 here; EIO then keeps GetFileError from looking like success.
            fileError_ = errno != 0 ? errno : EIO;
            writer_.reset();
            return false;
        }
        open_ = true;
        return true;
    }
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        fileError_ = errno;
        return false;
    }
    char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        data_.append(block, got);
    }
    // fread answers 0 both at the end and on an error; ferror tells them apart.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        fileError_ = EIO;
        data_.clear();
        return false;
    }
    open_ = true;
    return true;
}

bool CFileHandler::Close() {
    if (!open_) {
        return false;
    }
    open_ = false;
    if (writer_ == nullptr) {
        data_.clear();
        return true;
    }
    // Data can still sit in the stream's buffer, so the flush is part of finding out whether
    // everything was written. The stream is closed in any case, but Commit runs only when flush
    // and close both succeeded, so a partial file does not replace the target.
    bool ok = !writeFailed_ && std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    if (!ok && fileError_ == 0) {
        fileError_ = errno != 0 ? errno : EIO;
    }
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    ok = ok && writer_->Commit();
    if (!ok && fileError_ == 0) {
        fileError_ = errno != 0 ? errno : EIO;
    }
    writer_.reset();
    return ok;
}

void CFileHandler::Abandon() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    writer_.reset();
    open_ = false;
}

// --- reading ---

uint8_t CFileHandler::GetChar() {
    if (position_ >= data_.size()) {
        return kEndMark;
    }
    const auto c = static_cast<uint8_t>(data_[position_++]);
    if (c == kLineFeed) {
        ++lines_;
    }
    return c;
}

void CFileHandler::UngetChar() {
    if (position_ > 0) {
        // lines_ is not taken back, so a line feed that is put back counts again when it is
        // reread.
        --position_;
    }
}

bool CFileHandler::AtEnd() {
    // At the real end GetChar does not advance, so the UngetChar below would step back onto a byte
    // already read.
    if (position_ >= data_.size()) {
        return true;
    }
    const uint8_t c = GetChar();
    UngetChar();
    return c == kEndMark;
}

bool CFileHandler::ReadToken(std::string& token) {
    token.clear();
    uint8_t c = GetChar();
    if (c == kEndMark) {
        return false;
    }
    // A line feed is a token of its own only as the first byte. After blanks it ends an empty
    // token and stays unread: two blanks and a line feed give "" on the first call and the line
    // feed on the second.
    if (c == kLineFeed) {
        token.push_back('\n');
        return true;
    }
    while (c == kBlank || c == kReturn) {
        c = GetChar();
    }
    uint8_t delimiter = kBlank;
    if (c == kQuote) {
        delimiter = kQuote;
        c = GetChar();
    }
    // A tab is part of a token; a line feed ends one and is read again as its own.
    while (c != delimiter) {
        if (c == kEndMark) {
            return true;
        }
        if (c == kLineFeed) {
            UngetChar();
            return true;
        }
        if (c != kReturn) {
            token.push_back(static_cast<char>(c));
            // A longer token is cut at 1023 characters, and its rest comes back as the next token.
            if (token.size() == kTokenLimit - 1) {
                return true;
            }
        }
        c = GetChar();
    }
    return true;
}

int32_t CFileHandler::ReadInt() {
    std::string token;
    if (!ReadToken(token)) {
        return 0;
    }
    const char* first = NumberStart(token);
    const char* last = token.c_str() + token.size();
    int32_t value = 0;
    // Only the leading digits count: "12.7" gives 12, and the rest is gone with the token.
    // 3000000000 does not fit int32_t, so it sets the flag and gives 0.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        numberError_ = true;
        return 0;
    }
    return error == std::errc() ? value : 0;
}

bool CFileHandler::ScanDouble(const std::string& text, double& value) {
    const char* first = NumberStart(text);
    const char* last = text.c_str() + text.size();
    value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars also accepts inf and nan, so the finite check is needed besides the range error.
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && !std::isfinite(value))) {
        value = 0.0;
        return false;
    }
    // A text without a number is not an error: "abc" gives 0 and the answer true.
    if (error != std::errc()) {
        value = 0.0;
    }
    return true;
}

double CFileHandler::ReadDouble() {
    std::string token;
    if (!ReadToken(token)) {
        return 0.0;
    }
    double value = 0.0;
    if (!ScanDouble(token, value)) {
        numberError_ = true;
    }
    return value;
}

std::string CFileHandler::ReadString() {
    std::string token;
    ReadToken(token);
    return token;
}

uint8_t CFileHandler::SkipBlanks() {
    uint8_t c = GetChar();
    while (c == kBlank || c == kReturn) {
        c = GetChar();
    }
    return c;
}

std::string CFileHandler::PeekString() {
    const size_t position = position_;
    // The line counter is restored with the position, so peeking leaves no trace in the reported
    // line.
    const int32_t lines = lines_;
    std::string token;
    ReadToken(token);
    position_ = position;
    lines_ = lines;
    return token;
}

bool CFileHandler::PeekEquals(const std::string& text) {
    return StrCompareNoCase(PeekString().c_str(), text.c_str()) == 0;
}

// --- writing ---

void CFileHandler::Write(const char* text, size_t length) {
    // After the first failure later writes are dropped, and Close reports it, so the field writers
    // need no result of their own.
    if (stream_ == nullptr || writeFailed_) {
        return;
    }
    if (std::fwrite(text, 1, length, stream_) != length) {
        writeFailed_ = true;
        fileError_ = errno != 0 ? errno : EIO;
    }
}

void CFileHandler::WriteInt(int32_t value) {
    // The longest value, -2147483648, has 11 characters, so to_chars cannot run out of room.
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    Write(text, static_cast<size_t>(end - text));
}

std::string CFileHandler::FormatDouble(double value) {
    // The largest double has 309 digits before the point; with the sign, the point and six
    // decimals that makes 317 characters.
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (error != std::errc()) {
        return "0.0";
    }
    std::string out(text, end);
    // The point stops the loop, so zeros before it stay: 100 goes from "100.000000" to "100." and
    // then to "100.0".
    while (!out.empty() && out.back() == '0') {
        out.pop_back();
    }
    if (!out.empty() && out.back() == '.') {
        out.push_back('0');
    }
    return out;
}

void CFileHandler::WriteDouble(double value) {
    const std::string text = FormatDouble(value);
    Write(text.data(), text.size());
}

void CFileHandler::WriteString(const std::string& text) {
    // An empty field written as nothing would shift the fields after it when read back.
    if (text.empty() || text.find(' ') != std::string::npos) {
        WriteChar('"');
        Write(text.data(), text.size());
        WriteChar('"');
        return;
    }
    Write(text.data(), text.size());
}

void CFileHandler::WriteChar(char c) {
    Write(&c, 1);
}

void CFileHandler::WriteLineEnd() {
    Write("\r\n", 2);
}

// --- errors ---

void CFileHandler::AddError(uint32_t id) {
    // A line feed that ends a token is counted there and again as its own token, hence the half:
    // ten of them make 20 and are reported as 10.
    const MessageArg args[] = {MessageArg(lines_ / 2)};
    errors_.push_back(FormatMessage(LoadResString(id).c_str(), args));
}

void CFileHandler::AddError(uint32_t id, const std::string& text) {
    const MessageArg args[] = {MessageArg(text)};
    errors_.push_back(FormatMessage(LoadResString(id).c_str(), args));
}
