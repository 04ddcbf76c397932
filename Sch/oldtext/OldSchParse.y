/* The grammar of older text schematics: blank and comment lines, the header (version, sheet and
   size lines, the design's attributes), then records, one per line, with the ATTR records that
   belong to them on the lines after. Each record's work is handed to the reader with the line
   the record starts on. Lists are left-recursive so that long files take no stack. */

%require "3.8"
%define api.pure full
%define api.prefix {oldsch_}
%define api.value.type {union OldSchValue}
%define api.location.type {int32_t}
%define parse.error simple
%expect 0
%locations
%parse-param {OldSchReader& reader}
%lex-param {OldSchReader& reader}

%code requires {
#include "Sch/oldtext/OldSchReader.h"
}

%code {
#include <memory>
#include <string>

// The stacks hold 150 entries.
#define YYINITDEPTH 150
#define YYMAXDEPTH 150
// A rule's line is the line of its first token.
#define YYLLOC_DEFAULT(Current, Rhs, N) ((Current) = (N) > 0 ? (Rhs)[1] : (Rhs)[0])

namespace {

using Text = std::unique_ptr<std::string>;

int oldsch_lex(OldSchValue* value, int32_t* line, OldSchReader& reader) {
    const int32_t token = reader.scanner.Next(*value);
    *line = reader.scanner.TokenLine();
    if (token == kOldSchEndOfLine && !OldSchLineRead(reader)) {
        // Cancelled: a token of no rule ends the parse, and the parse error says nothing.
        return kOldSchTooLong;
    }
    return token;
}

void oldsch_error(int32_t* line, OldSchReader& reader, const char* message) {
    const bool full = std::string(message) == "memory exhausted";
    OldSchParseError(reader, *line, full ? "Parser stack overflow" : "Syntax error");
}

}  // namespace

static_assert(T_MORVEL_SCHEMATIC == kOldSchFirstKeyword);
static_assert(T_WIRE == kOldSchFirstKeyword + kOldSchKeywordCount - 1);
static_assert(T_INT == kOldSchInteger && T_NAME == kOldSchName);
static_assert(T_STRING == kOldSchString && T_NL == kOldSchEndOfLine);
}

%token T_MORVEL_SCHEMATIC 257 "MORVEL_SCHEMATIC"
%token T_SHEET 258 "SHEET"
%token T_SIZE 259 "SIZE"
%token T_ARC 260 "ARC"
%token T_ATTR 261 "ATTR"
%token T_BUS 262 "BUS"
%token T_IEEE 263 "IEEE"
%token T_JUNC 264 "JUNC"
%token T_LINE 265 "LINE"
%token T_MODULE 266 "MODULE"
%token T_PART 267 "PART"
%token T_PARTEND 268 "PARTEND"
%token T_PIN 269 "PIN"
%token T_PINDES 270 "PINDES"
%token T_POLY 271 "POLY"
%token T_PNT 272 "PNT"
%token T_PORT 273 "PORT"
%token T_RECTAN 274 "RECTAN"
%token T_TEXT 275 "TEXT"
%token T_WIRE 276 "WIRE"
%token <number> T_INT 277 "integer"
%token <text> T_NAME 278 "name"
%token <text> T_STRING 279 "string"
%token T_NL 280 "end of line"

%destructor { delete $$; } <text>

%%

file:
    %empty
  | nls_opt header items
  ;

nls_opt:
    %empty
  | nls_opt T_NL
  ;

nls:
    T_NL
  | nls T_NL
  ;

header:
    version sheet size header_attrs_opt
        { if (!OnHeaderAttrs(reader)) YYABORT; }
  ;

version:
    T_MORVEL_SCHEMATIC T_INT T_INT T_NAME nls
        { delete $4; }
  | T_MORVEL_SCHEMATIC T_INT T_INT T_INT T_INT T_NAME nls
        { delete $6; }
  ;

sheet:
    T_SHEET T_INT T_INT T_INT T_INT T_INT nls
        { if (!OnSheet(reader, @1, $4, $5)) YYABORT; }
  ;

size:
    T_SIZE T_INT T_INT T_INT T_INT T_INT T_INT nls
  ;

header_attrs_opt:
    %empty
  | attrs
  ;

attrs_opt:
    %empty
  | attrs
  ;

attrs:
    attr
  | attrs attr
  ;

attr:
    T_ATTR T_STRING T_INT T_STRING T_INT T_INT T_INT T_INT T_INT nls
        {
            if (!OnAttr(reader, @1, Text($2), $3, Text($4), {$5, $6, $7, $9}))
                YYABORT;
        }
  ;

items:
    item
  | items item
  ;

item:
    wire
  | bus
  | junction
  | line
        { if (!OnLine(reader, false)) YYABORT; }
  | rectangle
        { if (!OnRectangle(reader, false)) YYABORT; }
  | text
        { if (!OnText(reader, false)) YYABORT; }
  | pin
        { if (!OnPin(reader, false)) YYABORT; }
  | part
  | module
  ;

wire:
    T_WIRE T_INT T_INT T_INT T_INT nls
        { if (!OnRecord(reader, OldSchRecord::kWire, @1, {$2, $3, $4, $5})) YYABORT; }
    attrs_opt
        { if (!OnWireOrBus(reader)) YYABORT; }
  ;

bus:
    T_BUS T_INT T_INT T_INT T_INT nls
        { if (!OnRecord(reader, OldSchRecord::kBus, @1, {$2, $3, $4, $5})) YYABORT; }
    attrs_opt
        { if (!OnWireOrBus(reader)) YYABORT; }
  ;

junction:
    T_JUNC T_INT T_INT nls
        { if (!OnJunction(reader, @1, $2, $3)) YYABORT; }
  ;

line:
    T_LINE T_INT T_INT T_INT T_INT T_INT T_INT nls
        { if (!OnRecord(reader, OldSchRecord::kLine, @1, {$2, $3, $4, $5, $6, $7})) YYABORT; }
  ;

rectangle:
    T_RECTAN T_INT T_INT T_INT T_INT T_INT nls
        { if (!OnRecord(reader, OldSchRecord::kRectangle, @1, {$2, $3, $4, $5, $6})) YYABORT; }
  | T_RECTAN T_INT T_INT T_INT T_INT T_INT T_INT nls
        { if (!OnRecord(reader, OldSchRecord::kRectangle, @1, {$2, $3, $4, $5, $6})) YYABORT; }
  ;

text:
    T_TEXT T_INT T_STRING T_INT T_INT T_INT T_INT T_INT nls
        {
            if (!OnTextRecord(reader, @1, Text($3), {$2, $4, $5, $6}))
                YYABORT;
        }
  ;

pin:
    T_PIN T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT nls
        {
            if (!OnRecord(reader, OldSchRecord::kPin, @1, {$4, $5, $6, $13}))
                YYABORT;
        }
    attrs_opt pin_designator_opt
  ;

pin_designator_opt:
    %empty
  | T_PINDES T_INT T_STRING T_INT T_INT T_INT T_INT T_INT nls
        { if (!OnPinDesignator(reader, @1, Text($3), {$4, $5, $6, $8})) YYABORT; }
  ;

part:
    part_head attrs_opt
        { if (!OnPartAttributes(reader)) YYABORT; }
    part_items T_PARTEND nls
        { if (!OnPartEnd(reader)) YYABORT; }
  ;

part_head:
    T_PART T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT nls
        {
            if (!OnRecord(reader, OldSchRecord::kPart, @1,
                          {$2, $3, $8, $9, $10, $11, $12, $14, $15, 0}))
                YYABORT;
        }
  | T_PART T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT T_INT
    T_INT nls
        {
            if (!OnRecord(reader, OldSchRecord::kPart, @1,
                          {$2, $3, $8, $9, $10, $11, $12, $14, $15, $16}))
                YYABORT;
        }
  ;

part_items:
    part_item
  | part_items part_item
  ;

part_item:
    text
        { if (!OnText(reader, true)) YYABORT; }
  | line
        { if (!OnLine(reader, true)) YYABORT; }
  | rectangle
        { if (!OnRectangle(reader, true)) YYABORT; }
  | pin
        { if (!OnPin(reader, true)) YYABORT; }
  | T_ARC T_INT T_INT T_INT T_INT T_INT T_INT nls
  | T_IEEE T_INT T_INT T_INT T_INT T_INT nls
  | T_POLY T_INT T_INT nls points
  ;

points:
    T_PNT T_INT T_INT nls
  | points T_PNT T_INT T_INT nls
  ;

module:
    module_head attrs ports
        { OnIgnoredBlock(reader); }
  ;

module_head:
    T_MODULE T_INT T_INT T_INT T_INT T_INT nls
  | T_MODULE T_INT T_INT T_INT T_INT nls
  ;

ports:
    port
  | ports port
  ;

port:
    port_head attrs
        { OnIgnoredBlock(reader); }
  ;

port_head:
    T_PORT T_INT T_INT T_INT T_INT T_INT nls
  | T_PORT T_INT T_INT T_INT T_INT nls
  ;

%%

int32_t OldSchParseFile(OldSchReader& reader) {
    return oldsch_parse(reader) == 0 ? 0 : 1;
}
