/* The macro language: macro blocks of statements, each carried out as soon as its ';' has
   been read. A broken statement is reported once and skipped up to its ';', and the run goes
   on with the next one. */

%require "3.8"
%define api.pure full
%define api.prefix {mm}
%define api.value.type {union MacroValue}
%define parse.error simple
%expect 0

%code requires {
#include "cmn/macros/MacroValue.h"
}

%code {
#define ZASSERT_SOURCE "cmn/MacroParse"

#include <cstring>

#include "cmn/macros/Macro.h"
#include "cmn/macros/MacroLex.h"
#include "cmn/macros/MacroRun.h"

// The state stack holds 150 entries.
#define YYINITDEPTH 150
#define YYMAXDEPTH 150
// The parser's own messages in the words the users have always seen.
#define YY_(message) MacroParserMessage(message)
}

%token K_BATCHOFF "BatchOff" K_BATCHON "BatchOn" K_BEEP "Beep" K_CALL "Call"
%token K_CANCEL "Cancel" K_END "End" K_KEY "Key" K_MACRO "Macro" K_MENU "Menu"
%token K_MESSAGE "Message" K_OK "Ok" K_PRINT "Print" K_SHORTCUT "Shortcut"
%token <text> T_IDENT "identifier" T_DOTTED "dotted name" T_INTEGER "integer"
%token <text> T_WORD "word" T_STRING "string"
/* A token too long for the scanner's buffer: no rule takes it, so it is a syntax error. */
%token T_TOO_LONG "overlong token"

%type <text> value
%type <args> arguments
%type <arg> argument

%destructor { delete $$; } <text>
%destructor { delete $$; } <args>
%destructor { delete $$; } <arg>

%%

file:
    %empty
  | blocks
  ;

blocks:
    block
  | blocks block
  ;

block:
    K_MACRO T_IDENT statements K_END { delete $2; }
  ;

statements:
    %empty
  | statements statement
  ;

statement:
    K_MESSAGE value ';' { MacroRunText("Message", *$2); delete $2; }
  | K_PRINT value ';' { MacroRunText("Print", *$2); delete $2; }
  | K_OK ';' { MacroRunPlain("Ok"); }
  | K_CANCEL ';' { MacroRunPlain("Cancel"); }
  | K_CALL T_IDENT ';' { MacroRunText("Call", *$2); delete $2; }
  | K_BEEP ';' { MacroRunPlain("Beep"); }
  | K_BATCHOFF ';' { MacroRunPlain("BatchOff"); }
  | K_BATCHON value ';' { MacroRunText("BatchOn", *$2); delete $2; }
  | T_IDENT ';' { MacroRunFunction(*$1, nullptr); delete $1; }
  | T_IDENT arguments ';' { MacroRunFunction(*$1, $2); delete $1; delete $2; }
  | block
  | error ';'
  ;

arguments:
    argument { $$ = new std::vector<MacroArg>; $$->push_back(std::move(*$1)); delete $1; }
  | arguments argument {
        $$ = $1;
        const bool room = $$->size() < kMaxMacroArgs;
        if (room) {
            $$->push_back(std::move(*$2));
        }
        delete $2;
        if (!room) {
            mmerror(MacroParserMessage("too many arguments"));
            delete $$;
            YYERROR;
        }
    }
  | arguments ',' argument {
        $$ = $1;
        const bool room = $$->size() < kMaxMacroArgs;
        if (room) {
            $$->push_back(std::move(*$3));
        }
        delete $3;
        if (!room) {
            mmerror(MacroParserMessage("too many arguments"));
            delete $$;
            YYERROR;
        }
    }
  ;

argument:
    value { $$ = new MacroArg{std::string(), std::move(*$1)}; delete $1; }
  | T_IDENT '=' value { $$ = new MacroArg{std::move(*$1), std::move(*$3)}; delete $1; delete $3; }
  | T_DOTTED '=' value { $$ = new MacroArg{std::move(*$1), std::move(*$3)}; delete $1; delete $3; }
  ;

value:
    T_STRING
  | T_IDENT
  | T_INTEGER
  | T_WORD
  ;

%%
