// The texts the setup launcher reads from the system: the os-release file, the control fields
// of a Debian archive as dpkg-deb prints them, their dependency lists and the package states
// dpkg-query reports. All of them come from outside and are read defensively: a malformed
// line is skipped or reported, never trusted.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The KEY=VALUE assignments of an os-release file. Values may be quoted with double or single
// quotes; inside double quotes a backslash escapes the next character. Lines that are not an
// assignment of a well-formed key are left out; a key given twice keeps its last value.
std::map<std::string, std::string> ReadOsRelease(std::string_view text);

// The "Name: value" fields of a control paragraph by name as written ("Depends"), the value
// without its surrounding blanks and with continuation lines (those starting with a blank)
// joined with a newline. A line that is neither a field nor a continuation, or a field name
// with characters outside the printable ASCII range, makes the whole text unreadable.
std::optional<std::map<std::string, std::string>> ReadControlFields(std::string_view text);

// One dependency of a Depends field: a package name with an optional version relation.
struct PackageRelation {
    std::string name;      // without an architecture qualifier
    std::string relation;  // "<<", "<=", "=", ">=", ">>" or empty
    std::string version;   // empty when there is no relation
};

// A Depends field: a list of alternatives ("a | b"), any one of which satisfies it.
using DependencyList = std::vector<std::vector<PackageRelation>>;

// The dependency list of a Depends field; empty for an empty field. Architecture
// restrictions ("[amd64]") and build profiles ("<!nocheck>") do not occur in binary packages
// and make the field unreadable, as do malformed names, relations and versions.
std::optional<DependencyList> ReadDepends(std::string_view text);

// The text of one alternative as Debian writes it ("libc6 (>= 2.34)").
std::string FormatRelation(const PackageRelation& relation);

// An installed package as dpkg-query reports it.
struct InstalledPackage {
    std::string version;
    bool installed = false;  // the package's state is "installed", not merely known
};

// The lines "NAME<TAB>VERSION<TAB>STATE" of dpkg-query -W with the format the launcher
// gives, keyed by name. Lines of another form are left out.
std::map<std::string, InstalledPackage> ReadPackageStates(std::string_view text);

// Well-formed Debian names: a package name (lowercase letters, digits and "+-.", at least two
// characters, starting with a letter or digit), a version (letters, digits and ".+~-:",
// starting with a letter or digit) and an architecture (lowercase letters, digits and "-").
bool IsPackageName(std::string_view name);
bool IsPackageVersion(std::string_view version);
bool IsArchitectureName(std::string_view name);
