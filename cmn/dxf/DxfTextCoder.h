// The texts of a DXF drawing as bytes of its ANSI code page ($DWGCODEPAGE): the UTF-8 of newer
// files and the "\U+XXXX" escapes of older ones are turned into that code page, "?" standing
// for a character it lacks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class DxfTextCoder {
public:
    DxfTextCoder();
    ~DxfTextCoder();
    DxfTextCoder(const DxfTextCoder&) = delete;
    DxfTextCoder& operator=(const DxfTextCoder&) = delete;

    // The drawing's code page name ("ANSI_1252", "ANSI_932", ...); an unknown one keeps 1252.
    // Whether the file's texts are UTF-8 (drawings of version 2007 and later).
    void Setup(std::string_view dwgCodePage, bool utf8);
    const std::string& CodePage() const { return codePage_; }

    // The text in the code page.
    std::string Decode(std::string_view raw);

private:
    void AppendCodePoint(std::string& out, uint32_t codePoint);
    void Close();

    std::string codePage_ = "CP1252";
    bool utf8_ = false;
    void* converter_ = nullptr;  // an iconv descriptor from UTF-32 into the code page
    std::unordered_map<uint32_t, std::string> encoded_;
};
