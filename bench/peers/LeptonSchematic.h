// The gEDA/Lepton schematic and symbol file format as read by the Lepton converter: one object
// per line (lines, boxes, circles, arcs, paths, pictures, texts, nets, buses, pins and
// components), the attributes attached to an object between braces and the contents of an
// embedded component between brackets. Coordinates are mils, y upwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lepton {

struct LeptonText {
    int64_t x = 0;
    int64_t y = 0;
    int64_t color = 0;
    int64_t size = 10;
    int64_t visibility = 1;
    // 0 name and value, 1 value, 2 name.
    int64_t show = 0;
    int64_t angle = 0;
    // 0..8: horizontal is alignment / 3 (left, centre, right), vertical alignment % 3 (lower,
    // middle, upper).
    int64_t alignment = 0;
    std::vector<std::string> lines;

    std::string Joined() const;
    // An attribute is a one-line text "name=value" whose name has no blank.
    bool IsAttribute() const;
    std::string Name() const;
    std::string Value() const;
};

enum class LeptonKind { kLine, kBox, kCircle, kArc, kPath, kPicture, kText, kNet, kBus, kPin, kComponent };

struct LeptonObject {
    LeptonKind kind = LeptonKind::kLine;
    // The numbers of the object's line after its letter, as written.
    std::vector<int64_t> numbers;
    // A text object's text; a picture's file name is its first line.
    LeptonText text;
    // A component's symbol file name.
    std::string symbol;
    // A path's drawing commands.
    std::vector<std::string> path;
    std::vector<LeptonText> attributes;
    // An embedded component's own objects.
    bool embedded = false;
    std::vector<LeptonObject> contents;
    int32_t line = 0;

    int64_t N(size_t i) const { return i < numbers.size() ? numbers[i] : 0; }
    // The first attached attribute of that name, or null.
    const LeptonText* Attribute(const std::string& name) const;
};

struct LeptonFile {
    std::string path;
    std::vector<LeptonObject> objects;
    // The attributes of a symbol: its texts of the form name=value outside any braces.
    std::vector<const LeptonText*> TopAttributes() const;
};

// False with the line and the reason when the text is not a schematic or symbol file.
bool ParseLeptonFile(const std::string& data, LeptonFile& file, std::string* error);
bool ReadLeptonFile(const std::string& path, LeptonFile& file, std::string* error);

}  // namespace lepton
