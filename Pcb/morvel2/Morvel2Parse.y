/* The grammar of the older text board format: blank and comment lines, the version line, the
   board line, then one statement per line. A statement's work runs as its last token is read,
   before the scanner reads on, so that its messages show its own line. Lists are left-recursive
   so that long files take no stack. */

%require "3.8"
%define api.pure full
%define api.prefix {morvel2_}
%define api.value.type {union Morvel2Value}
%define parse.error simple
%expect 0
%parse-param {Morvel2Import& import}
%lex-param {Morvel2Import& import}

%code requires {
#include "Pcb/morvel2/Morvel2Parse.h"
}

%code {
#include <memory>
#include <string>

#include "Pcb/morvel2/Morvel2Components.h"
#include "Pcb/morvel2/Morvel2Objects.h"

// The stacks hold 150 entries.
#define YYINITDEPTH 150
#define YYMAXDEPTH 150

namespace {

using Text = std::unique_ptr<std::string>;

int morvel2_lex(Morvel2Value* value, Morvel2Import& import) {
    const int32_t token = import.scanner.Next(*value);
    if (token == kMorvel2Overflow && !import.stopShown) {
        // The scan cannot go on; the token fits no rule and ends the parse.
        Morvel2ReportParseError(import, "Token buffer overflow");
        import.stopShown = true;
    }
    return token;
}

void morvel2_error(Morvel2Import& import, const char* message) {
    if (import.stopShown) {
        return;
    }
    import.stopShown = true;
    const bool full = std::string(message) == "memory exhausted";
    Morvel2ReportParseError(import, full ? "Parser stack overflow" : "Syntax error");
}

}  // namespace

static_assert(T_OMBRIX == kMorvel2FirstKeyword && T_TL == kMorvel2LastKeyword);
static_assert(T_INTEGER == kMorvel2Integer && T_IDENT == kMorvel2Identifier);
static_assert(T_STRING == kMorvel2String && T_EOL == kMorvel2EndOfLine);
}

%token T_OMBRIX 257 "OMBRIX"
%token T_BOARD 258 "BOARD"
%token T_VERSION 259 "VERSION"
%token T_NETFILE 260 "NETFILE"
%token T_ARC 261 "ARC"
%token T_COMP 262 "COMP"
%token T_EVAL 263 "EVAL"
%token T_FILL 264 "FILL"
%token T_LINE 265 "LINE"
%token T_NET 266 "NET"
%token T_PAD 267 "PAD"
%token T_PNT 268 "PNT"
%token T_POLY 269 "POLY"
%token T_TEXT 270 "TEXT"
%token T_VIA 271 "VIA"
%token <keyword> T_GD 272 "GD"
%token <keyword> T_GT 273 "GT"
%token <keyword> T_NP 274 "NP"
%token <keyword> T_PD 275 "PD"
%token <keyword> T_PT 276 "PT"
%token <keyword> T_CR 277 "CR"
%token <keyword> T_EL 278 "EL"
%token <keyword> T_MH 279 "MH"
%token <keyword> T_OV 280 "OV"
%token <keyword> T_RR 281 "RR"
%token <keyword> T_SQ 282 "SQ"
%token <keyword> T_TG 283 "TG"
%token <keyword> T_AL 284 "AL"
%token <keyword> T_BL 285 "BL"
%token <keyword> T_TL 286 "TL"
%token <number> T_INTEGER 287 "integer"
%token <text> T_IDENT 288 "identifier"
%token <text> T_STRING 289 "string"
%token T_EOL 290 "end of line"

%type <keyword> pad_shape via_shape side plane_kind

%destructor { delete $$; } <text>

%%

file:
    %empty
  | eols_opt version_line eols_opt board_line statements
  ;

eols_opt:
    %empty
  | eols_opt T_EOL
  ;

version_line:
    T_VERSION T_INTEGER T_INTEGER T_IDENT T_EOL
        { if (!OnVersionLine(import, $2, $3, Text($4))) YYABORT; }
  ;

board_line:
    T_BOARD T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_EOL
        { if (!OnBoardLine(import, {0, $2, $3, $4, $5, $6, $7})) YYABORT; }
  ;

statements:
    statement
  | statements statement
  ;

statement:
    T_EOL
  | component
  | net
  | arc
  | pad
  | polygon
  | text
  | line
  | via
  | eval
  | netfile
  ;

component:
    T_COMP T_STRING T_STRING T_STRING T_STRING T_STRING T_INTEGER T_INTEGER T_INTEGER T_INTEGER
    T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_EOL
        {
            if (!OnComponentLine(import,
                                 {nullptr, Text($2), Text($3), Text($4), Text($5), Text($6)},
                                 {0, 0, 0, 0, 0, 0, $7, $8, $9, $10, $11, $12, $13, $14}))
                YYABORT;
        }
  ;

/* The line's end is a statement of its own. */
net:
    T_NET T_STRING T_INTEGER T_INTEGER T_INTEGER T_INTEGER plane_kind
        { if (!OnNetLine(import, Text($2), {0, 0, $3, $4, $5, $6, $7})) YYABORT; }
  ;

arc:
    T_ARC T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER
    T_INTEGER T_INTEGER T_EOL
        {
            if (!OnArcStatement(import, {0, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11}))
                YYABORT;
        }
  ;

pad:
    T_PAD pad_shape T_INTEGER T_INTEGER T_INTEGER side plane_kind T_STRING T_INTEGER T_INTEGER
    T_INTEGER T_INTEGER T_INTEGER T_EOL
        {
            if (!OnPadStatement(import, Text($8),
                                {0, $2, $3, $4, $5, $6, $7, 0, $9, $10, $11, $12, $13}))
                YYABORT;
        }
  ;

polygon:
    polygon_header point_lines
  ;

polygon_header:
    polygon_keyword T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_EOL
        { if (!OnPolygonHeader(import, {0, $2, $3, $4, $5, $6})) YYABORT; }
  ;

polygon_keyword:
    T_FILL
  | T_POLY
  ;

point_lines:
    point_line
  | point_lines point_line
  ;

point_line:
    T_PNT T_INTEGER T_INTEGER T_EOL
        { if (!OnPointLine(import, $2, $3)) YYABORT; }
  ;

text:
    T_TEXT T_STRING T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER
    T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_EOL
        {
            if (!OnTextStatement(import, Text($2),
                                 {0, 0, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14}))
                YYABORT;
        }
  ;

line:
    T_LINE T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER T_INTEGER
    T_INTEGER T_EOL
        { if (!OnLineStatement(import, {0, $2, $3, $4, $5, $6, $7, $8, $9, $10})) YYABORT; }
  ;

via:
    T_VIA via_shape T_INTEGER T_INTEGER plane_kind T_INTEGER T_INTEGER T_INTEGER T_INTEGER
    T_INTEGER T_EOL
        { if (!OnViaStatement(import, {0, $2, $3, $4, $5, $6, $7, $8, $9, $10})) YYABORT; }
  ;

eval:
    T_EVAL T_INTEGER T_INTEGER T_EOL
        { if (!OnIgnoredLine(import)) YYABORT; }
  ;

netfile:
    T_NETFILE T_STRING T_STRING T_INTEGER T_STRING T_INTEGER T_EOL
        {
            delete $2;
            delete $3;
            delete $5;
            if (!OnIgnoredLine(import)) YYABORT;
        }
  ;

pad_shape:
    T_EL | T_MH | T_OV | T_RR | T_SQ | T_TG
  ;

via_shape:
    T_CR | T_SQ | T_EL
  ;

side:
    T_TL | T_BL | T_AL
  ;

plane_kind:
    T_NP | T_PD | T_PT | T_GD | T_GT
  ;

%%

int32_t Morvel2ParseFile(Morvel2Import& import) {
    return morvel2_parse(import) == 0 ? 0 : 1;
}
