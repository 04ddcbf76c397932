// One copy of a library component, with the pattern it has attached and the symbols it names,
// from a source component library file to a destination one. When the destination already
// holds a component of that name, both copies must agree (definition, attached pattern and pad
// map, symbols) and only what the destination lacks is copied. The whole copy is one update of
// the destination: a copy that fails leaves it as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Cmponent;
class LibFile;
class Pattern;
class Symbol;

class CopyComponentProcess {
public:
    // The copy's answers; 0 is done.
    enum Error : int16_t {
        kNone = 0,
        kNoComponent = 1,
        kNoDestinationComponent = 2,
        kNoSourceComponent = 3,
        kComponentUnreadable = 4,
        kDestinationComponentUnreadable = 5,
        kSourceComponentUnreadable = 6,
        kNoAttachedPattern = 7,
        kNoPattern = 10,
        kPatternUnreadable = 13,
        kNoSymbolName = 16,
        kDestinationNoSymbolName = 17,
        kSourceNoSymbolName = 18,
        kNoSymbol = 19,
        kDestinationNoSymbol = 20,
        kSourceNoSymbol = 21,
        kSymbolUnreadable = 22,
        kDestinationSymbolUnreadable = 23,
        kSourceSymbolUnreadable = 24,
        kComponentsDiffer = 25,
        kPatternTooSmall = 26,
        kPadMapsDiffer = 28,
        kPatternNamesDiffer = 29,
        kSymbolNamesDiffer = 30,
        kSymbolsDiffer = 32,
        kComponentCopyFailed = 33,
        kPatternCopyFailed = 34,
        kSymbolCopyFailed = 35,
    };
    // Longest name a library key holds.
    static constexpr int32_t kMaxNameLength = 31;
    // Views of a part: normal, IEEE, DeMorgan.
    static constexpr int32_t kViewCount = 3;

    CopyComponentProcess();
    // Closes and frees both library files.
    ~CopyComponentProcess();
    CopyComponentProcess(const CopyComponentProcess&) = delete;
    CopyComponentProcess& operator=(const CopyComponentProcess&) = delete;

    // The whole copy, once; on false GetError answers why.
    bool Run(const std::string& name, const std::string& source, const std::string& destination);
    int16_t GetError() const { return error_; }

private:
    enum class Side { kSource, kDestination };

    // Each step starts with no error set and sets the first one it meets.
    bool Fail(int16_t code);
    bool Ready() const;
    void OpenLibraries(const std::string& source, const std::string& destination);
    LibFile* Library(Side side) const;
    // Raw readers: 0, or the code of what is missing or unreadable (1/4, 7/10/13, 16/19/22).
    int16_t ReadComponent(LibFile* library, Cmponent& component);
    int16_t ReadPattern(LibFile* library, Pattern& pattern);
    int16_t ReadSymbol(LibFile* library, int32_t part, int32_t view, Symbol& symbol,
                       std::string& name);
    bool CheckPattern(LibFile* library);
    bool CheckLibrary(LibFile* library) { return true; }
    bool CompareComponents();
    bool CompareSymbols();
    bool CompareSymbol(int32_t part, int32_t view);
    bool CopyToDestination();
    bool CheckDestination();
    bool CopySymbols();
    bool ReadSourceComponent(Cmponent& component);
    // The step for each part and view of the source component with the symbol name it gives
    // (empty when none), until a step fails.
    using SymbolStep = std::function<bool(int32_t part, int32_t view, const std::string& name)>;
    bool ForEachSourceSymbol(const SymbolStep& step);
    // The component's parts: 1 to its part count, or part 1 alone when it is homogeneous.
    static int32_t PartsOf(const Cmponent& component);
    static std::string PartText(const Cmponent& component, int32_t part, int32_t view);

    int16_t error_ = kNone;
    std::string name_;
    char key_[kMaxNameLength + 1] = {};
    std::unique_ptr<LibFile> source_;
    std::unique_ptr<LibFile> destination_;
};
