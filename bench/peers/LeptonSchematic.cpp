// The Lepton file reader: a line scanner over the file's text, one object per line.
#include "bench/peers/LeptonSchematic.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lepton {
namespace {

// Far more than any drawing writes: a larger count is a damaged file, not a long text.
constexpr int64_t kMaxTextLines = 100000;
// The top level counts as one of the eight: Objects refuses a bracket once depth + 1 reaches 8, so
// brackets can open inside one another seven deep. Each level is a recursive call, and the limit
// bounds the stack a damaged file can use.
constexpr int32_t kMaxNesting = 8;

struct Fields {
    // The numbers of a line of this letter; a component's symbol name follows its five.
    LeptonKind kind;
    size_t count;
};

// An unknown letter returns false, which Object turns into a parse error instead of skipping the
// line. Object reads fixed positions such as N(8) for a text and N(12) for a path, so a count
// changed here must be matched there.
bool KindOf(char letter, Fields& fields) {
    switch (letter) {
        case 'L': fields = {LeptonKind::kLine, 10}; return true;
        case 'B': fields = {LeptonKind::kBox, 16}; return true;
        case 'V': fields = {LeptonKind::kCircle, 15}; return true;
        case 'A': fields = {LeptonKind::kArc, 11}; return true;
        case 'H': fields = {LeptonKind::kPath, 13}; return true;
        case 'G': fields = {LeptonKind::kPicture, 7}; return true;
        case 'T': fields = {LeptonKind::kText, 9}; return true;
        case 'N': fields = {LeptonKind::kNet, 5}; return true;
        case 'U': fields = {LeptonKind::kBus, 6}; return true;
        case 'P': fields = {LeptonKind::kPin, 7}; return true;
        case 'C': fields = {LeptonKind::kComponent, 5}; return true;
        default: return false;
    }
}

// Keeps a reference to the text, not a copy, so the string must outlive the scanner.
// ReadLeptonFile passes a temporary, which lives until ParseLeptonFile has returned.
class Scanner {
public:
    explicit Scanner(const std::string& data) : data_(data) {}

    bool Next(std::string& line) {
        if (pos_ >= data_.size()) {
            return false;
        }
        size_t end = data_.find('\n', pos_);
        if (end == std::string::npos) {
            end = data_.size();
        }
        line.assign(data_, pos_, end - pos_);
        // Files with CR LF line ends would otherwise fail the exact comparisons with "{", "}", "]"
        // and ".".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // After a last line without a newline this is one past the size, which the >= test above
        // still takes as the end. A final newline adds no empty line: "a\n" has size 2 and pos_
        // becomes 2.
        pos_ = end + 1;
        ++number_;
        return true;
    }
    // The next line without taking it; false at the end.
    bool Peek(std::string& line) {
        // Position and line count are put back together, or later error messages would name the
        // wrong line.
        const size_t pos = pos_;
        const int32_t number = number_;
        const bool got = Next(line);
        pos_ = pos;
        number_ = number;
        return got;
    }
    // The number of lines taken so far, which is the 1-based number of the last one taken.
    int32_t Line() const { return number_; }

private:
    const std::string& data_;
    size_t pos_ = 0;
    int32_t number_ = 0;
};

class Parser {
public:
    Parser(const std::string& data, std::string* error) : in_(data), error_(error) {}

    bool File(LeptonFile& file) {
        std::string line;
        // The version line comes first; files of the oldest layout have none.
        if (in_.Peek(line) && line.rfind("v ", 0) == 0) {
            in_.Next(line);
            std::istringstream words(line.substr(2));
            int64_t date = 0;
            words >> date >> format_;
            // A date alone is enough: "v 20201216" fails on the second number but leaves date
            // non-zero and format_ 0. "v x" leaves both at 0 and is refused.
            if (!words && format_ == 0 && date == 0) {
                return Fail("a version line without its date");
            }
        }
        return Objects(file.objects, 0, '\0');
    }

private:
    // Returns false so that a caller can report and leave in one statement. The line named is the
    // last one taken, so a text cut off by the end of the file is reported at the file's last
    // line. The error pointer must not be null.
    bool Fail(const std::string& why) {
        *error_ = "line " + std::to_string(in_.Line()) + ": " + why;
        return false;
    }

    // Objects up to the closing character (none at the top level).
    bool Objects(std::vector<LeptonObject>& out, int32_t depth, char closing) {
        std::string line;
        while (in_.Next(line)) {
            if (line.empty()) {
                continue;
            }
            // Tested before the line is parsed as an object, and only at a level that has a
            // closing character. A stray "]" at the top level goes on to Object and is refused
            // there.
            if (closing != '\0' && line == std::string(1, closing)) {
                return true;
            }
            // A brace list belongs to the object last added at this level. After an embedded
            // component's "]" that is still the component, so attributes that follow its contents
            // land on it and not on an inner object.
            if (line == "{") {
                if (out.empty()) {
                    return Fail("attributes before any object");
                }
                if (!Attributes(out.back().attributes)) {
                    return false;
                }
                continue;
            }
            if (line == "[") {
                if (out.empty() || out.back().kind != LeptonKind::kComponent) {
                    return Fail("embedded contents after an object that is no component");
                }
                if (depth + 1 >= kMaxNesting) {
                    return Fail("embedded components nested too deeply");
                }
                out.back().embedded = true;
                // The inner call adds to contents and not to out, so the reference to the last
                // object stays valid while it runs.
                if (!Objects(out.back().contents, depth + 1, ']')) {
                    return false;
                }
                continue;
            }
            LeptonObject object;
            if (!Object(line, object)) {
                return false;
            }
            out.push_back(std::move(object));
        }
        if (closing != '\0') {
            return Fail(std::string("the file ends before '") + closing + "'");
        }
        return true;
    }

    bool Attributes(std::vector<LeptonText>& out) {
        std::string line;
        while (in_.Next(line)) {
            if (line.empty()) {
                continue;
            }
            if (line == "}") {
                return true;
            }
            LeptonObject text;
            // Object also takes the text's own lines, so a "}" that is part of a text does not end
            // the list.
            if (!Object(line, text)) {
                return false;
            }
            if (text.kind != LeptonKind::kText) {
                return Fail("an attribute that is no text");
            }
            out.push_back(std::move(text.text));
        }
        return Fail("the file ends inside an attribute list");
    }

    bool Numbers(const std::string& line, size_t count, LeptonObject& object, std::string* rest) {
        const char* p = line.c_str() + 1;
        for (size_t i = 0; i < count; ++i) {
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so a value left
            // from an earlier call would look like a range error.
            errno = 0;
            const long long value = std::strtoll(p, &end, 10);
            if (end == p) {
                // Older texts have no line count.
                if (object.kind == LeptonKind::kText && i == count - 1) {
                    // "T 100 200 9 10 1 0 0 0" has eight numbers after its letter, so N(8) becomes
                    // 1 and one line of text is read.
                    object.numbers.push_back(1);
                    break;
                }
                return Fail("a number is missing in '" + line.substr(0, 40) + "'");
            }
            if (errno == ERANGE) {
                return Fail("a number out of range");
            }
            object.numbers.push_back(value);
            p = end;
        }
        // What remains is handed back as it stands: "C 100 200 1 0 0 twopin.sym" leaves
        // "twopin.sym". Object uses it for components and ignores it for the other kinds.
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        *rest = p;
        return true;
    }

    // The lines are taken unread, so empty ones and ones that look like objects or braces stay
    // part of the text. The count is checked first, before anything is stored.
    bool Lines(int64_t count, std::vector<std::string>& out) {
        if (count < 0 || count > kMaxTextLines) {
            return Fail("a line count of " + std::to_string(count));
        }
        std::string line;
        for (int64_t i = 0; i < count; ++i) {
            if (!in_.Next(line)) {
                return Fail("the file ends inside a text");
            }
            out.push_back(line);
        }
        return true;
    }

    bool Object(const std::string& line, LeptonObject& object) {
        Fields fields{};
        // The length is tested first so that line[1] exists. A letter without a blank after it is
        // refused like an unknown one.
        if (line.size() < 2 || line[1] != ' ' || !KindOf(line[0], fields)) {
            return Fail("no object starts with '" + line.substr(0, 40) + "'");
        }
        object.kind = fields.kind;
        object.line = in_.Line() + 1;
        std::string rest;
        if (!Numbers(line, fields.count, object, &rest)) {
            return false;
        }
        switch (object.kind) {
            case LeptonKind::kText: {
                LeptonText& t = object.text;
                t.x = object.N(0);
                t.y = object.N(1);
                t.color = object.N(2);
                t.size = object.N(3);
                t.visibility = object.N(4);
                t.show = object.N(5);
                t.angle = object.N(6);
                t.alignment = object.N(7);
                return Lines(object.N(8), t.lines);
            }
            case LeptonKind::kComponent:
                if (rest.empty()) {
                    return Fail("a component without its symbol name");
                }
                object.symbol = rest;
                return true;
            case LeptonKind::kPath:
                return Lines(object.N(12), object.path);
            case LeptonKind::kPicture: {
                if (!Lines(1, object.text.lines)) {
                    return false;
                }
                // The data is read past and not kept. Left in place, its lines would be parsed as
                // objects.
                if (object.N(6) != 0) {
                    // The picture's data, encoded, ends with a line holding a full stop.
                    std::string data;
                    do {
                        if (!in_.Next(data)) {
                            return Fail("the file ends inside a picture");
                        }
                    } while (data != ".");
                }
                return true;
            }
            default:
                return true;
        }
    }

    Scanner in_;
    std::string* error_;
    int32_t format_ = 0;
};

}  // namespace

std::string LeptonText::Joined() const {
    std::string all;
    for (size_t i = 0; i < lines.size(); ++i) {
        all += (i > 0 ? "\n" : "") + lines[i];
    }
    return all;
}

// Name and value must both be non-empty: "refdes=R1" qualifies, "=R1" and "refdes=" do not. "my
// note=x" fails because its blank comes before the sign, while "note=a b" passes; with no blank at
// all the search gives npos, which is greater than eq.
bool LeptonText::IsAttribute() const {
    if (lines.size() != 1) {
        return false;
    }
    const size_t eq = lines[0].find('=');
    return eq != std::string::npos && eq > 0 && eq + 1 < lines[0].size() &&
           lines[0].find_first_of(" \t") > eq;
}

std::string LeptonText::Name() const {
    return IsAttribute() ? lines[0].substr(0, lines[0].find('=')) : std::string();
}

// Cuts at the first equals sign, so "a=b=c" has the name "a" and the value "b=c".
std::string LeptonText::Value() const {
    return IsAttribute() ? lines[0].substr(lines[0].find('=') + 1) : std::string();
}

// The result points into attributes and is valid only while that vector is unchanged.
const LeptonText* LeptonObject::Attribute(const std::string& name) const {
    for (const LeptonText& a : attributes) {
        if (a.IsAttribute() && a.Name() == name) {
            return &a;
        }
    }
    return nullptr;
}

// The pointers refer to texts inside objects, so parsing into the same file again or changing
// objects invalidates them.
std::vector<const LeptonText*> LeptonFile::TopAttributes() const {
    std::vector<const LeptonText*> found;
    for (const LeptonObject& o : objects) {
        if (o.kind == LeptonKind::kText && o.text.IsAttribute()) {
            found.push_back(&o.text);
        }
    }
    return found;
}

// Clears the objects but not the path. When parsing fails, the objects completed at the top level
// before the error stay in the file.
bool ParseLeptonFile(const std::string& data, LeptonFile& file, std::string* error) {
    file.objects.clear();
    return Parser(data, error).File(file);
}

bool ReadLeptonFile(const std::string& path, LeptonFile& file, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + " could not be read";
        return false;
    }
    std::ostringstream data;
    data << in.rdbuf();
    // Set before parsing, so the path is filled in even when the contents are refused.
    file.path = path;
    if (!ParseLeptonFile(data.str(), file, error)) {
        *error = path + ", " + *error;
        return false;
    }
    return true;
}

}  // namespace lepton
