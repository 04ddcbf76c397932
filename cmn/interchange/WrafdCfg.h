// A design configuration file ("design.cfg") of the older product line: the lines of the
// file, read once, and the two questions an import asks of them: the design's cross-reference
// file, and its sheet files in line order. Also the lookup of the files such a configuration
// names, whose names may carry backslashes, drive letters and another case than the disk's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WrafdCfg {
public:
    static constexpr uint32_t kSheetKeyword = 11567;
    static constexpr uint32_t kXrefKeyword = 11571;
    // Lines are read in pieces of at most this many characters.
    static constexpr int32_t kMaxLine = 255;
    // The part of a line the cross-reference search and the sheet walk look at.
    static constexpr size_t kXrefLineLimit = 309;
    static constexpr size_t kSheetLineLimit = 63;

    // Reads the lines of a file named "design.cfg" (in any case); false without reading for
    // another name, and false with no line kept when the file cannot be read or holds a line
    // without a blank (an empty line among them).
    bool Open(const char* path);

    // The second token of the first cross-reference line that has one; false when there is
    // none or it does not fit (its length must stay below size).
    bool GetXrefFile(char* buffer, int32_t size) const;
    // The sheet files: the third token of each sheet line that has one, in line order; false
    // past the last, or (ending the walk) for a token that does not fit.
    bool FirstSheetFile(char* buffer, int32_t size);
    bool NextSheetFile(char* buffer, int32_t size);

    const std::vector<std::string>& Lines() const { return lines_; }
    // The lines, numbered from 1, that hold words but neither a cross-reference entry nor a
    // sheet entry with its file: the walks pass over them, and with them any sheet a damaged
    // line meant.
    std::vector<size_t> PassedOverLines() const;

    // The file on this system that a path of a configuration or of the import stands for:
    // backslashes separate folders, a drive stays part of the text, and a folder or file
    // missing in the case given is found in any case (the first in name order). The path
    // itself when nothing matches.
    static std::string LocalPath(const std::string& path);

private:
    std::vector<std::string> lines_;
    // The next line of the sheet walk.
    size_t walk_ = 0;
};
