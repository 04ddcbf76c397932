/* Key files: statements of a keyword, a quoted key name, a comma, a quoted command or macro
   name and a ';', each bound as soon as it has been read. A broken statement is reported
   once and skipped up to its ';', and the reading goes on with the next one. */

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

// The state stack holds 150 entries.
#define YYINITDEPTH 150
#define YYMAXDEPTH 150
// The parser's own messages in the words the users have always seen.
#define YY_(message) MacroParserMessage(message)
}

%token KF_KEY "Key" KF_MACRO "Macro" KF_MENU "Menu" KF_SHORTCUT "Shortcut"
%token <text> KF_STRING "string"
/* Any other token of the macro scanner: no rule takes it, so it is a syntax error. */
%token KF_OTHER "other token"

%destructor { delete $$; } <text>

%%

file:
    %empty
  | file statement
  ;

statement:
    KF_MENU KF_STRING ',' KF_STRING ';' { KeyFileBind(keys, 1, *$2, *$4); delete $2; delete $4; }
  | KF_SHORTCUT KF_STRING ',' KF_STRING ';' { KeyFileBind(keys, 2, *$2, *$4); delete $2; delete $4; }
  | KF_MACRO KF_STRING ',' KF_STRING ';' { KeyFileBind(keys, 3, *$2, *$4); delete $2; delete $4; }
  | KF_KEY KF_STRING ',' KF_STRING ';' { KeyFileBind(keys, 3, *$2, *$4); delete $2; delete $4; }
  | error ';'
  ;

%%
