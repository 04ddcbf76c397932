/* Key-definition files: statements of a keyword, a quoted key text, an optional comma, a
   quoted target and an optional ';', each bound as soon as it has been read. A broken
   statement is reported once and skipped up to the next ';', and the reading goes on with
   the statement after it. */

%require "3.8"
%define api.pure full
%define api.prefix {mk}
%define api.value.type {union MacroValue}
%define parse.error simple
%expect 0
%parse-param {KeybdMgr& keys}

%code requires {
#include "cmn/macros/MacroValue.h"
class KeybdMgr;
}

%code {
#define ZASSERT_SOURCE "cmn/MacroKeyParse"

#include "cmn/macros/KeyFileRun.h"
#include "cmn/macros/MacroRun.h"

// The state and value stacks hold 150 entries each. Every variable of a run lives in its own
// call of the parser, so a run made while another one is suspended leaves that one as it was.
#define YYINITDEPTH 150
#define YYMAXDEPTH 150
// The parser's own messages in the words the users have always seen.
#define YY_(message) MacroParserMessage(message)
}

%token KF_KEY "Key" KF_MACRO "Macro" KF_MENU "Menu" KF_SHORTCUT "Shortcut"
%token <text> KF_STRING "string"
/* Any other token of the macro scanner: no rule takes it, so it is a syntax error. */
%token KF_OTHER "other token"

%type <integer> kind line

%destructor { delete $$; } <text>

%%

file:
    %empty
  | file statement
  ;

statement:
    kind KF_STRING line comma KF_STRING semicolon {
        KeyFileBind(keys, $1, *$2, *$5, $3);
        delete $2;
        delete $5;
    }
  | error ';'
  ;

kind:
    KF_MENU { $$ = 1; }
  | KF_SHORTCUT { $$ = 2; }
  | KF_MACRO { $$ = 3; }
  | KF_KEY { $$ = 3; }
  ;

/* The key text's line, taken before the parser looks past it: a statement without its ';'
   is reduced only once the next statement's first token has been read. */
line:
    %empty { $$ = KeyFileLine(); }
  ;

comma:
    %empty
  | ','
  ;

semicolon:
    %empty
  | ';'
  ;

%%
