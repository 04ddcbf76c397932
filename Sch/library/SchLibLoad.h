// Loading a component or a symbol from the open component libraries into the schematic, with
// the program's one library error state: the code and the composed text (a head naming what
// was loaded, then the reason) of the last load that failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CmpInst;
class Symbol;

// Heads of the error text and the reasons behind them.
inline constexpr uint32_t kSchLibComponentNotRead = 5061;
inline constexpr uint32_t kSchLibComponentHead = 5062;
inline constexpr uint32_t kSchLibCreateFailed = 5115;
inline constexpr uint32_t kSchLibSymbolHead = 5526;
inline constexpr uint32_t kSchLibSymbolNotRead = 5527;
inline constexpr uint32_t kSchLibPinMissing = 5643;
inline constexpr uint32_t kSchLibSymbolPinCount = 5816;
// The error text keeps at most this many characters.
inline constexpr int32_t kSchLibMaxErrorText = 99;

// The library component of the name as a new component instance named newReference, its
// original name the library component's and its long name the library file's name. With a
// library name only the libraries of that path or file name (ignoring case) are searched, else
// every open library in table order. With the check, a component the design already made from
// the same library component must be alike (else the comparison's code, 5802 to 5814). The
// output must come in empty; it stays empty on false.
bool SchLibLoadComponent(const char* libraryComponentName, const char* libraryName,
                         const char* newReference, std::unique_ptr<CmpInst>& out,
                         bool checkAgainstDesign);

// The library symbol of the name for a part of the component, as a new symbol carrying the
// component's id and attributes. Every pin must name a pin the component has for that part.
// With the check, the design's symbols of the same library component must have as many pins.
// With showError a failure is also shown in an error box.
bool SchLibLoadSymbol(const char* symbolName, int32_t partNumber, const char* libraryName,
                      const CmpInst& component, std::unique_ptr<Symbol>& out, bool showError,
                      bool checkAgainstDesign);

// 0 while the last load succeeded.
int32_t SchLibGetLastErrorCode();
// A copy of the last error text, empty while the last load succeeded.
std::string SchLibCopyLastErrorText();
