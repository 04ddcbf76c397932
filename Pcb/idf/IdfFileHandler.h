// The IDF file handle: the token reader over a board or library file held in memory, the
// writer of fields and records into a file that takes its target's place once complete, and
// the list of error texts that an import or export collects.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class FileBeside;

class CFileHandler {
public:
    // Every token is read into this many bytes: 1023 characters at most.
    static constexpr size_t kTokenLimit = 1024;
    // What GetChar answers at the end of the file (and for a byte 0xFF).
    static constexpr uint8_t kEndMark = 0xFF;

    // Opens the path for reading (the whole file) or for writing; IsOpen tells whether it did.
    CFileHandler(const std::string& path, bool write);
    // Reads the bytes as a file's content.
    static std::unique_ptr<CFileHandler> FromBytes(std::string bytes);
    // An unfinished written file is dropped.
    ~CFileHandler();
    CFileHandler(const CFileHandler&) = delete;
    CFileHandler& operator=(const CFileHandler&) = delete;

    // Closes the current file (a written one is completed) and opens the path.
    bool Open(const std::string& path, bool write);
    // A written file takes its target's place; false when any of it could not be written.
    bool Close();
    bool IsOpen() const { return open_; }
    bool IsWriting() const { return writer_ != nullptr; }
    // The errno of the last open or write that failed; 0 when none did.
    int32_t GetFileError() const { return fileError_; }
    const std::string& GetPath() const { return path_; }

    // --- reading ---
    // One byte; kEndMark at the end. Every line feed read counts, also one read again.
    uint8_t GetChar();
    // Steps back over the byte GetChar read last.
    void UngetChar();
    // Whether the next byte is the end mark (it is read and stepped back over).
    bool AtEnd();
    // The next token (see the format's rules); false only at the end before any byte.
    bool ReadToken(std::string& token);
    // "%d" and "%lf" of the next token: 0 for a token that holds no number. A value that is
    // not finite or does not fit its type marks the number error.
    int32_t ReadInt();
    double ReadDouble();
    // "" at the end.
    std::string ReadString();
    // Drops blanks and carriage returns; the first other byte, consumed.
    uint8_t SkipBlanks();
    // The next token, nothing consumed.
    std::string PeekString();
    // Compared without regard to case.
    bool PeekEquals(const std::string& text);
    int32_t GetLineCounter() const { return lines_; }
    // Set by a number that cannot stand for a value; reset by the caller.
    bool HasNumberError() const { return numberError_; }
    void ClearNumberError() { numberError_ = false; }

    // --- writing ---
    void WriteInt(int32_t value);
    // Six decimals without trailing zeros, at least one: 3.0, 1.25, -0.5, 0.0.
    void WriteDouble(double value);
    // Quoted when it holds a blank; an empty string as "".
    void WriteString(const std::string& text);
    void WriteChar(char c);
    // The record end: 13 and 10.
    void WriteLineEnd();

    // --- errors ---
    // The resource string formatted with the line (half the line counter).
    void AddError(uint32_t id);
    void AddError(uint32_t id, const std::string& text);
    int32_t GetErrorCount() const { return static_cast<int32_t>(errors_.size()); }
    void GetErrors(std::vector<std::string>& list) const { list = errors_; }
    const std::vector<std::string>& Errors() const { return errors_; }

    // The formatting of WriteDouble.
    static std::string FormatDouble(double value);
    // The number a text begins with, as "%lf" reads it (0 for none); false for a value that is
    // not finite or out of range.
    static bool ScanDouble(const std::string& text, double& value);

private:
    CFileHandler() = default;
    void Write(const char* text, size_t length);
    void Abandon();

    std::string path_;
    bool open_ = false;
    // The file read, and where the reader stands.
    std::string data_;
    size_t position_ = 0;
    int32_t lines_ = 0;
    bool numberError_ = false;
    // The file written: its stream on the new file beside the target.
    std::unique_ptr<FileBeside> writer_;
    std::FILE* stream_ = nullptr;
    bool writeFailed_ = false;
    int32_t fileError_ = 0;
    std::vector<std::string> errors_;
};
