// What both text design fuzz targets share: silent assertions, the import's message texts and
// a log that keeps nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/attributes/AttrReg.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceText.h"

namespace asciifuzz {

// Sets up the process-wide state that the text design import reads while it is fuzzed: the current
// resource module, the assertion callback, the attribute registry and the stroke fonts. Both
// set-up functions keep their objects in function-local statics, so a target can call them for
// each input and pays for the building only the first time. A target that only scans needs
// LoadMessages alone; one that builds boards calls PrepareBoards as well, before it makes its
// design. A NullLog is made anew for each run and handed over to the import.
class NullLog : public ReportWriter {
public:
    // Drops the text but reports success, so the import does not see a failing log; only a null
    // pointer gives false.
    bool WriteText(const char* text) override { return text != nullptr; }
};

// Returns without a trace, so a failed assertion neither prints nor ends the run through this
// callback, and the import carries on to its own error handling.
inline void Silent(const char*, int32_t) {}

// The log line formats and the messages of the scanner, the value forms and the building of
// the board.
inline void LoadMessages() {
    // The static owns the module until the process ends, which the raw pointer given to
    // SetCurrentResourceModule depends on. The lambda runs on the first call only; later calls
    // skip the parse.
    static std::unique_ptr<plat::ResourceModule> module = [] {
        std::string error;
        // The texts are printf formats, so the number, order and type of the conversions in each
        // entry must fit the arguments its caller passes: the line number of 2191 and 2192, for
        // example, goes in as %s and not as %d. The doubled backslash leaves a backslash and an n
        // in the resource text, an escape for the resource parser to deal with. Entries are found
        // by number, and their order here is not ascending.
        auto parsed = plat::ParseResourceModule(
            "STRINGTABLE\n"
            "    2191 \"Warning, line %s: %s\\n\"\n"
            "    2192 \"Error, line %s: %s\\n\"\n"
            "    5025 \"Not a valid number.\"\n"
            "    5263 \"The file ends inside a quoted string.\"\n"
            "    5264 \"%s\"\n"
            "    5276 \"The number %g is beyond the 32-bit range; %d is used.\"\n"
            "    5285 \"Layer number %d is outside 0 to 999.\"\n"
            "    5292 \"A quoted string is longer than %d characters.\"\n"
            "    5302 \"%s is not a valid reference designator.\"\n"
            "    5310 \"Out of memory.\"\n"
            "    6106 \"A point size is outside 0 to 10 mm.\"\n"
            "    5279 \"The workspace is narrower than %s in (%s cm); that width is used.\"\n"
            "    5280 \"The workspace is wider than %s in (%s cm); that width is used.\"\n"
            "    5281 \"The workspace is lower than %s in (%s cm); that height is used.\"\n"
            "    5282 \"The workspace is higher than %s in (%s cm); that height is used.\"\n"
            "    5286 \"The text style %s is not defined; the default text style is used.\"\n"
            "    5306 \"A thermal shape of the style %s is not taller than wide.\"\n"
            "    5307 \"A shape of the style %s is smaller than its hole.\"\n"
            "    5308 \"The spoke width of a shape of the style %s is out of range.\"\n"
            "    5311 \"An attribute has no name.\"\n"
            "    5316 \"The attribute %s cannot be added.\"\n"
            "    5321 \"The net %s is not defined.\"\n"
            "    5331 \"The style %s is not defined.\"\n"
            "    5332 \"The workspace cannot be set.\"\n"
            "    5940 \"The polygon shape of the style %s is not valid; the shape is left out.\"\n"
            "    5312 \"The component %s cannot be made.\"\n"
            "    5313 \"The symbol %s cannot be attached.\"\n"
            "    5314 \"The pattern %s cannot be attached.\"\n"
            "    5315 \"The pin %s of a pad-pin map is not a pin of the component.\"\n"
            "    5317 \"The component %s is not defined.\"\n"
            "    5318 \"The component %s cannot be added.\"\n"
            "    5319 \"A component pin cannot be made.\"\n"
            "    5353 \"Components of the original name %s differ; the first one is used.\"\n"
            "    5360 \"The component instance %s names a component, but the file defines none.\"\n"
            "    5362 \"Pad %d of the pattern %s is outside its %d pads.\"\n"
            "    5364 \"%s is %d, outside %d to %d.\"\n"
            "    5821 \"A pattern of the component %s has no pad-pin pairs.\"\n"
            "    5304 \"The net class %s is defined twice; the second one is added to it.\"\n"
            "    5305 \"The net class %s names the net %s, which is not defined.\"\n"
            "    5337 \"The net %s cannot be added.\"\n"
            "    5338 \"The net class %s cannot be added.\"\n"
            "    5357 \"The net class name %s is longer than %d characters.\"\n"
            "    5367 \"The net %s is already in a class; the class %s does not take it.\"\n"
            "    5374 \"The node %s.%s of the net %s has no pad; it is left out.\"\n"
            "    55269 \"The net name %s is longer than %d characters.\"\n"
            "    5156 \"The pattern %s has no graphics %s; its default graphics are used.\"\n"
            "    5296 \"An object of the library pattern %s has a net; the net is taken off.\"\n"
            "    5299 \"The placed pattern %s differs from the pattern %s its component names.\"\n"
            "    5325 \"The reference designator %s is not a component instance.\"\n"
            "    5326 \"A pattern has no reference designator.\"\n"
            "    5349 \"The pattern %s cannot be made.\"\n"
            "    5350 \"The pads of the pattern %s are not numbered 1 to their count.\"\n"
            "    5351 \"The pattern %s has no reference designator attribute.\"\n"
            "    5354 \"The pattern %s is not defined.\"\n"
            "    5363 \"Pad number %d of the pattern %s is outside 1 to %d; the pad is left out.\"\n"
            "    5288 \"The net %s of a library object is left out.\"\n"
            "    5289 \"A line's pen style is not continuous; it is drawn continuous.\"\n"
            "    5295 \"A pad on a net cannot become a node of it.\"\n"
            "    5303 \"A line from (%d, %d) ends where it starts; it is left out.\"\n"
            "    5339 \"An object of kind %d cannot be added to layer %d.\"\n"
            "    10589 \"A polygon has no points.\"\n"
            "    19118 \"A polygon's outline crosses itself.\"\n"
            "    55282 \"An arc has a radius of 0 or less; it is left out.\"\n"
            "END\n",
            &error);
        // Returning parsed moves only the ownership into the static; the module keeps its address,
        // so the pointer set here stays valid.
        plat::SetCurrentResourceModule(parsed.get());
        return parsed;
    }();
    // Stands outside the static's initialiser and so runs on each call, which puts the silent
    // callback back if something else was installed between two inputs.
    SetAssertionCallback(Silent);
}

// What a board needs to be built: the rule attributes' registry and a stroke font manager
// (without font files: every face falls back).
inline void PrepareBoards() {
    // The flag exists for its initialiser: the language runs the lambda once, on the first call,
    // and later calls only test that this has happened. Registry, finder and font manager are
    // therefore shared by all inputs of a process.
    static const bool prepared = [] {
        InitAttributeRegistry();
        // Static because only the address is handed over: an ordinary local would be gone when the
        // lambda returns, while the environment goes on pointing at it. The same holds for the
        // font manager below.
        static FontFinder finder;
        SetEnvFontFinder(&finder);
        static Morvel3FontMgr fonts;
        SetEnvStrokeFontMgr(&fonts);
        return true;
    }();
    (void)prepared;
}

}  // namespace asciifuzz
