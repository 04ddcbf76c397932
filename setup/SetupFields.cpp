// Readers of os-release assignments, control fields, dependency lists and dpkg-query lines.
#include "setup/SetupFields.h"

namespace {

// Turns the text forms of package metadata into maps and lists, slicing string views and making
// strings only of what is kept. ForEachLine feeds the line-based readers, Split cuts dependency
// lists and tab-separated rows, and the name and version tests decide what is accepted. Bad input
// is treated in two ways: ReadOsRelease and ReadPackageStates pass over the line, while
// ReadControlFields and ReadDepends refuse the whole text. The views from Trim and Split point
// into the caller's text, which must outlive them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls take(line) for each line of the text, without its end.
template <typename Take>
void ForEachLine(std::string_view text, Take&& take) {
    // A final newline adds no empty line: "a\nb\n" gives "a" and "b". Empty lines in between are
    // passed on, and a carriage return stays on its line.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        take(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

// Keeps empty parts and returns at least one: "a,,b" gives three, and an empty text gives one
// empty part. Callers rely on this to count columns and to notice a missing entry.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

bool IsLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsOsReleaseKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (const char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

// The value of an os-release assignment, or nothing when its quoting is broken.
std::optional<std::string> OsReleaseValue(std::string_view raw) {
    raw = Trim(raw);
    // An unquoted value is taken as it stands, with inner blanks and backslashes kept.
    if (raw.empty() || (raw.front() != '"' && raw.front() != '\'')) {
        return std::string(raw);
    }
    const char quote = raw.front();
    std::string value;
    size_t i = 1;
    for (; i < raw.size() && raw[i] != quote; ++i) {
        // In double quotes a backslash is dropped and the character after it kept, even a quote,
        // so "a\"b" reads as a"b. In single quotes a backslash is an ordinary character.
        if (quote == '"' && raw[i] == '\\' && i + 1 < raw.size()) {
            ++i;
        }
        value += raw[i];
    }
    // Reaching the end means the closing quote is missing; anything but blanks after that quote
    // also breaks the value.
    if (i >= raw.size() || !Trim(raw.substr(i + 1)).empty()) {
        return std::nullopt;
    }
    return value;
}

// A line without a colon arrives here as an empty name and is refused. Bytes outside ASCII fail
// the range test whether char is signed or not.
bool IsFieldName(std::string_view name) {
    if (name.empty() || name.front() == '#' || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        if (c < 33 || c > 126) {
            return false;
        }
    }
    return true;
}

// One alternative: "name[:arch] [(relation version)]".
std::optional<PackageRelation> ReadRelation(std::string_view text) {
    PackageRelation relation;
    size_t nameEnd = 0;
    // The name also ends at a bracket, so "libc6(>= 2.3)" reads the same as with a blank in
    // between.
    while (nameEnd < text.size() && !IsBlank(text[nameEnd]) && text[nameEnd] != '(') {
        ++nameEnd;
    }
    std::string_view name = text.substr(0, nameEnd);
    // The architecture must be well formed but is not kept: "python3:any" becomes "python3".
    if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
        if (!IsArchitectureName(name.substr(colon + 1))) {
            return std::nullopt;
        }
        name = name.substr(0, colon);
    }
    if (!IsPackageName(name)) {
        return std::nullopt;
    }
    relation.name = std::string(name);
    std::string_view rest = Trim(text.substr(nameEnd));
    // Without a bracket the relation and the version both stay empty, which FormatRelation takes
    // as no version condition.
    if (rest.empty()) {
        return relation;
    }
    // A lone "(" fails the second test, so at least two characters remain and the size - 2 below
    // cannot wrap around.
    if (rest.front() != '(' || rest.back() != ')') {
        return std::nullopt;
    }
    rest = Trim(rest.substr(1, rest.size() - 2));
    // The one-character forms are the old spellings of "<=" and ">=".
    static constexpr std::string_view kRelations[][2] = {
        {"<<", "<<"}, {"<=", "<="}, {">>", ">>"}, {">=", ">="},
        {"=", "="},   {"<", "<="},  {">", ">="}};
    // The first match wins, so the two-character forms must stay ahead of the short ones.
    // Otherwise "<= 1" would match "<" and leave "= 1", which is no version.
    for (const auto& [written, meant] : kRelations) {
        if (rest.substr(0, written.size()) == written) {
            relation.relation = std::string(meant);
            rest = Trim(rest.substr(written.size()));
            break;
        }
    }
    // An empty relation means that no operator matched, as in "(2.3)".
    if (relation.relation.empty() || !IsPackageVersion(rest)) {
        return std::nullopt;
    }
    relation.version = std::string(rest);
    return relation;
}

}  // namespace

std::map<std::string, std::string> ReadOsRelease(std::string_view text) {
    std::map<std::string, std::string> values;
    ForEachLine(text, [&](std::string_view line) {
        line = Trim(line);
        const size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) {
            return;
        }
        const std::string_view key = line.substr(0, equals);
        if (!IsOsReleaseKey(key)) {
            return;
        }
        // A value with broken quoting is left out and an earlier one for the same key stays;
        // otherwise the later assignment replaces the earlier.
        if (std::optional<std::string> value = OsReleaseValue(line.substr(equals + 1))) {
            values[std::string(key)] = std::move(*value);
        }
    });
    return values;
}

std::optional<std::map<std::string, std::string>> ReadControlFields(std::string_view text) {
    std::map<std::string, std::string> fields;
    // Points at the value of the latest field, for continuation lines. Adding to a std::map does
    // not move its elements, so the pointer stays valid.
    std::string* current = nullptr;
    bool readable = true;
    ForEachLine(text, [&](std::string_view line) {
        // ForEachLine cannot be stopped, so after a failure the remaining lines are passed over
        // here. Blank lines do not end the fields; those after one go into the same map.
        if (!readable || Trim(line).empty()) {
            return;
        }
        // An indented line continues the field before it: "Description: a" followed by " b" gives
        // "a\nb". With no field before it, the text is refused.
        if (line.front() == ' ' || line.front() == '\t') {
            if (current == nullptr) {
                readable = false;
                return;
            }
            *current += '\n';
            *current += Trim(line);
            return;
        }
        const size_t colon = line.find(':');
        const std::string_view name =
            colon == std::string_view::npos ? std::string_view() : line.substr(0, colon);
        if (!IsFieldName(name)) {
            readable = false;
            return;
        }
        const auto [field, added] =
            fields.emplace(std::string(name), std::string(Trim(line.substr(colon + 1))));
        // emplace leaves an existing entry alone, so a repeated name is noticed here and refuses
        // the text.
        if (!added) {
            readable = false;
            return;
        }
        current = &field->second;
    });
    if (!readable) {
        return std::nullopt;
    }
    return fields;
}

std::optional<DependencyList> ReadDepends(std::string_view text) {
    DependencyList list;
    // No dependencies is a valid, empty list. Without this test Split would give one empty part,
    // which ReadRelation refuses.
    if (Trim(text).empty()) {
        return list;
    }
    // The outer list holds the groups, each inner one its alternatives: "aa | bb, cc (>= 2)" gives
    // {aa, bb} and {cc >= 2}. An empty entry, such as one after a trailing comma, refuses the
    // whole text.
    for (const std::string_view group : Split(text, ',')) {
        std::vector<PackageRelation> alternatives;
        for (const std::string_view alternative : Split(group, '|')) {
            std::optional<PackageRelation> relation = ReadRelation(Trim(alternative));
            if (!relation) {
                return std::nullopt;
            }
            alternatives.push_back(std::move(*relation));
        }
        list.push_back(std::move(alternatives));
    }
    return list;
}

// Writes the relation as it was understood, so "foo (< 2)" comes back as "foo (<= 2)".
std::string FormatRelation(const PackageRelation& relation) {
    if (relation.relation.empty()) {
        return relation.name;
    }
    return relation.name + " (" + relation.relation + " " + relation.version + ")";
}

std::map<std::string, InstalledPackage> ReadPackageStates(std::string_view text) {
    std::map<std::string, InstalledPackage> states;
    ForEachLine(text, [&](std::string_view line) {
        // Expects name, version and state between tabs. An empty version still counts as a column,
        // so a package without one keeps its row.
        const std::vector<std::string_view> parts = Split(line, '\t');
        if (parts.size() != 3 || !IsPackageName(parts[0])) {
            return;
        }
        // A later row for the same name overwrites the earlier. A package in another state, such
        // as "config-files", gets an entry too, but with installed false.
        InstalledPackage& package = states[std::string(parts[0])];
        package.version = std::string(Trim(parts[1]));
        package.installed = Trim(parts[2]) == "installed" && IsPackageVersion(package.version);
    });
    return states;
}

// At least two characters, starting with a lowercase letter or a digit; capitals and underscores
// are refused.
bool IsPackageName(std::string_view name) {
    if (name.size() < 2 || !IsLowerOrDigit(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!IsLowerOrDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// Accepts forms such as "1:2.3-4~rc1". Blanks and brackets are refused, so leftovers of a badly
// written relation do not pass as a version.
bool IsPackageVersion(std::string_view version) {
    // Starting with an alphanumeric character, a version never reads as an option.
    if (version.empty() || !(IsLowerOrDigit(version.front()) ||
                             (version.front() >= 'A' && version.front() <= 'Z'))) {
        return false;
    }
    for (const char c : version) {
        const bool allowed = (c >= 'A' && c <= 'Z') || IsLowerOrDigit(c) || c == '.' ||
                             c == '+' || c == '~' || c == '-' || c == ':';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// Takes names such as "amd64" or "linux-any". An empty one is refused, so "foo:" is no valid
// relation.
bool IsArchitectureName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (!IsLowerOrDigit(c) && c != '-') {
            return false;
        }
    }
    return true;
}
