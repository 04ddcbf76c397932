/* The grammar of the text design format: one rule per construct, in the one order in which
   its children may stand. Rules that build a viewer's objects call the installed actions
   (TextDesignActions). Each construct hands its value to the construct that holds
   it; a holder frees what it does not keep. Lists are left-recursive so that long runs take
   no stack. The keyword tokens are declared in front of this file at build time, from the
   keyword table. */

%require "3.8"
%define api.pure full
%define api.prefix {ascii_}
%define api.value.type {union TextValue}
%define parse.error simple
%define parse.trace
%expect 0

%code requires {
#include "etc/ascii/TextValue.h"
}

%code {
#define ZASSERT_SOURCE "Pcb/AsciiParse"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/nets/Net.h"
#include "cmn/text/MorvFont.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/AsciiParse.h"
#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/AsciiTokens.h"
#include "etc/ascii/AsciiValues.h"
#include "etc/ascii/TextBoardValues.h"
#include "etc/ascii/TextBuildValues.h"
#include "etc/ascii/TextDesignActions.h"
#include "etc/ascii/TextFileHeader.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextValue.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

namespace {

// The installed viewer's actions, as every object-building rule calls them.
TextDesignActions& Actions() {
    return TheTextDesignActions();
}

}  // namespace

// The stack holds 150 entries, the start state included; the 151st overflows.
#define YYINITDEPTH 151
#define YYMAXDEPTH 151

// A match that overflowed the scanner's buffer ends the parse at once, without a second
// message: the scanner has logged it.
#define ascii_lex(value) LexTextToken(value); if (yychar == kTokenOverflow) goto yyabortlab

static void ascii_error(const char* message);

// The trace of the parse (SetTextParseTrace) goes to a text, not to a stream.
int AppendTextParseTrace(FILE* unused, const char* format, ...);
#define YYFPRINTF AppendTextParseTrace
}

%token <text> T_STRING 258 "quoted string"
%token <real> T_REAL 259 "real number"
%token <real> T_INTEGER 260 "integer number"
%token <word> T_HEX 261 "hex number"
%token T_CLOSE 263 ")"

%printer { YYFPRINTF(yyo, "%d", $$); } <integer>
%printer { YYFPRINTF(yyo, "%g", $$); } <real>
%printer { YYFPRINTF(yyo, "%u", $$); } <word>
%printer { YYFPRINTF(yyo, "\"%s\"", $$ != nullptr ? $$->c_str() : ""); } <text>
%printer { if ($$ != nullptr) YYFPRINTF(yyo, "%d %d", $$->x, $$->y); } <point>
%printer { YYFPRINTF(yyo, "%d points", $$ != nullptr ? $$->GetCount() : 0); } <poly>
%printer { YYFPRINTF(yyo, "%s", $$ != nullptr ? "layers" : "no layers"); } <layers>
%printer { YYFPRINTF(yyo, "%d texts", $$ != nullptr ? static_cast<int>($$->Size()) : 0); } <strings>

%type <integer> allpins apertureref arrowheadheight arrowheadheight_opt arrowheadwidth
%type <integer> arrowheadwidth_opt autoclear autodrawaperturesize autoordercurrentlayer
%type <integer> autoordersilkscreen autoplowcopperpours autoplowcopperpours_opt bool chordheight
%type <integer> clearance clearance_opt columnwidth constraintunits constraintunits_opt
%type <integer> constraintunits_word currentlayer dcode demorganalt depth dimdisplayunits
%type <integer> dimensionid dimensionid_opt dimprecision dimprecision_opt dimshowdiasymbol
%type <integer> dimshowtolerance dimsuppressleadingzeros dimsuppressleadingzeros_opt
%type <integer> dimsuppresstrailingzeros dimsuppresstrailingzeros_opt dispname dispname_opt
%type <integer> disppindes disppindes_opt disppinname disppinname_opt drawborder drawborder_opt
%type <integer> drawpolygons drawpolygons_opt drawrotated drillsymsize drillsymsize_opt
%type <integer> ecorecording ecostate embedapertures endrange endrange_opt entiredesign
%type <integer> entiredesign_opt fileunits first first_opt fontcharset fontcharset_opt
%type <integer> fontclipprecision fontclipprecision_opt fontheight fontitalic fontitalic_opt
%type <integer> fontoutprecision fontoutprecision_opt fontpitchandfamily fontpitchandfamily_opt
%type <integer> fontquality fontquality_opt fontweight fontweight_opt g54option gateeq
%type <integer> globalcopperpourcutoutbackoffflag globalcopperpourcutoutbackoffflag_opt
%type <integer> gluepointsize gluepointsize_opt gluepointsizeprint gluepointsizeprint_opt height
%type <integer> holediam ieeealt infopointsize infopointsize_opt infopointsizeprint
%type <integer> infopointsizeprint_opt insidediam integer isabsolutegrid isautoswappatterngraphics
%type <integer> isautoswappatterngraphics_opt iscoppertie iscoppertie_opt iscustom isdottedgrid
%type <integer> isdraft isdraft_opt isfixed isfixed_opt isflipped isflipped_opt isholeplated
%type <integer> isholeplated_opt ismirrored ismirrored_opt isplane isplane_opt ispromptforrel
%type <integer> isrightreading isrightreading_opt isrotated isrotated_opt isselected
%type <integer> isthinstroketext isthinstroketext_opt isvisible isvisible_opt isvisiblegrid
%type <integer> isvisibleondrag isvisibleondrag_opt junctionsize junctionsize_opt junctionsizeprint
%type <integer> junctionsizeprint_opt justify justify_opt justify_word layerdisabled layernum
%type <integer> layernumref layerstackupdisplay layerstackupdisplay_opt layerstackupinfo
%type <integer> layerstackupinfo_opt layerstackupstyle linetolineclearance linetolineclearance_opt
%type <integer> localswell localswell_opt measure nocopperpourconnect nocopperpourconnect_opt
%type <integer> note_field numbytes nummajorcolumns nummajorcolumns_opt numpads numparts numpins
%type <integer> odblayercontext odblayercontext_word odblayerlayertype odblayerlayertype_word
%type <integer> odblayerpolarity odblayerpolarity_word
%type <integer> odblayerisselected odblayermirror odblayernomtholecu odblayernonplatedholes
%type <integer> odblayerpads odblayerplatedholes odblayerrefdes odblayertitle odblayertype
%type <integer> odblayervalue odblayervias onlinedrcclearanceenabled onlinedrcclearanceenabled_opt
%type <integer> onlinedrccomponentenabled onlinedrccomponentenabled_opt onlinedrcenabled
%type <integer> onlinedrcnetlistenabled onlinedrcnetlistenabled_opt onlinedrcreport
%type <integer> onlinedrcsamecomppadsenabled onlinedrcsamecomppadsenabled_opt onlinedrcsilkenabled
%type <integer> onlinedrcsilkenabled_opt onlinedrctextenabled onlinedrctextenabled_opt
%type <integer> onlinedrcwidthenabled onlinedrcwidthenabled_opt outputconnect outputconnect_opt
%type <integer> outputcutout outputcutout_opt outputdrillsym outputdrillsym_opt
%type <integer> outputdrillsymnonplated outputdrillsymnonplated_opt outputdrillsymplated
%type <integer> outputdrillsymplated_opt outputgluedot outputgluedot_opt outputholes
%type <integer> outputholes_opt outputkeepout outputkeepout_opt outputmirror outputmirror_opt
%type <integer> outputnomountinghole outputnomountinghole_opt outputpads outputpads_opt
%type <integer> outputpickplace outputpickplace_opt outputrefdes outputrefdes_opt outputtestpoint
%type <integer> outputtestpoint_opt outputtitle outputtitle_opt outputtype outputtype_opt
%type <integer> outputvalue outputvalue_opt outputvias outputvias_opt outsidediam padnum
%type <integer> padtolineclearance padtolineclearance_opt padtopadclearance padtopadclearance_opt
%type <integer> partnum pasteswell pasteswell_opt patternnum pickpointsize pickpointsize_opt
%type <integer> pickpointsizeprint pickpointsizeprint_opt pineq pinlength pinlength_opt pinnum
%type <integer> pintype pintype_opt pintype_word planeswell planeswell_opt pourbackoff pourorder
%type <integer> pourorder_opt pourspacing radius refpointsize refpointsize_opt refpointsizeprint
%type <integer> refpointsizeprint_opt reportcolumnwidth reportfieldcolumnwidth reportfieldshowflag
%type <integer> reportfieldshowflag_opt reportfieldsortorder reportlinesperpage reportpaginateflag
%type <integer> reportpaginateflag_opt reportshowcdfpreface reportshowcdfpreface_opt
%type <integer> reportshowcolumnnames reportshowcolumnnames_opt reportshowdate reportshowdate_opt
%type <integer> reportshowflag reportshowflag_opt reportusedesigninfo reportusedesigninfo_opt
%type <integer> reportusefooter reportusefooter_opt reportuseheader reportuseheader_opt
%type <integer> reportuserdefined reportuserdefined_opt revisionnote_field rotation rotation_opt
%type <integer> scaletofitpage scaletofitpage_opt severity severity_opt
%type <integer> shapeheight shapewidth sheetnum sheetonlynets sheetonlynets_opt sheetordernum
%type <integer> sheetordernum_opt sheetref sides solderswell solderswell_opt spokewidth
%type <integer> spokewidth_opt startrange startrange_opt strokewidth sympinnum testpointid
%type <integer> testpointid_opt testpointsize testpointsize_opt testpointsizeprint
%type <integer> testpointsizeprint_opt testpointsnaptocenter testpointsnaptocenter_opt
%type <integer> textstyleallowttype textstyleallowttype_opt textstyledisplayttype
%type <integer> textstyledisplayttype_opt thermalwidth thermalwidth_opt toolcode tooldiam toolref
%type <integer> unit_word useapertureholes usearcs usedesignrules usedesignrules_opt useglobalswell
%type <integer> useglobalswell_opt uselegacybackoffalgorithm uselegacybackoffalgorithm_opt
%type <integer> uselegacycupourislandgenerationalgorithm
%type <integer> uselegacycupourislandgenerationalgorithm_opt viathermalwidth viathermalwidth_opt
%type <integer> viatolineclearance viatolineclearance_opt viatopadclearance viatopadclearance_opt
%type <integer> viatoviaclearance viatoviaclearance_opt viewlog viewlog_opt width width_opt
%type <layers> layer_set layerlist layerlist_opt
%type <point> point point_opt relorigin relorigin_opt
%type <poly> cutout cutoutoutline dimensionoffsets dimensionoffsets_opt dimpoints islandoutline
%type <poly> points points_opt shapeoutline
%type <real> area dimcentersize dimleadersize dimlinewidth dimminusdegtol dimminuslineartol
%type <real> dimplusdegtol dimpluslineartol number number_opt poursmoothness scalefactor
%type <real> scalefactor_opt startangle sweepangle thermalspokes thermalspokes_opt viathermalspokes
%type <real> viathermalspokes_opt
%type <strings> strings strings_opt
%type <text> busnameref classnameref compinst_name comppinref compref compvalue compvalue_opt
%type <text> constraintcomment constraintcomment_opt constraintformula constraintformula_opt
%type <text> copyright currentabsgrid currentpadstyle currentpadstyle_opt currentrelgrid
%type <text> currenttextstyle currenttextstyle_opt currentviagrid currentviagrid_opt
%type <text> currentviastyle currentviastyle_opt defaultpindes defaultpindes_opt desc_aperture
%type <text> desc_info designauthor designauthor_opt designdate designdate_opt designrevision
%type <text> designrevision_opt designtime designtime_opt designtitle designtitle_opt draworderitem
%type <text> drillsymdisplayconfigref drillsymdisplayconfigref_opt fieldsetref fieldsetref_opt
%type <text> fileauthor filename fontface grid guidstring guidstring_opt headerstring
%type <text> infopointrulecategory infopointrulecategory_opt infopointruletype
%type <text> infopointruletype_opt layerstackupdielectricconstant layerstackupmaterial
%type <text> layerstackupname layerstackupthickness netnameref netnameref_opt odblayerendlayer
%type <text> odblayerincludedlayer odblayername odblayerstartlayer originalname originalname_opt
%type <text> outputpath padstyleref patterngraphicsnamedef patterngraphicsnameref
%type <text> patterngraphicsnameref_opt patternname patternname_opt patternref pinname_string
%type <text> pinname_string_opt plowgrid plowgrid_opt plowviagrid plowviagrid_opt refdesprefix
%type <text> refdesprefix_opt refdesref reportdatafilename reportdatafilename_opt reportextension
%type <text> reportfieldcondition reportfieldname reportfooter reportheader reportmapfilename
%type <text> reportmapfilename_opt reportname reportvariantname reportvariantname_opt row
%type <text> sourcelibrary sourcelibrary_opt string string_opt subtitle_string symbolname symbolref
%type <text> textstyleref textstyleref_opt tienetvalue tienetvalue_opt title_string
%type <text> variantcomponentname variantdescription variantdescription_opt
%type <text> variantexcludedcomponentname variantname variantname_opt viastyleref
%type <word> drillsymcolor netcolor netcolor_opt planecolor planecolor_opt

%type <component> compheader
%type <font> font font_opt
%type <graphicsRef> patterngraphicsref
%type <graphicsRefs> patterngraphicsref_list_opt
%type <integer> alts alts_opt alttype alttype_word composition composition_opt composition_word comptype comptype_opt comptype_word endstyle endstyle_opt endstyle_word fontfamily fontfamily_word fonttype fonttype_word layerbias layerbias_opt layerbias_word layertype layertype_word linewidth_opt netvisible_opt numtype numtype_opt numtype_word padshapetype padshapetype_word shape_height shape_layer shape_width shown_opt solderflowdirection solderflowdirection_opt solderflowdirection_word style style_opt style_word testpoint_ref_opt testpointassociation testpointassociation_opt testpointside testpointside_word viashapetype viashapetype_word
%type <layerAttrs> layerattrs
%type <layerAttrsList> layerattrs_list_opt
%type <node> node
%type <nodes> node_list_opt
%type <object> arc attr board_object board_poly board_polygon dimgraphic_item drawn_poly fromto gluepoint line linekeepout pad pattern pcbpoly pickpoint plane_outline planeobj polycutout polykeepout pour_outline refpoint sheet_object testpoint text text_opt triplepointarc via
%type <objectLists> layercontents_list_opt
%type <objects> attr_list_opt board_object_run globalattrs globalattrs_opt layercontents multilayer
%type <padPins> comppinref_list padpin_groups padpinmap
%type <patternRef> attachedpattern
%type <patternRefs> attachedpattern_list_opt
%type <pin> comppin
%type <pins> comppin_list_opt
%type <point> holeoffset holeoffset_opt
%type <shape> padshape padshape_form viashape viashape_form
%type <shapes> padshape_list_opt viashape_list_opt
%type <strings> netnameref_list_opt odblayerincludedlayer_list_opt
%type <symbolRef> attachedsymbol
%type <symbolRefs> attachedsymbol_list_opt
%type <integer> pourtype pourtype_word thermaltype thermaltype_opt thermaltype_word spoke_width_opt
%type <integer> viathermaltype viathermaltype_opt viathermaltype_word islandremoval_tag islandremoval_tag_opt
%type <integer> dimstyle dimstyle_word dimorient dimorient_word dimtextorient dimtextorient_word
%type <integer> dimunits dimunits_word dimleaderstyle dimleaderstyle_word
%type <actionValue> thermal
%type <actionValues> thermal_list_opt
%type <polys> cutout_list_opt
%type <actionValue> island
%type <actionValues> island_list_opt
%type <removal> islandremoval
%type <actionValue> vertex
%type <actionValue> fillpoly fillpoly_opt
%type <objects> board_poly_list_opt
%type <actionValues> vertex_list_opt
%type <object> copperpour copperpour95 dimension dimgraphic
%type <integer> patternorientation patternorientation_word
%type <actionValue> patterngraphicsdef
%type <actionValues> patterngraphicsdef_list_opt
%type <orientation> patternorientationassignment
%type <orientations> patternorientationassignment_list patternorientationsmap patternorientationsmap_opt
%type <objects> dimgraphics dimgraphic_list_opt
%type <objectLists> dimgraphics_list_opt dimdimlinegraphics dimextlinegraphics dimtextgraphics
%type <dimensionRef> dimensionref
%type <dimensionRefs> dimensionref_list_opt
%destructor { delete $$; } <dimensionRef> <dimensionRefs>
%type <filletDesc> filletdesc
%type <fillets> fillets fillets_opt filletdesc_list_opt
%destructor { delete $$; } <filletDesc> <fillets>
%type <object> room infopoint
%type <integer> infopointviolationtype infopointviolationtype_opt infopointviolationtype_word
%type <integer> numformat numformat_word
%type <integer> numdirection numdirection_word
%type <integer> noteannotation noteannotation_opt noteannotation_word
%type <integer> reportstyle reportstyle_word reportdestination reportdestination_word
%type <integer> reporttype reporttype_word reportfieldtype reportfieldtype_word
%type <integer> reportfieldsorttype reportfieldsorttype_word
%type <point> offset offset_opt
%type <real> scaling scaling_size scaling_opt
%type <integer> camqueue_part_opt orderedlayerlist orderedlayerlist_opt
%type <poly> printregion printregion_opt
%type <integer> drillsym_kind ncdrillmmformat ncdrillmmformat_opt units units_word codeformat codeformat_word zeroformat zeroformat_word
%type <integer> binarydata apertureshape apertureshape_word
%type <integer> aperturetype aperturetype_opt aperturetype_word viagridvisibility viagridvisibility_opt viagridvisibility_word
%type <shape> polydescriptor polydescriptor_opt polyshape polyshape_opt
%type <text> itemmnemonic
%type <variantComponent> variantcomponent
%type <variantComponents> variantcomponent_list_opt
%type <strings> variantexcludedcomponentname_list_opt
%type <integer> roomfillpattern roomfillpattern_opt roomfillpattern_word roomplacementside roomplacementside_opt roomplacementside_word
%type <strings> grid_list_opt refdesref_list_opt roominclusionlist roominclusionlist_opt
%type <objects> roomattrmgr roomattrmgr_opt

%destructor { delete $$; } <text> <point> <poly> <layers> <strings> <object> <objects>
%destructor { delete $$; } <objectLists> <shape> <shapes> <font> <component> <pin> <pins>
%destructor { delete $$; } <symbolRef> <symbolRefs> <patternRef> <patternRefs> <padPins>
%destructor { delete $$; } <node> <nodes> <layerAttrs> <layerAttrsList> <graphicsRef> <graphicsRefs>
%destructor { delete $$; } <actionValue> <actionValues> <orientation> <orientations>
%destructor { delete $$; } <polys> <removal>
%destructor { DeleteTextVariantComponent($$); } <variantComponent>
%destructor { DeleteTextVariantComponents($$); } <variantComponents>
%destructor { delete $$; } <tableColumn> <tableInfo>
%type <tableColumn> column
%type <tableInfo> column_list_opt drilltableinfo notetableinfo powertableinfo table_info_opt
%type <integer> table_word
%type <object> table
%type <object> designview title_text title_text_opt subtitle_text subtitle_text_opt
%type <poly> designregion
%type <object> detail diagram metafile field field_kind
%type <strings> row_list_opt

%type <integers> sheetlist sheetref_list_opt
%type <integer> pagesize pagesize_kind pagesize_opt porttype porttype_word portpinlength
%type <integer> portpinlength_opt portpinlength_word pindisplay pindisplay_opt printrotated_opt
%type <integer> outsidestyle outsidestyle_opt outsidestyle_word outsideedgestyle
%type <integer> outsideedgestyle_opt outsideedgestyle_word insideedgestyle insideedgestyle_opt
%type <integer> insideedgestyle_word insidestyle insidestyle_opt insidestyle_word ieeesymbol_word
%type <integer> alttype_opt
%type <object> symbol wire bus port pin ieeesymbol xref pindes pindes_opt pinname_text pinname_text_opt
%type <objects> sheet_object_run
%destructor { delete $$; } <integers>

%%

/* The file and its header. */

file: header_tag string asciiheader library_opt netlist_opt design_opt { delete $2; }
    ;

header_tag: "OMBRIX_ASCII"
          | "MORVELPRO_ASCII"
          ;

design_opt: %empty { if (!Actions().MissingDesignBlock()) YYABORT; }
          | pcbdesign
          | schematicdesign
          ;
asciiheader: "(ASCIIHEADER" asciiversion header_body_opt headerstring_list_opt fileunits guidstring_opt ")"
               { EndTextFileHeader($5, $6); }
           ;

header_body_opt: %empty
               | timestamp header_item_run
               ;

header_item_run: %empty
               | header_item_run header_item
               ;

header_item: copyright { delete $1; }
           | fileauthor { delete $1; }
           | program
           ;

asciiversion: "(ASCIIVERSION" integer integer ")" { SetTextFormatVersion($2, $3); }
            ;

timestamp: "(TIMESTAMP" integer integer integer integer integer integer ")" {}
         ;

program: "(PROGRAM" string string ")" { SetTextProgram($2, $3); }
       ;

fileunits: "(FILEUNITS" unit_word ")" { $$ = $2; }
         ;

library: "(LIBRARY" string library_style_run patterndef_list_opt patterndefextended_list_opt patternalias_list_opt symboldef_list_opt symbolalias_list_opt compdef_list_opt compalias_list_opt ")"
           { delete $2; EndTextLibrary(); }
       ;

library_style_run: %empty
                 | library_style_run library_style
                 ;

library_style: padstyledef
             | textstyledef
             | viastyledef
             ;

netlist: "(NETLIST" string globalattrs_opt compinst_list_opt net_list_opt netclass_list_opt classtoclassrules_list_opt variant_list_opt ")"
           { delete $2; Actions().SetTextGlobalAttrs($3); }
       ;

pcbdesignheader: "(PCBDESIGNHEADER" workspacesize griddfns designinfo solderswell_opt pasteswell_opt planeswell_opt refpointsize_opt infopointsize_opt gluepointsize_opt pickpointsize_opt testpointsize_opt refpointsizeprint_opt infopointsizeprint_opt gluepointsizeprint_opt pickpointsizeprint_opt testpointsizeprint_opt pourorder_opt solderflowdirection_opt autoplowcopperpours_opt globalcopperpourcutoutbackoffflag_opt uselegacybackoffalgorithm_opt uselegacycupourislandgenerationalgorithm_opt ")"
                   {
                       const TextDesignHeader header{$5, $6, $7, {$8, $9, $10, $11, $12, $13, $14, $15, $16, $17}, $18, $19, $20};
                       if (!Actions().SetTextDesignHeader(header)) {
                           YYABORT;
                       }
                   }
               ;

/* The value forms. */

string: T_STRING
      ;

strings: string { $$ = TextStringListOf($1); if ($$ == nullptr) YYABORT; }
       | strings string { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
       ;

strings_opt: %empty { $$ = nullptr; }
           | strings
           ;

string_opt: %empty { $$ = nullptr; }
          | string
          ;

integer: T_INTEGER { $$ = TextInteger($1); }
       ;

number: T_INTEGER
      | T_REAL
      ;

number_opt: %empty { $$ = 1.0; }
          | number
          ;

measure: number { $$ = ScaleTextValue($1, TextFileUnit()); }
       | number unit_word { $$ = ScaleTextValue($1, $2); }
       ;

unit_word: "MIL" { $$ = kUnitMil; }
         | "IN" { $$ = kUnitInch; }
         | "MM" { $$ = kUnitMm; }
         ;

point: "(PT" measure measure ")" { $$ = MakeTextPoint($2, $3); if ($$ == nullptr) YYABORT; }
     ;

point_opt: %empty { $$ = nullptr; }
         | point
         ;

points: point { $$ = AppendTextPoint(nullptr, $1); if ($$ == nullptr) YYABORT; }
      | points point { $$ = AppendTextPoint($1, $2); if ($$ == nullptr) YYABORT; }
      ;

points_opt: %empty { $$ = nullptr; }
          | points
          ;

bool: "TRUE" { $$ = 1; }
    | "FALSE" { $$ = 0; }
    ;

data_words: %empty
          | data_words T_HEX { Actions().AddTextDataWord($2); }
          ;

/* Basic value constructs. */

area: "(AREA" number ")" { $$ = $2 * 2540.0; }
    ;

rotation: "(ROTATION" number ")" { $$ = Actions().Rotation(FileAngleToTenths($2)); }
        ;
layerlist: "(LAYERLIST" layer_set ")" { $$ = $2; }
         ;

layer_set: %empty { $$ = nullptr; }
         | layer_set layernumref { $$ = AddTextLayer($1, $2); if ($$ == nullptr) YYABORT; }
         ;

justify: "(JUSTIFY" justify_word ")" { $$ = $2; }
       ;

justify_word: "LOWERLEFT" { $$ = 0; }
            | "LOWERCENTER" { $$ = 1; }
            | "LOWERRIGHT" { $$ = 2; }
            | "LEFT" { $$ = 4; }
            | "CENTER" { $$ = 5; }
            | "RIGHT" { $$ = 6; }
            | "UPPERLEFT" { $$ = 8; }
            | "UPPERCENTER" { $$ = 9; }
            | "UPPERRIGHT" { $$ = 10; }
            ;

constraintunits: "(CONSTRAINTUNITS" constraintunits_word ")" { $$ = $2; }
               ;

constraintunits_opt: %empty { $$ = kNoConstraintUnits; }
                   | constraintunits
                   ;

constraintunits_word: "MIL" { $$ = 0; }
                    | "INCH" { $$ = 1; }
                    | "MILLIMETER" { $$ = 2; }
                    | "CENTIMETER" { $$ = 3; }
                    | "APP" { $$ = 4; }
                    | "LAYERNAME" { $$ = 6; }
                    | "VIASTYLE" { $$ = 7; }
                    | "METER" { $$ = 8; }
                    | "MICROMETER" { $$ = 9; }
                    | "NANOMETER" { $$ = 10; }
                    | "PICOMETER" { $$ = 11; }
                    | "RADIAN" { $$ = 12; }
                    | "DEGREE" { $$ = 13; }
                    | "OHM" { $$ = 14; }
                    | "MHO" { $$ = 15; }
                    | "VOLT" { $$ = 16; }
                    | "MILLIVOLT" { $$ = 17; }
                    | "MICROVOLT" { $$ = 18; }
                    | "NANOVOLT" { $$ = 19; }
                    | "PICOVOLT" { $$ = 20; }
                    | "AMPERE" { $$ = 21; }
                    | "MILLIAMPERE" { $$ = 22; }
                    | "MICROAMPERE" { $$ = 23; }
                    | "NANOAMPERE" { $$ = 24; }
                    | "PICOAMPERE" { $$ = 25; }
                    | "HENRY" { $$ = 26; }
                    | "MILLIHENRY" { $$ = 27; }
                    | "MICROHENRY" { $$ = 28; }
                    | "NANOHENRY" { $$ = 29; }
                    | "PICOHENRY" { $$ = 30; }
                    | "FARAD" { $$ = 31; }
                    | "MILLIFARAD" { $$ = 32; }
                    | "MICROFARAD" { $$ = 33; }
                    | "NANOFARAD" { $$ = 34; }
                    | "PICOFARAD" { $$ = 35; }
                    | "SECOND" { $$ = 36; }
                    | "MILLISECOND" { $$ = 37; }
                    | "MICROSECOND" { $$ = 38; }
                    | "NANOSECOND" { $$ = 39; }
                    | "PICOSECOND" { $$ = 40; }
                    | "BOOL" { $$ = 41; }
                    | "QUANTITY" { $$ = 42; }
                    | "STRING" { $$ = 43; }
                    | "HERTZ" { $$ = 44; }
                    | "KILOHERTZ" { $$ = 45; }
                    | "MEGAHERTZ" { $$ = 46; }
                    | "WATT" { $$ = 47; }
                    | "MILLIWATT" { $$ = 48; }
                    | "MICROWATT" { $$ = 49; }
                    | "NANOWATT" { $$ = 50; }
                    | "PICOWATT" { $$ = 51; }
                    | "GIGAHERTZ" { $$ = 54; }
                    | "FAHRENHEIT" { $$ = 55; }
                    | "CELSIUS" { $$ = 56; }
                    ;

pintype: "(PINTYPE" pintype_word ")" { $$ = $2; }
       ;

pintype_word: "UNKNOWN" { $$ = 0; }
            | "PASSIVE" { $$ = 1; }
            | "INPUT" { $$ = 2; }
            | "OUTPUT" { $$ = 3; }
            | "BIDIRECTIONAL" { $$ = 4; }
            | "OPENH" { $$ = 5; }
            | "OPENL" { $$ = 6; }
            | "PASSIVEH" { $$ = 7; }
            | "PASSIVEL" { $$ = 8; }
            | "THREESTATE" { $$ = 9; }
            | "POWER" { $$ = 10; }
            ;

attr: "(ATTR" string string point_opt rotation_opt isflipped_opt isvisible_opt justify_opt textstyleref constraintformula_opt constraintcomment_opt constraintunits_opt isrightreading_opt ")"
        {
            TextAttrValues values{$2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13};
            $$ = Actions().MakeTextAttribute(values);
            if ($$ == nullptr && Actions().NullEndsRead()) YYABORT;
        }
    ;

compinst_name: string { CheckTextInstanceName(*$1); $$ = $1; }
             ;

/* The current styles of the program state may be written without a name. */

currentpadstyle: "(CURRENTPADSTYLE" string_opt ")" { $$ = $2; }
               ;

currenttextstyle: "(CURRENTTEXTSTYLE" string_opt ")" { $$ = $2; }
                ;

currentviastyle: "(CURRENTVIASTYLE" string_opt ")" { $$ = $2; }
               ;

/* Constructs with alternatives. */

pagesize: "(PAGESIZE" pagesize_kind ")" { $$ = $2; }
        ;
/* The sheet sizes, or scale to fit: as the bare opener or as the full construct. */
pagesize_kind: "(SCALETOFITPAGE" { $$ = 10; }
             | scaletofitpage { $$ = 10; }
             | "SIZE_A" { $$ = 0; }
             | "SIZE_A0" { $$ = 9; }
             | "SIZE_A1" { $$ = 8; }
             | "SIZE_A2" { $$ = 7; }
             | "SIZE_A3" { $$ = 6; }
             | "SIZE_A4" { $$ = 5; }
             | "SIZE_B" { $$ = 1; }
             | "SIZE_C" { $$ = 2; }
             | "SIZE_D" { $$ = 3; }
             | "SIZE_E" { $$ = 4; }
             | "USER" { $$ = 11; }
             ;
/* Each pin reference belongs to the pad number before it: pairs, or a pad with several pins. */
padpinmap: "(PADPINMAP" padpin_groups ")" { $$ = $2; }
         ;

padpin_groups: %empty { $$ = nullptr; }
             | padpin_groups padnum comppinref_list { $$ = JoinTextPadPins($1, $2, $3); if ($$ == nullptr) YYABORT; }
             ;

printqueueentry: "(PRINTQUEUEENTRY" string layerlist_opt orderedlayerlist_opt isrotated_opt isdraft_opt isthinstroketext_opt scaling_opt camqueue_part_opt outputcutout_opt outputgluedot_opt outputpickplace_opt scaletofitpage_opt entiredesign_opt printregion_opt printdraworder_opt ")"
                   { if (!Actions().AddTextPrintItem($2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)) YYABORT; }
               ;

camqueueentry: "(CAMQUEUEENTRY" string layerlist camqueue_part ")" { if (!Actions().AddTextCamQueueEntry($2, $3)) YYABORT; }
             ;

camqueue_part_opt: %empty { Actions().ClearTextOutputOptions(); $$ = 0; }
                 | camqueue_part { $$ = 1; }
                 ;

camqueue_part: isselected offset_opt drillsymsize_opt outputdrillsymplated_opt outputdrillsymnonplated_opt outputmirror_opt outputpads_opt outputvias_opt outputholes_opt outputrefdes_opt outputtype_opt outputvalue_opt outputdrillsym_opt outputkeepout_opt outputconnect_opt outputnomountinghole_opt outputtitle_opt outputtestpoint_opt variantname_opt
                 { Actions().StageTextOutputOptions($1, $2, $3, $4, $5, {$6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18}, $19); }
             ;

/* A print draw order may be empty, and so may its layer items. */
printdraworder: "(PRINTDRAWORDER" iscustom print_draworder_items ")" {}
              ;

print_draworder_items: print_draworder_item
                     | print_draworder_items print_draworder_item
                     ;

print_draworder_item: draworderitem { delete $1; }
                    | printnonsignallayerdraworderitem
                    | printplanelayerdraworderitem
                    | printsignallayerdraworderitem
                    ;

printnonsignallayerdraworderitem: "(PRINTNONSIGNALLAYERDRAWORDERITEM" layernumref print_draworder_items ")" {}
                                ;

printplanelayerdraworderitem: "(PRINTPLANELAYERDRAWORDERITEM" layernumref print_draworder_items ")" {}
                            ;

printsignallayerdraworderitem: "(PRINTSIGNALLAYERDRAWORDERITEM" layernumref print_draworder_items ")" {}
                             ;

displaydraworder: "(DISPLAYDRAWORDER" iscustom autoordercurrentlayer autoordersilkscreen display_draworder_items ")" {}
                ;

display_draworder_items: display_draworder_item
                       | display_draworder_items display_draworder_item
                       ;

display_draworder_item: draworderitem { delete $1; }
                      | displaynonsignallayerdraworderitem
                      | displayplanelayerdraworderitem
                      | displaysignallayerdraworderitem
                      ;

displaynonsignallayerdraworderitem: "(DISPLAYNONSIGNALLAYERDRAWORDERITEM" layernumref display_draworder_items ")" {}
                                  ;

displayplanelayerdraworderitem: "(DISPLAYPLANELAYERDRAWORDERITEM" layernumref display_draworder_items ")" {}
                              ;

displaysignallayerdraworderitem: "(DISPLAYSIGNALLAYERDRAWORDERITEM" layernumref display_draworder_items ")" {}
                               ;

/* Report fields and their conditions may be empty. */
reportfields: "(REPORTFIELDS" reportfield_list ")" { Actions().CloseTextReportFieldList(); }
            ;

reportfieldconditions: "(REPORTFIELDCONDITIONS" reportfieldcondition_list ")"
                     ;

itemmnemonic: "(ITEMMNEMONIC" ")" { $$ = nullptr; }
            | "(ITEMMNEMONIC" string ")" { if (!Actions().JoinTextMnemonic({$2}, &$$)) YYABORT; }
            | "(ITEMMNEMONIC" string string ")" { if (!Actions().JoinTextMnemonic({$2, $3}, &$$)) YYABORT; }
            | "(ITEMMNEMONIC" string string string ")" { if (!Actions().JoinTextMnemonic({$2, $3, $4}, &$$)) YYABORT; }
            | "(ITEMMNEMONIC" string string string string ")" { if (!Actions().JoinTextMnemonic({$2, $3, $4, $5}, &$$)) YYABORT; }
            ;

islandremoval: "(ISLANDREMOVAL" area islandremoval_tag_opt ")" { $$ = Actions().MakeTextIslandRemoval(1 | $3, $2); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
             | "(ISLANDREMOVAL" islandremoval_tag ")" { $$ = Actions().MakeTextIslandRemoval($2, 0.0); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
             | "(ISLANDREMOVAL" "NONE" ")" { $$ = Actions().MakeTextIslandRemoval(0, 0.0); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
             ;

islandremoval_tag_opt: %empty { $$ = 0; }
                     | islandremoval_tag
                     ;

islandremoval_tag: "INTERIOR" { $$ = 2; }
                 | "INTERIOR" "UNCONNECTED" { $$ = 6; }
                 | "UNCONNECTED" { $$ = 4; }
                 ;

field: "(FIELD" field_kind point rotation_opt isflipped_opt justify_opt textstyleref_opt ")"
       { bool failed = false; $$ = Actions().PlaceTextField($2, $3, $4, $5, $6, $7, &failed); if (failed) YYABORT; }
     ;

field_kind: note_field { $$ = Actions().MakeTextNoteField(false, $1); }
          | revisionnote_field { $$ = Actions().MakeTextNoteField(true, $1); }
          | "AUTHOR" { $$ = Actions().MakeTextFieldOfKind(8005); }
          | "CURDATE" { $$ = Actions().MakeTextFieldOfKind(8002); }
          | "CURTIME" { $$ = Actions().MakeTextFieldOfKind(8004); }
          | "DATE" { $$ = Actions().MakeTextFieldOfKind(8001); }
          | "FILENAME" { $$ = Actions().MakeTextFieldOfKind(8007); }
          | "NUMSHEETS" { $$ = Actions().MakeTextSheetField(true); }
          | "REV" { $$ = Actions().MakeTextFieldOfKind(8006); }
          | "SHEETNUMBER" { $$ = Actions().MakeTextSheetField(false); }
          | "TIME" { $$ = Actions().MakeTextFieldOfKind(8003); }
          | "TITLE" { $$ = Actions().MakeTextFieldOfKind(8008); }
          | string { $$ = Actions().MakeTextNamedField($1); }
          ;

table: "(TABLE" table_word point width_opt extent_opt rotation_opt isflipped_opt title_string textstyleref table_info_opt nummajorcolumns_opt sheetonlynets_opt ")"
         { $$ = Actions().MakeTextTableOf($2, $3, $4, $6, $7, $8, $9, $10, $11, $12); delete $3; }
     ;

table_info_opt: %empty { $$ = nullptr; }
              | drilltableinfo
              | notetableinfo
              | powertableinfo
              ;

padshape: "(PADSHAPE" shape_layer padshape_form spokewidth_opt nocopperpourconnect_opt ")"
            { $$ = FinishTextPadShape($3, $2, $4, $5); }
        ;

padshape_form: padshapetype shapeoutline { $$ = NewTextPadShape($1); $$->outline.reset($2); }
             | padshapetype sides rotation outsidediam shapeoutline { $$ = NewTextRegularShape($1, $2, $3, $4); delete $5; }
             | padshapetype shape_width shape_height { $$ = NewTextPadShape($1); $$->width = $2; $$->height = $3; }
             ;

viashape: "(VIASHAPE" shape_layer viashape_form spokewidth_opt nocopperpourconnect_opt ")"
            { $$ = FinishTextPadShape($3, $2, $4, $5); }
        ;

viashape_form: viashapetype shapeoutline { $$ = NewTextPadShape($1); $$->outline.reset($2); }
             | viashapetype sides rotation outsidediam shapeoutline { $$ = NewTextRegularShape($1, $2, $3, $4); delete $5; }
             | viashapetype shape_width shape_height { $$ = NewTextPadShape($1); $$->width = $2; $$->height = $3; }
             ;

shape_layer: layernumref { $$ = kTextShapeLayerNumber + $1; }
           | layertype
           ;

shape_width: outsidediam
           | shapewidth
           ;

shape_height: insidediam
            | shapeheight
            ;

scaling: "(SCALING" scaling_size ")" { $$ = $2; }
       ;

scaling_size: "SIZE_A" { $$ = 1.0; }
            | "SIZE_A0" { $$ = 1.0; }
            | "SIZE_A1" { $$ = 1.0; }
            | "SIZE_A2" { $$ = 1.0; }
            | "SIZE_A3" { $$ = 1.0; }
            | "SIZE_A4" { $$ = 1.0; }
            | "SIZE_B" { $$ = 1.0; }
            | "SIZE_C" { $$ = 1.0; }
            | "SIZE_D" { $$ = 1.0; }
            | "SIZE_E" { $$ = 1.0; }
            | "USER" number { $$ = $2; }
            ;

testpointassociation: "(TESTPOINTASSOCIATION" testpoint_ref_opt ")" { $$ = $2; }
                    ;

testpoint_ref_opt: %empty { $$ = -1; }
                 | node { delete $1; $$ = -1; }
                 | testpointid
                 ;

polycutout: "(POLYCUTOUT" board_polygon ")" { $$ = Actions().MakeTextKeepout($2, true); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
          ;

polykeepout: "(POLYKEEPOUT" board_polygon ")" { $$ = Actions().MakeTextKeepout($2, false); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
           ;

board_polygon: pcbpoly
             | board_poly
             ;

planeobj: "(PLANEOBJ" width plane_outline netnameref_opt ")" { $$ = Actions().MakeTextPlane($4, $2, $3); }
        ;

plane_outline: pcbpoly
             | "(PLANEOUTLINE" points ")" { $$ = Actions().MakeTextOutline($2); }
             | board_poly
             ;

copperpour: "(COPPERPOUR" pourtype netnameref_opt width pourspacing pourbackoff thermaltype_opt thermalwidth_opt pour_outline fillpoly_opt vertex_list_opt thermal_list_opt ")"
              {
                  TextPourSettings s;
                  s.pourType = $2; s.width = $4; s.spacing = $5; s.backoff = $6; s.thermalType = $7; s.thermalWidth = $8;
                  $$ = Actions().MakeTextCopperPour(s, $3, $9, $10, $11, $12);
                  if ($$ == nullptr && Actions().NullEndsRead()) YYABORT;
              }
          ;

copperpour95: "(COPPERPOUR95" pourtype netnameref_opt width pourspacing pourbackoff usedesignrules_opt poursmoothness thermaltype_opt thermalwidth_opt thermalspokes_opt islandremoval viathermaltype_opt viathermalwidth_opt viathermalspokes_opt pour_outline island_list_opt isfixed_opt ")"
                {
                    TextPourSettings s;
                    s.pourType = $2; s.width = $4; s.spacing = $5; s.backoff = $6; s.useDesignRules = $7; s.smoothness = $8;
                    s.thermalType = $9; s.thermalWidth = $10; s.thermalSpokes = $11;
                    s.viaThermalType = $13; s.viaThermalWidth = $14; s.viaThermalSpokes = $15; s.fixed = $18;
                    $$ = Actions().MakeTextCopperPour2(s, $3, $12, $16, $17);
                    if ($$ == nullptr && Actions().NullEndsRead()) YYABORT;
                }
            ;

pour_outline: pcbpoly
            | board_poly
            | "(POUROUTLINE" points ")" { $$ = Actions().MakeTextOutline($2); }
            ;

drillsym: "(DRILLSYM" drillsym_kind holediam isholeplated_opt ")" { Actions().AssignTextDrillSymbol($2, $3, $4); }
        ;

drillsym_kind: "BOX_CROSS" { $$ = 12; }
             | "BOX_LINE" { $$ = 6; }
             | "BOX_T" { $$ = 16; }
             | "BOX_V" { $$ = 8; }
             | "BOX_X" { $$ = 10; }
             | "BOX_Y" { $$ = 14; }
             | "CIRCLE_CROSS" { $$ = 20; }
             | "CIRCLE_LINE" { $$ = 18; }
             | "CIRCLE_T" { $$ = 23; }
             | "CIRCLE_V" { $$ = 19; }
             | "CIRCLE_X" { $$ = 21; }
             | "CIRCLE_Y" { $$ = 22; }
             | "CROSS" { $$ = 0; }
             | "DIAMOND_CROSS" { $$ = 11; }
             | "DIAMOND_LINE" { $$ = 7; }
             | "DIAMOND_T" { $$ = 17; }
             | "DIAMOND_V" { $$ = 9; }
             | "DIAMOND_X" { $$ = 13; }
             | "DIAMOND_Y" { $$ = 15; }
             | "HOUR" { $$ = 4; }
             | "SIDE_HOUR" { $$ = 5; }
             | "T" { $$ = 3; }
             | "X" { $$ = 1; }
             | "Y" { $$ = 2; }
             | string { const bool known = Actions().DrillSymbolFromLetter(*$1, &$$); delete $1; if (!known) YYABORT; }
             ;

table_word: "DRILLTABLE" { $$ = 4; }
          | "NETINDEXTABLE" { $$ = 0; }
          | "NOTETABLE" { $$ = 1; }
          | "POWERTABLE" { $$ = 2; }
          | "REVISIONNOTETABLE" { $$ = 5; }
          | "SPAREGATETABLE" { $$ = 3; }
          ;

/* Colours are hexadecimal numbers in strings, read as 32 bits. */

planecolor: "(PLANECOLOR" string ")" { $$ = TextColour(*$2); delete $2; }
          ;

netcolor: "(NETCOLOR" string ")" { $$ = TextColour(*$2); delete $2; }
        ;

drillsymcolor: "(DRILLSYMCOLOR" string ")" { $$ = TextColour(*$2); delete $2; }
             ;

/* The constructs, by opener. */

allpins: "(ALLPINS" bool ")" { $$ = $2; }
       ;

alts: "(ALTS" ieeealt demorganalt ")" { $$ = ($2 != 0 ? 1 : 0) | ($3 != 0 ? 2 : 0); }
    ;

alttype: "(ALTTYPE" alttype_word ")" { $$ = $2; }
       ;

apertureassn: "(APERTUREASSN" apertureref itemmnemonic ")" { Actions().AddTextApertureAssignment($2, $3); }
            ;

aperturedef: "(APERTUREDEF" dcode apertureshape width height holediam desc_aperture aperturetype_opt rotation_opt offset_opt polyshape_opt ")"
               { if (!Actions().AddTextAperture($2, $3, $4, $5, $6, $7, $8, $9, $10, $11)) YYABORT; }
           ;

apertureref: "(APERTUREREF" dcode ")" { $$ = $2; }
           ;

apertureshape: "(APERTURESHAPE" apertureshape_word ")" { $$ = $2; }
             ;

aperturetype: "(APERTURETYPE" aperturetype_word ")" { $$ = $2; }
            ;

arc: "(ARC" point radius startangle sweepangle width isflipped_opt netnameref_opt dimensionref_list_opt isfixed_opt ")"
       {
           bool failed = false;
           $$ = Actions().MakeTextArc($2, $3, $4, $5, $6, $7, $8, $10, &failed);
           Actions().AttachDimensionRefs($$, $9);
           if (failed) YYABORT;
       }
   ;

arrowheadheight: "(ARROWHEADHEIGHT" measure ")" { $$ = $2; }
               ;

arrowheadwidth: "(ARROWHEADWIDTH" measure ")" { $$ = $2; }
              ;

attachedpattern: "(ATTACHEDPATTERN" patternnum patternname numpads padpinmap ")" { $$ = MakeTextAttachedPattern($2, $3, $4, $5); }
               ;

attachedsymbol: "(ATTACHEDSYMBOL" partnum alttype symbolname ")" { $$ = MakeTextAttachedSymbol($2, $3, $4); }
              ;

autoclear: "(AUTOCLEAR" bool ")" { $$ = $2; }
         ;

autodrawaperturesize: "(AUTODRAWAPERTURESIZE" measure ")" { $$ = $2; }
                    ;

autoordercurrentlayer: "(AUTOORDERCURRENTLAYER" bool ")" { $$ = $2; }
                     ;

autoordersilkscreen: "(AUTOORDERSILKSCREEN" bool ")" { $$ = $2; }
                   ;

autoplowcopperpours: "(AUTOPLOWCOPPERPOURS" bool ")" { $$ = $2; }
                   ;

binarydata: "(BINARYDATA" numbytes data_words ")" { $$ = Actions().EndTextDataBlock(nullptr) ? 1 : 0; }
          ;

boardcutoutobj: "(BOARDCUTOUTOBJ" enhancedpolygon width_opt isfixed_opt dimensionref_list_opt ")" { delete $5; }
              ;

boardoutlineobj: "(BOARDOUTLINEOBJ" enhancedpolygon width_opt isfixed_opt dimensionref_list_opt ")" { delete $5; }
               ;

border: "(BORDER" isvisible height width offset ")" { Actions().SetTextTitleSheetBorder($2, $3, $4, $5); }
      ;

bus: "(BUS" string point point dispname_opt text_opt ")" { $$ = nullptr; if (!Actions().Bus($2, $3, $4, $5, $6, $$)) { delete $$; $$ = nullptr; YYABORT; } }
   ;
busentry: "(BUSENTRY" busnameref point orient ")" { delete $2; delete $3; }
        ;

busnameref: "(BUSNAMEREF" string ")" { $$ = $2; }
          ;

chordheight: "(CHORDHEIGHT" measure ")" { $$ = $2; }
           ;

classnameref: "(CLASSNAMEREF" string ")" { $$ = $2; }
            ;

classtoclassrules: "(CLASSTOCLASSRULES" classnameref classnameref attr_list_opt layerattrs_list_opt ")"
                     { if (!Actions().AddTextClassToClassRule($2, $3, $4, $5)) YYABORT; }
                 ;

clearance: "(CLEARANCE" measure ")" { $$ = $2; }
         ;

codeformat: "(CODEFORMAT" codeformat_word ")" { $$ = $2; }
          ;

column: "(COLUMN" title_string columnwidth row_list_opt ")" { $$ = Actions().MakeTextTableColumn($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
      ;

columnwidth: "(COLUMNWIDTH" integer ")" { $$ = $2; }
           ;

compalias: "(COMPALIAS" string string ")" { delete $2; delete $3; }
         ;

compdef: "(COMPDEF" string originalname compheader comppin_list_opt attachedsymbol_list_opt attachedpattern_list_opt attr_list_opt ")"
           { if (!Actions().DefineTextComponent($2, $3, $4, $5, $6, $7, $8)) YYABORT; }
       ;

compheader: "(COMPHEADER" sourcelibrary_opt comptype_opt numpins numparts composition_opt alts_opt refdesprefix numtype_opt ")"
              { $$ = Actions().MakeTextComponentHeaderOf($2, $3, $5, $6, $7, $8, $9); if ($$ == nullptr) YYABORT; }
          ;

compinst: "(COMPINST" compinst_name compref originalname_opt compvalue_opt patternname_opt attr_list_opt ")"
            { if (!Actions().AddTextComponentInstance($2, $3, $4, $5, $6, $7)) YYABORT; }
        ;

composition: "(COMPOSITION" composition_word ")" { $$ = $2; }
           ;

comppin: "(COMPPIN" string pinname_string_opt partnum sympinnum gateeq pineq pintype_opt ")"
           { $$ = Actions().MakeTextComponentPin($2, $3, $4, $5, $6, $7, $8); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
       ;

comppinref: "(COMPPINREF" string ")" { $$ = $2; }
          ;

compref: "(COMPREF" string ")" { $$ = $2; }
       ;

comptype: "(COMPTYPE" comptype_word ")" { $$ = $2; }
        ;

compvalue: "(COMPVALUE" string ")" { $$ = $2; }
         ;

constraintcomment: "(CONSTRAINTCOMMENT" string ")" { $$ = $2; }
                 ;

constraintformula: "(CONSTRAINTFORMULA" string ")" { $$ = $2; }
                 ;

copyright: "(COPYRIGHT" string ")" { $$ = $2; }
         ;

currentabsgrid: "(CURRENTABSGRID" string ")" { $$ = $2; }
              ;

currentlayer: "(CURRENTLAYER" layernumref ")" { $$ = $2; }
            ;

currentrelgrid: "(CURRENTRELGRID" string ")" { $$ = $2; }
              ;

currentviagrid: "(CURRENTVIAGRID" string ")" { $$ = $2; }
              ;

cutout: "(CUTOUT" cutoutoutline ")" { $$ = $2; }
      ;

cutoutoutline: "(CUTOUTOUTLINE" points ")" { $$ = $2; }
             ;

dcode: "(DCODE" integer ")" { $$ = $2; }
     ;

defaultpindes: "(DEFAULTPINDES" string ")" { $$ = $2; }
             ;

demorganalt: "(DEMORGANALT" bool ")" { $$ = $2; }
           ;

depth: "(DEPTH" integer ")" { $$ = $2; }
     ;

desc_aperture: "(DESC" string ")" { $$ = $2; }
             ;

desc_info: "(DESC" string ")" { $$ = $2; }
         ;

designauthor: "(DESIGNAUTHOR" string ")" { $$ = $2; }
            ;

designdate: "(DESIGNDATE" string ")" { $$ = $2; }
          ;

designinfo: "(DESIGNINFO" designinfo_begin fieldset_list_opt designtitle_opt designauthor_opt designdate_opt designtime_opt designrevision_opt ")"
              { Actions().EndTextDesignInfo($4, $5, $6, $7, $8); }
          ;

designinfo_begin: %empty { Actions().BeginTextDesignInfo(); }
          ;

designregion: "(DESIGNREGION" point point ")" { $$ = Actions().MakeTextDesignRegion($2, $3); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
            ;

designrevision: "(DESIGNREVISION" string ")" { $$ = $2; }
              ;

designtime: "(DESIGNTIME" string ")" { $$ = $2; }
          ;

designtitle: "(DESIGNTITLE" string ")" { $$ = $2; }
           ;

designview: "(DESIGNVIEW" point textstyleref scalefactor ismirrored_opt title_text_opt subtitle_text_opt designregion layerlist ")"
              { $$ = Actions().MakeTextDesignView($2, $3, $4, $5, $6, $7, $8, $9); }
          ;

detail: "(DETAIL" filename point extent_opt title_string subtitle_string textstyleref metafile ")" { $$ = Actions().MakeTextDetail($2, $3, $5, $6, $7, $8); }
      ;

diagram: "(DIAGRAM" "LAYERSTACKUP" point extent_opt scalefactor_opt width_opt title_string subtitle_string textstyleref layerstackupinfo_opt ")" { $$ = Actions().MakeTextStackUpDiagram($3, $5, $6, $7, $8, $9, $10); }
       ;

dimcentersize: "(DIMCENTERSIZE" number ")" { $$ = $2; }
             ;

dimdimlinegraphics: "(DIMDIMLINEGRAPHICS" dimgraphics_list_opt ")" { $$ = $2; }
                  ;

dimdisplayunits: "(DIMDISPLAYUNITS" bool ")" { $$ = $2; }
               ;

dimension: "(DIMENSION" dimstyle point rotation isflipped dimorient dimtextorient dimprecision dimdisplayunits dimsuppressleadingzeros_opt dimsuppresstrailingzeros_opt dimunits dimlinewidth dimleaderstyle dimleadersize dimcentersize dimpluslineartol dimminuslineartol dimplusdegtol dimminusdegtol dimshowtolerance dimshowdiasymbol dimdimlinegraphics dimextlinegraphics dimtextgraphics dimpoints arrowheadwidth_opt arrowheadheight_opt dimensionid_opt dimensionoffsets_opt ")" 
             {
                 TextDimensionSettings s;
                 s.style = $2; s.rotation = $4; s.flipped = $5; s.orientation = $6; s.textOrientation = $7;
                 s.precision = $8; s.displayUnits = $9; s.suppressLeadingZeros = $10; s.suppressTrailingZeros = $11;
                 s.units = $12; s.lineWidth = $13; s.leaderStyle = $14; s.leaderSize = $15; s.centerSize = $16;
                 s.plusTolerance = $17; s.minusTolerance = $18; s.plusDegreeTolerance = $19; s.minusDegreeTolerance = $20;
                 s.showTolerance = $21; s.showDiameterSymbol = $22; s.arrowWidth = $27; s.arrowHeight = $28; s.id = $29;
                 $$ = Actions().MakeTextDimension(s, $3, $23, $24, $25, $26, $30);
             }
         ;

dimensionid: "(DIMENSIONID" integer ")" { $$ = $2; }
           ;

dimensionoffsets: "(DIMENSIONOFFSETS" points_opt ")" { $$ = $2; }
                ;

dimensionref: "(DIMENSIONREF" integer integer ")" { $$ = Actions().MakeTextDimensionRef($2, $3); }
            ;

dimextlinegraphics: "(DIMEXTLINEGRAPHICS" dimgraphics_list_opt ")" { $$ = $2; }
                  ;

dimgraphic: "(DIMGRAPHIC" dimgraphic_item ")" { $$ = $2; }
          ;

dimgraphics: "(DIMGRAPHICS" dimgraphic_list_opt ")" { $$ = Actions().TextDimensionRow($2); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
           ;

dimleadersize: "(DIMLEADERSIZE" number ")" { $$ = $2; }
             ;

dimleaderstyle: "(DIMLEADERSTYLE" dimleaderstyle_word ")" { $$ = $2; }
              ;

dimlinewidth: "(DIMLINEWIDTH" number ")" { $$ = $2; }
            ;

dimminusdegtol: "(DIMMINUSDEGTOL" number ")" { $$ = $2; }
              ;

dimminuslineartol: "(DIMMINUSLINEARTOL" number ")" { $$ = $2; }
                 ;

dimorient: "(DIMORIENT" dimorient_word ")" { $$ = $2; }
         ;

dimplusdegtol: "(DIMPLUSDEGTOL" number ")" { $$ = $2; }
             ;

dimpluslineartol: "(DIMPLUSLINEARTOL" number ")" { $$ = $2; }
                ;

dimpoints: "(DIMPOINTS" points_opt ")" { $$ = $2; }
         ;

dimprecision: "(DIMPRECISION" integer ")" { $$ = $2; }
            ;

dimshowdiasymbol: "(DIMSHOWDIASYMBOL" bool ")" { $$ = $2; }
                ;

dimshowtolerance: "(DIMSHOWTOLERANCE" bool ")" { $$ = $2; }
                ;

dimstyle: "(DIMSTYLE" dimstyle_word ")" { $$ = $2; }
        ;

dimsuppressleadingzeros: "(DIMSUPPRESSLEADINGZEROS" bool ")" { $$ = $2; }
                       ;

dimsuppresstrailingzeros: "(DIMSUPPRESSTRAILINGZEROS" bool ")" { $$ = $2; }
                        ;

dimtextgraphics: "(DIMTEXTGRAPHICS" dimgraphics_list_opt ")" { $$ = $2; }
               ;

dimtextorient: "(DIMTEXTORIENT" dimtextorient_word ")" { $$ = $2; }
             ;

dimunits: "(DIMUNITS" dimunits_word ")" { $$ = $2; }
        ;

dispname: "(DISPNAME" bool ")" { $$ = $2; }
        ;

disppindes: "(DISPPINDES" bool ")" { $$ = $2; }
          ;

disppinname: "(DISPPINNAME" bool ")" { $$ = $2; }
           ;

drawborder: "(DRAWBORDER" bool ")" { $$ = $2; }
          ;

draworderitem: "(DRAWORDERITEM" string ")" { $$ = $2; }
             ;

drawpolygons: "(DRAWPOLYGONS" bool ")" { $$ = $2; }
            ;

drawrotated: "(DRAWROTATED" bool ")" { $$ = $2; }
           ;

drcregion: "(DRCREGION" point point ")" { Actions().SetTextRuleCheckRegion($2, $3); }
         ;

drcstate: "(DRCSTATE" drcregion_opt ")" { Actions().RuleCheckStateRead(); }
        ;

drillsymdisplayconfigdef: "(DRILLSYMDISPLAYCONFIGDEF" string drillsymsize outputdrillsymplated outputdrillsymnonplated drillsymcolor outputpads outputvias startrange endrange ")" { Actions().AddTextDrillSymbolConfig($2, $3, $4, $5, $6, $7, $8, $9, $10); }
                        ;

drillsymdisplayconfigref: "(DRILLSYMDISPLAYCONFIGREF" string ")" { $$ = $2; }
                        ;

drillsymsettings: "(DRILLSYMSETTINGS" drillsym_list_opt drillsymdisplayconfigdef_list_opt ")" {}
                ;

drillsymsize: "(DRILLSYMSIZE" measure ")" { $$ = $2; }
            ;

drilltableinfo: "(DRILLTABLEINFO" units dimprecision_opt column_list_opt ")" { $$ = Actions().MakeTextDrillTableInfo($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
              ;

ecorecording: "(ECORECORDING" bool ")" { $$ = $2; }
            ;

ecostate: "(ECOSTATE" ecorecording ")" { $$ = $2; }
        ;

embedapertures: "(EMBEDAPERTURES" bool ")" { $$ = $2; }
              ;

endrange: "(ENDRANGE" integer ")" { $$ = $2; }
        ;

endstyle: "(ENDSTYLE" endstyle_word ")" { $$ = $2; }
        ;

enhancedpolygon: "(ENHANCEDPOLYGON" polypoint_list ")" {}
               ;

entiredesign: "(ENTIREDESIGN" bool ")" { $$ = $2; }
            ;

extent: "(EXTENT" measure measure ")" {}
      ;

fielddef: "(FIELDDEF" string string ")" { Actions().AddTextFieldDef($2, $3); }
        ;

fieldset: "(FIELDSET" string { Actions().BeginTextFieldSet($2); $2 = nullptr; } fielddef_list_opt note_set_list_opt revisionnote_set_list_opt ")"
        ;

fieldsetref: "(FIELDSETREF" string ")" { $$ = $2; }
           ;

fileauthor: "(FILEAUTHOR" string ")" { $$ = $2; }
          ;

filename: "(FILENAME" string ")" { $$ = $2; }
        ;

filletdesc: "(FILLETDESC" point radius ")" { $$ = Actions().MakeTextFilletDesc($2, $3); }
          ;

fillets: "(FILLETS" chordheight filletdesc_list_opt ")" { $$ = Actions().SetTextFilletChordHeight($3, $2); }
       ;

fillpoly: "(FILLPOLY" rotation board_poly_list_opt ")" { $$ = Actions().MakeTextIslandFill($2, $3); if ($$ == nullptr) YYABORT; }
        ;

first: "(FIRST" bool ")" { $$ = $2; }
     ;

font: "(FONT" fonttype fontfamily fontface fontheight strokewidth fontweight_opt fontitalic_opt fontcharset_opt fontoutprecision_opt fontclipprecision_opt fontquality_opt fontpitchandfamily_opt ")"
        { $$ = Actions().MakeTextFont($2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
    ;

fontcharset: "(FONTCHARSET" integer ")" { $$ = $2; }
           ;

fontclipprecision: "(FONTCLIPPRECISION" integer ")" { $$ = $2; }
                 ;

fontface: "(FONTFACE" string ")" { $$ = $2; }
        ;

fontfamily: "(FONTFAMILY" fontfamily_word ")" { $$ = $2; }
          ;

fontheight: "(FONTHEIGHT" measure ")" { $$ = $2; }
          ;

fontitalic: "(FONTITALIC" bool ")" { $$ = $2; }
          ;

fontoutprecision: "(FONTOUTPRECISION" integer ")" { $$ = $2; }
                ;

fontpitchandfamily: "(FONTPITCHANDFAMILY" integer ")" { $$ = $2; }
                  ;

fontquality: "(FONTQUALITY" integer ")" { $$ = $2; }
           ;

fonttype: "(FONTTYPE" fonttype_word ")" { $$ = $2; }
        ;

fontweight: "(FONTWEIGHT" integer ")" { $$ = $2; }
          ;

fromto: "(FROMTO" netnameref point point ")" { $$ = Actions().MakeTextFromTo($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
      ;

g54option: "(G54OPTION" bool ")" { $$ = $2; }
         ;

gateeq: "(GATEEQ" integer ")" { $$ = $2; }
      ;

gerbersettings: "(GERBERSETTINGS" { Actions().BeginTextGerberSettings(); } units numformat autodrawaperturesize outputpath viewlog autoclear g54option usearcs embedapertures useapertureholes drawrotated drawpolygons_opt aperturedef_list_opt apertureassn_list_opt camqueueentry_list_opt ")"
                  { if (!Actions().SetTextGerberSettings({$3, $4, $5, $7, $8, $9, $10, $11, $12, $13, $14}, $6)) YYABORT; }
              ;

globalattrs: "(GLOBALATTRS" attr_list_opt ")" { $$ = $2; }
           ;

globalcopperpourcutoutbackoffflag: "(GLOBALCOPPERPOURCUTOUTBACKOFFFLAG" bool ")" { $$ = $2; }
                                 ;

gluepoint: "(GLUEPOINT" point isflipped_opt shown_opt ")" { $$ = Actions().MakeTextGluePoint($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
         ;

gluepointsize: "(GLUEPOINTSIZE" measure ")" { $$ = $2; }
             ;

gluepointsizeprint: "(GLUEPOINTSIZEPRINT" measure ")" { $$ = $2; }
                  ;

grid: "(GRID" string ")" { $$ = $2; }
    ;

griddfns: "(GRIDDFNS" relorigin_opt grid_list_opt ")" { if (!Actions().AddTextGrids($2, $3, TextFileUnit())) YYABORT; }
        ;

gridstate: "(GRIDSTATE" currentabsgrid currentrelgrid currentviagrid_opt isabsolutegrid isdottedgrid isvisiblegrid ispromptforrel viagridvisibility_opt plowgrid_opt plowviagrid_opt ")"
             { Actions().SetTextGridState($2, $3, $4, $5, $6, $7, $8, $9); delete $10; delete $11; }
         ;

guidstring: "(GUIDSTRING" string ")" { $$ = $2; }
          ;

headerstring: "(HEADERSTRING" string ")" { $$ = $2; }
            ;

height: "(HEIGHT" measure ")" { $$ = $2; }
      ;

holediam: "(HOLEDIAM" measure ")" { $$ = $2; }
        ;

holeoffset: "(HOLEOFFSET" measure measure ")" { $$ = MakeTextPoint($2, $3); if ($$ == nullptr) YYABORT; }
          ;

horizontalzones: "(HORIZONTALZONES" integer numdirection numtype ")" { Actions().SetTextTitleSheetZones(true, $2, $3, $4); }
               ;

ieeealt: "(IEEEALT" bool ")" { $$ = $2; }
       ;

ieeesymbol: "(IEEESYMBOL" ieeesymbol_word point height rotation_opt isflipped_opt ")" { $$ = nullptr; if (!Actions().IeeeSymbol($2, $3, $4, $5, $6, $$)) { delete $$; $$ = nullptr; YYABORT; } }
          ;
infopoint: "(INFOPOINT" point number severity_opt clearance_opt desc_info infopointrulecategory_opt infopointruletype_opt infopointviolationtype_opt ")"
             { Actions().CheckTextInfoPointValues($4, $5); $$ = Actions().MakeTextInfoPoint($2, $6, $7, $8, TextInteger($3), $9); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
         ;

infopointrulecategory: "(INFOPOINTRULECATEGORY" string ")" { $$ = $2; }
                     ;

infopointruletype: "(INFOPOINTRULETYPE" string ")" { $$ = $2; }
                 ;

infopointsize: "(INFOPOINTSIZE" measure ")" { $$ = $2; }
             ;

infopointsizeprint: "(INFOPOINTSIZEPRINT" measure ")" { $$ = $2; }
                  ;

infopointviolationtype: "(INFOPOINTVIOLATIONTYPE" infopointviolationtype_word ")" { $$ = $2; }
                      ;

insidediam: "(INSIDEDIAM" measure ")" { $$ = $2; }
          ;

insideedgestyle: "(INSIDEEDGESTYLE" insideedgestyle_word ")" { $$ = $2; }
               ;
insidestyle: "(INSIDESTYLE" insidestyle_word ")" { $$ = $2; }
           ;
isabsolutegrid: "(ISABSOLUTEGRID" bool ")" { $$ = $2; }
              ;

isautoswappatterngraphics: "(ISAUTOSWAPPATTERNGRAPHICS" bool ")" { $$ = $2; }
                         ;

iscoppertie: "(ISCOPPERTIE" bool ")" { $$ = $2; }
           ;

iscustom: "(ISCUSTOM" bool ")" { $$ = $2; }
        ;

isdottedgrid: "(ISDOTTEDGRID" bool ")" { $$ = $2; }
            ;

isdraft: "(ISDRAFT" bool ")" { $$ = $2; }
       ;

isfixed: "(ISFIXED" bool ")" { $$ = $2; }
       ;

isflipped: "(ISFLIPPED" bool ")" { $$ = $2; }
         ;

isholeplated: "(ISHOLEPLATED" bool ")" { $$ = $2; }
            ;

island: "(ISLAND" islandoutline cutout_list_opt thermal_list_opt ")" { $$ = Actions().MakeTextPourIsland($2, $3, $4); }
      ;

islandoutline: "(ISLANDOUTLINE" points ")" { $$ = $2; }
             ;

ismirrored: "(ISMIRRORED" bool ")" { $$ = $2; }
          ;

isplane: "(ISPLANE" bool ")" { $$ = $2; }
       ;

ispromptforrel: "(ISPROMPTFORREL" bool ")" { $$ = $2; }
              ;

isrightreading: "(ISRIGHTREADING" bool ")" { $$ = $2; }
              ;

isrotated: "(ISROTATED" bool ")" { $$ = $2; }
         ;

isselected: "(ISSELECTED" bool ")" { $$ = $2; }
          ;

isthinstroketext: "(ISTHINSTROKETEXT" bool ")" { $$ = $2; }
                ;

isvisible: "(ISVISIBLE" bool ")" { $$ = $2; }
         ;

isvisiblegrid: "(ISVISIBLEGRID" bool ")" { $$ = $2; }
             ;

isvisibleondrag: "(ISVISIBLEONDRAG" bool ")" { $$ = $2; }
               ;

junction: "(JUNCTION" point netnameref ")" { delete $2; delete $3; }
        ;

junctionsize: "(JUNCTIONSIZE" measure ")" { $$ = $2; }
            ;

junctionsizeprint: "(JUNCTIONSIZEPRINT" measure ")" { $$ = $2; }
                 ;

layerattrs: "(LAYERATTRS" string attr_list_opt ")" { $$ = MakeTextLayerAttrs($2, $3); }
          ;

layerbias: "(LAYERBIAS" layerbias_word ")" { $$ = $2; }
         ;

layercontents: "(LAYERCONTENTS" layernumref board_object_run ")" { $$ = Actions().PutTextObjectsOnLayer($2, $3); }
             ;

layerdef: "(LAYERDEF" string layernum layertype layerbias_opt netnameref_opt padtopadclearance_opt padtolineclearance_opt linetolineclearance_opt viatopadclearance_opt viatolineclearance_opt viatoviaclearance_opt attr_list_opt titlesheet_opt fieldsetref_opt drillsymdisplayconfigref_opt ")"
            {
                TextLayerDef def;
                def.name = *$2;
                delete $2;
                def.number = $3;
                def.type = $4;
                def.bias = $5;
                def.planeNet = $6;
                const int32_t clearances[6] = {$7, $8, $9, $10, $11, $12};
                std::copy(std::begin(clearances), std::end(clearances), def.clearances);
                def.attributes = $13;
                delete $15;
                def.drillSymbolConfig = $16;
                if (!Actions().AddTextLayerDef(def)) YYABORT;
                Actions().AttachTextTitleSheet(def.number);
            }
        ;

layerdisabled: "(LAYERDISABLED" layernumref ")" { $$ = $2; }
             ;

layernum: "(LAYERNUM" integer ")" { if (!Actions().CheckTextLayerNumber($2)) YYABORT; $$ = $2; }
        ;

layernumref: "(LAYERNUMREF" integer ")" { if (!Actions().CheckTextLayerNumber($2)) YYABORT; $$ = $2; }
           ;

layerpair: "(LAYERPAIR" integer integer ")" {}
         ;

layerpairs: "(LAYERPAIRS" layerpair_list_opt ")" {}
          ;

layerset: "(LAYERSET" strings_opt ")" { delete $2; }
        ;

layersets: "(LAYERSETS" layerset_list_opt ")" {}
         ;

layersstackup: "(LAYERSSTACKUP" layerstackupdata_list_opt ")" {}
             ;

layerstackupdata: "(LAYERSTACKUPDATA" layerstackupname layerstackupmaterial layerstackupthickness layerstackupdielectricconstant layerstackupdisplay_opt ")" { delete $2; delete $3; delete $4; delete $5; }
                ;

layerstackupdielectricconstant: "(LAYERSTACKUPDIELECTRICCONSTANT" string ")" { $$ = $2; }
                              ;

layerstackupdisplay: "(LAYERSTACKUPDISPLAY" bool ")" { $$ = $2; }
                   ;

layerstackupinfo: "(LAYERSTACKUPINFO" layerstackupstyle ")" { $$ = $2; }
                ;

layerstackupmaterial: "(LAYERSTACKUPMATERIAL" string ")" { $$ = $2; }
                    ;

layerstackupname: "(LAYERSTACKUPNAME" string ")" { $$ = $2; }
                ;

layerstackupstyle: "(LAYERSTACKUPSTYLE" integer ")" { $$ = $2; }
                 ;

layerstackupthickness: "(LAYERSTACKUPTHICKNESS" string ")" { $$ = $2; }
                     ;

layerstate: "(LAYERSTATE" currentlayer layerdisabled_list_opt ")" { Actions().SetTextCurrentLayer($2); }
          ;

layertype: "(LAYERTYPE" layertype_word ")" { $$ = $2; }
         ;

line: "(LINE" point endstyle_opt point endstyle_opt linewidth_opt style_opt isflipped_opt netnameref_opt dimensionref_list_opt isfixed_opt ")"
        {
            bool failed = false;
            $$ = Actions().MakeTextLine($2, $3, $4, $5, $6, $7, $8, $9, $11, &failed);
            Actions().AttachDimensionRefs($$, $10);
            if (failed || TheTextImport().errorCount != 0) {
                delete $$;
                $$ = nullptr;
                YYABORT;
            }
        }
    ;

linewidth_opt: %empty { $$ = 25400; }
             | width
             ;

linekeepout: "(LINEKEEPOUT" point point ")" { $$ = Actions().MakeTextLineKeepout($2, $3); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
           ;

linetolineclearance: "(LINETOLINECLEARANCE" measure ")" { $$ = $2; }
                   ;

localswell: "(LOCALSWELL" measure ")" { $$ = $2; }
          ;

metafile: "(METAFILE" point extent_opt scalefactor binarydata ")" { $$ = Actions().MakeTextMetafile($2, $4, $5); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
        ;

multilayer: "(MULTILAYER" board_object_run ")" { TheTextImport().layerOrder = 1; $$ = $2; }
          ;

ncdrillformat: "(NCDRILLFORMAT" integer integer ")" {}
             ;

ncdrillmmformat: "(NCDRILLMMFORMAT" integer integer ")" { $$ = Actions().TextMetricDrillFormat($2, $3); }
               ;

ncdrillsettings: "(NCDRILLSETTINGS" { Actions().BeginTextDrillSettings(); } units ncdrillmmformat_opt ncdrillformat_opt codeformat zeroformat outputpath viewlog autoclear tooldef_list_opt toolassn_list_opt camqueueentry_list_opt ")"
                   { if (!Actions().SetTextDrillSettings($3, $4, $6, $7, $8, $9, $10)) YYABORT; }
               ;

net: "(NET" string isplane_opt netvisible_opt isvisibleondrag_opt planecolor_opt netcolor_opt node_list_opt attr_list_opt layerattrs_list_opt ")"
       { if (!Actions().AddTextNet($2, $4, $5, $6, $7, $8, $9, $10)) YYABORT; }
   ;

netvisible_opt: %empty { $$ = 1; }
              | isvisible
              ;

netclass: "(NETCLASS" string netnameref_list_opt attr_list_opt layerattrs_list_opt ")"
            { if (!Actions().AddTextNetClass($2, $3, $4, $5)) YYABORT; }
        ;

netnameref: "(NETNAMEREF" string ")" { $$ = $2; }
          ;

nocopperpourconnect: "(NOCOPPERPOURCONNECT" bool ")" { $$ = $2; }
                   ;

node: "(NODE" string string ")" { $$ = Actions().MakeTextNode($2, $3); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
    ;

note_field: "(NOTE" integer ")" { $$ = $2; }
          ;

note_set: "(NOTE" integer string noteannotation_opt ")" { Actions().AddTextFieldNote(0, $3); Actions().SetTextFieldNoteAnnotation($4); }
        ;

noteannotation: "(NOTEANNOTATION" noteannotation_word ")" { $$ = $2; }
              ;

notetableinfo: "(NOTETABLEINFO" numdirection columnwidth ")" { $$ = Actions().MakeTextTableInfo($2, $3); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
             ;

number: "(NUMBER" integer ")" { $$ = $2; }
      ;

numbytes: "(NUMBYTES" integer ")" { $$ = $2; Actions().BeginTextDataBlock($2); }
        ;

numdirection: "(NUMDIRECTION" numdirection_word ")" { $$ = $2; }
            ;

numformat: "(NUMFORMAT" numformat_word ")" { $$ = $2; }
         ;

nummajorcolumns: "(NUMMAJORCOLUMNS" integer ")" { $$ = $2; }
               ;

numpads: "(NUMPADS" integer ")" { $$ = $2; }
       ;

numparts: "(NUMPARTS" integer ")" { $$ = $2; }
        ;

numpins: "(NUMPINS" integer ")" { $$ = $2; }
       ;

numtype: "(NUMTYPE" numtype_word ")" { $$ = $2; }
       ;

odblayercontext: "(ODBLAYERCONTEXT" odblayercontext_word ")" { $$ = $2; }
               ;

odblayerdef: "(ODBLAYERDEF" odblayername odblayercontext odblayerlayertype odblayerpolarity odblayerstartlayer odblayerendlayer odblayerisselected odblayermirror odblayerpads odblayervias odblayerrefdes odblayertype odblayervalue odblayertitle odblayernomtholecu odblayerplatedholes odblayernonplatedholes odblayerincludedlayer_list_opt ")" { if (!Actions().AddTextOdbLayer($2, $3, $4, $5, $6, $7, TextOdbFlags{$8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18}, $19)) YYABORT; }
           ;

odblayerendlayer: "(ODBLAYERENDLAYER" string ")" { $$ = $2; }
                ;

odblayerincludedlayer: "(ODBLAYERINCLUDEDLAYER" string ")" { $$ = $2; }
                     ;

odblayerisselected: "(ODBLAYERISSELECTED" bool ")" { $$ = $2; }
                  ;

odblayerlayertype: "(ODBLAYERLAYERTYPE" odblayerlayertype_word ")" { $$ = $2; }
                 ;

odblayermirror: "(ODBLAYERMIRROR" bool ")" { $$ = $2; }
              ;

odblayername: "(ODBLAYERNAME" string ")" { $$ = $2; }
            ;

odblayernomtholecu: "(ODBLAYERNOMTHOLECU" bool ")" { $$ = $2; }
                  ;

odblayernonplatedholes: "(ODBLAYERNONPLATEDHOLES" bool ")" { $$ = $2; }
                      ;

odblayerpads: "(ODBLAYERPADS" bool ")" { $$ = $2; }
            ;

odblayerplatedholes: "(ODBLAYERPLATEDHOLES" bool ")" { $$ = $2; }
                   ;

odblayerpolarity: "(ODBLAYERPOLARITY" odblayerpolarity_word ")" { $$ = $2; }
                ;

odblayerrefdes: "(ODBLAYERREFDES" bool ")" { $$ = $2; }
              ;

odblayerstartlayer: "(ODBLAYERSTARTLAYER" string ")" { $$ = $2; }
                  ;

odblayertitle: "(ODBLAYERTITLE" bool ")" { $$ = $2; }
             ;

odblayertype: "(ODBLAYERTYPE" bool ")" { $$ = $2; }
            ;

odblayervalue: "(ODBLAYERVALUE" bool ")" { $$ = $2; }
             ;

odblayervias: "(ODBLAYERVIAS" bool ")" { $$ = $2; }
            ;

odbsettings: "(ODBSETTINGS" { Actions().BeginTextOdbSettings(); } outputpath viewlog_opt odblayerdef_list_opt ")" { Actions().SetTextOdbSettings($3, $4); }
           ;

offset: "(OFFSET" measure measure ")" { $$ = MakeTextPoint($2, $3); if ($$ == nullptr) YYABORT; }
      ;

onlinedrcclearanceenabled: "(ONLINEDRCCLEARANCEENABLED" bool ")" { $$ = $2; }
                         ;

onlinedrccomponentenabled: "(ONLINEDRCCOMPONENTENABLED" bool ")" { $$ = $2; }
                         ;

onlinedrcenabled: "(ONLINEDRCENABLED" bool ")" { $$ = $2; }
                ;

onlinedrcnetlistenabled: "(ONLINEDRCNETLISTENABLED" bool ")" { $$ = $2; }
                       ;

onlinedrcreport: "(ONLINEDRCREPORT" bool ")" { $$ = $2; }
               ;

onlinedrcsamecomppadsenabled: "(ONLINEDRCSAMECOMPPADSENABLED" bool ")" { $$ = $2; }
                            ;

onlinedrcsilkenabled: "(ONLINEDRCSILKENABLED" bool ")" { $$ = $2; }
                    ;

onlinedrcstate: "(ONLINEDRCSTATE" onlinedrcenabled onlinedrcreport onlinedrcclearanceenabled_opt onlinedrctextenabled_opt onlinedrcsamecomppadsenabled_opt onlinedrccomponentenabled_opt onlinedrcsilkenabled_opt onlinedrcnetlistenabled_opt onlinedrcwidthenabled_opt ")"
                  { Actions().SetTextOnlineChecks({$2, $3, $4, $5, $6, $7, $8, $9, $10}); }
              ;

onlinedrctextenabled: "(ONLINEDRCTEXTENABLED" bool ")" { $$ = $2; }
                    ;

onlinedrcwidthenabled: "(ONLINEDRCWIDTHENABLED" bool ")" { $$ = $2; }
                     ;

orderedlayerlist: "(ORDEREDLAYERLIST" { Actions().BeginTextOrderedLayers(); } layernumref_list_opt ")" { $$ = 1; }
                ;

orient: "(ORIENT" orient_word ")" {}
      ;

originalname: "(ORIGINALNAME" string ")" { $$ = $2; }
            ;

outputconnect: "(OUTPUTCONNECT" bool ")" { $$ = $2; }
             ;

outputcutout: "(OUTPUTCUTOUT" bool ")" { $$ = $2; }
            ;

outputdrillsym: "(OUTPUTDRILLSYM" bool ")" { $$ = $2; }
              ;

outputdrillsymnonplated: "(OUTPUTDRILLSYMNONPLATED" bool ")" { $$ = $2; }
                       ;

outputdrillsymplated: "(OUTPUTDRILLSYMPLATED" bool ")" { $$ = $2; }
                    ;

outputgluedot: "(OUTPUTGLUEDOT" bool ")" { $$ = $2; }
             ;

outputholes: "(OUTPUTHOLES" bool ")" { $$ = $2; }
           ;

outputkeepout: "(OUTPUTKEEPOUT" bool ")" { $$ = $2; }
             ;

outputmirror: "(OUTPUTMIRROR" bool ")" { $$ = $2; }
            ;

outputnomountinghole: "(OUTPUTNOMOUNTINGHOLE" bool ")" { $$ = $2; }
                    ;

outputpads: "(OUTPUTPADS" bool ")" { $$ = $2; }
          ;

outputpath: "(OUTPUTPATH" string ")" { $$ = $2; }
          ;

outputpickplace: "(OUTPUTPICKPLACE" bool ")" { $$ = $2; }
               ;

outputrefdes: "(OUTPUTREFDES" bool ")" { $$ = $2; }
            ;

outputtestpoint: "(OUTPUTTESTPOINT" bool ")" { $$ = $2; }
               ;

outputtitle: "(OUTPUTTITLE" bool ")" { $$ = $2; }
           ;

outputtype: "(OUTPUTTYPE" bool ")" { $$ = $2; }
          ;

outputvalue: "(OUTPUTVALUE" bool ")" { $$ = $2; }
           ;

outputvias: "(OUTPUTVIAS" bool ")" { $$ = $2; }
          ;

outsidediam: "(OUTSIDEDIAM" measure ")" { $$ = $2; }
           ;

outsideedgestyle: "(OUTSIDEEDGESTYLE" outsideedgestyle_word ")" { $$ = $2; }
                ;
outsidestyle: "(OUTSIDESTYLE" outsidestyle_word ")" { $$ = $2; }
            ;
pad: "(PAD" padnum padstyleref point rotation_opt isflipped_opt netnameref_opt defaultpindes_opt dimensionref_list_opt isfixed_opt testpointid_opt ")"
       { $$ = Actions().MakeTextPad($2, $3, $4, $5, $6, $7, $8, $10); Actions().AttachDimensionRefs($$, $9); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
   ;

padnum: "(PADNUM" integer ")" { $$ = $2; }
      ;

padshapetype: "(PADSHAPETYPE" padshapetype_word ")" { $$ = $2; }
            ;

padstyledef: "(PADSTYLEDEF" string holediam isholeplated_opt holeoffset_opt useglobalswell_opt localswell_opt startrange_opt endrange_opt padshape_list_opt ")"
               { if (!Actions().AddTextStyleDef(false, $2, $3, $4, $5, $6, $7, $8, $9, $10)) YYABORT; }
           ;

padstyleref: "(PADSTYLEREF" string ")" { $$ = $2; }
           ;

padtolineclearance: "(PADTOLINECLEARANCE" measure ")" { $$ = $2; }
                  ;

padtopadclearance: "(PADTOPADCLEARANCE" measure ")" { $$ = $2; }
                 ;

partnum: "(PARTNUM" integer ")" { $$ = $2; }
       ;

pasteswell: "(PASTESWELL" measure ")" { $$ = $2; }
          ;

pattern: "(PATTERN" patternref refdesref point rotation_opt isflipped_opt isfixed_opt patterngraphicsnameref_opt isautoswappatterngraphics_opt patterngraphicsref_list_opt attr_list_opt dimensionref_list_opt ")"
           { $$ = Actions().PlaceTextPattern($2, $3, $4, $5, $6, $7, $8, $10, $11); Actions().AttachDimensionRefs($$, $12); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
       ;

patternalias: "(PATTERNALIAS" string string ")" { delete $2; delete $3; }
            ;

patterndef: "(PATTERNDEF" string originalname multilayer layercontents_list_opt ")"
              { if (!Actions().DefineTextPattern($2, $3, $4, $5)) YYABORT; }
          ;

patterndefextended: "(PATTERNDEFEXTENDED" string originalname patterngraphicsnameref patterngraphicsdef_list_opt patternorientationsmap_opt ")"
                      { if (!Actions().DefineTextMultiPattern($2, $3, $4, $5, $6)) YYABORT; }
                  ;

patterngraphicsdef: "(PATTERNGRAPHICSDEF" patterngraphicsnamedef multilayer layercontents_list_opt ")"
                      { $$ = Actions().MakeTextPatternGraphics($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
                  ;

patterngraphicsnamedef: "(PATTERNGRAPHICSNAMEDEF" string ")" { $$ = $2; }
                      ;

patterngraphicsnameref: "(PATTERNGRAPHICSNAMEREF" string ")" { $$ = $2; }
                      ;

patterngraphicsref: "(PATTERNGRAPHICSREF" patterngraphicsnameref attr_list_opt ")" { $$ = MakeTextGraphicsRef($2, $3); }
                  ;

patternname: "(PATTERNNAME" string ")" { $$ = $2; }
           ;

patternnum: "(PATTERNNUM" integer ")" { $$ = $2; }
          ;

patternorientation: "(PATTERNORIENTATION" patternorientation_word ")" { $$ = $2; }
                  ;

patternorientationassignment: "(PATTERNORIENTATIONASSIGNMENT" patterngraphicsnameref patternorientation ")"
                                { $$ = Actions().MakeTextOrientationEntry($2, $3); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
                            ;

patternorientationsmap: "(PATTERNORIENTATIONSMAP" patternorientationassignment_list ")" { $$ = $2; }
                      ;

patternref: "(PATTERNREF" string ")" { $$ = $2; }
          ;

pcbdesign: "(PCBDESIGN" string pcbdesignheader globalattrs_opt layerdef_list_opt multilayer layercontents_list_opt pcbprintsettings_opt drillsymsettings_opt gerbersettings_opt ncdrillsettings_opt programstate_opt layersets_opt layerpairs_opt displaydraworder_opt reportsettings_opt odbsettings_opt layersstackup_opt ")"
             {
                 delete $2;
                 Actions().SetTextGlobalAttrs($4);
                 if (!Actions().AddTextBoardObjects($6, $7)) YYABORT;
             }
         ;

pcbpoly: "(PCBPOLY" points isflipped_opt netnameref_opt iscoppertie_opt tienetvalue_opt fillets_opt ")"
           { $$ = Actions().MakeTextPcbPoly($2, $3, $4, $5, $6, $7); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
       ;

pcbprintsettings: "(PCBPRINTSETTINGS" { Actions().BeginTextPrintSettings(); } printqueueentry_list_opt ")" { if (!Actions().SetTextPrintSettings()) YYABORT; }
                ;

pickpoint: "(PICKPOINT" point isflipped_opt shown_opt ")" { $$ = Actions().MakeTextPickPoint($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
         ;

shown_opt: %empty { $$ = 1; }
         | isvisible
         ;

pickpointsize: "(PICKPOINTSIZE" measure ")" { $$ = $2; }
             ;

pickpointsizeprint: "(PICKPOINTSIZEPRINT" measure ")" { $$ = $2; }
                  ;

pin: "(PIN" pinnum point rotation_opt isflipped_opt pinlength_opt outsidestyle_opt outsideedgestyle_opt insideedgestyle_opt insidestyle_opt pindisplay_opt pindes_opt pinname_text_opt defaultpindes_opt ")"
       {
           TextPinValues values;
           values.number = $2;
           values.position.reset($3);
           values.rotation = $4;
           values.flipped = $5;
           values.length = $6;
           values.outsideStyle = $7;
           values.outsideEdgeStyle = $8;
           values.insideEdgeStyle = $9;
           values.insideStyle = $10;
           values.showDesignator = $11 & 1;
           values.showName = ($11 >> 1) & 1;
           values.designatorText.reset($12);
           values.nameText.reset($13);
           values.defaultDesignator.reset($14);
           $$ = nullptr;
           if (!Actions().Pin(values, $$)) { delete $$; YYABORT; }
       }
   ;
pindes: "(PINDES" text ")" { $$ = $2; }
      ;
pindisplay: "(PINDISPLAY" disppindes_opt disppinname_opt ")" { $$ = ($2 != 0 ? 1 : 0) | ($3 != 0 ? 2 : 0); }
          ;
pineq: "(PINEQ" integer ")" { $$ = $2; }
     ;

pinlength: "(PINLENGTH" measure ")" { $$ = $2; }
         ;

pinname_string: "(PINNAME" string ")" { $$ = $2; }
              ;

pinname_text: "(PINNAME" text ")" { $$ = $2; }
            ;
pinnum: "(PINNUM" integer ")" { $$ = $2; }
      ;

planeswell: "(PLANESWELL" measure ")" { $$ = $2; }
          ;

plowgrid: "(PLOWGRID" string ")" { $$ = $2; }
        ;

plowviagrid: "(PLOWVIAGRID" string ")" { $$ = $2; }
           ;

board_poly: "(POLY" points isflipped_opt netnameref_opt iscoppertie_opt tienetvalue_opt ")"
              { $$ = Actions().MakeTextPcbPoly($2, $3, $4, $5, $6); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
          ;

drawn_poly: "(POLY" points isflipped_opt netnameref_opt iscoppertie_opt tienetvalue_opt ")"
              { delete $6; $$ = Actions().MakeTextPoly($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
          ;

polydescriptor: "(POLYDESCRIPTOR" sides rotation outsidediam ")" { $$ = NewTextRegularShape(0, $2, $3, $4); }
              ;

polypoint: "(POLYPOINT" measure measure integer ")" {}
         ;

polyshape: "(POLYSHAPE" polydescriptor_opt shapeoutline ")" { $$ = $2 != nullptr ? $2 : NewTextPadShape(0); $$->outline.reset($3); }
         ;

port: "(PORT" point porttype portpinlength_opt netnameref_opt rotation_opt isflipped_opt ")"
        {
            TextPortValues values;
            values.position.reset($2);
            values.type = $3;
            values.pinLength = $4;
            values.netName.reset($5);
            values.rotation = $6;
            values.flipped = $7;
            $$ = nullptr;
            if (!Actions().Port(values, $$)) { delete $$; YYABORT; }
        }
    ;
portpinlength: "(PORTPINLENGTH" portpinlength_word ")" { $$ = $2; }
             ;
porttype: "(PORTTYPE" porttype_word ")" { $$ = $2; }
        ;
pourbackoff: "(POURBACKOFF" measure ")" { $$ = $2; }
           ;

pourorder: "(POURORDER" bool ")" { $$ = $2; }
         ;

poursmoothness: "(POURSMOOTHNESS" number ")" { $$ = $2; }
              ;

pourspacing: "(POURSPACING" measure ")" { $$ = $2; }
           ;

pourtype: "(POURTYPE" pourtype_word ")" { $$ = $2; }
        ;

powertableinfo: "(POWERTABLEINFO" allpins "(ALLCOMPONENTS" bool refdesprefix_opt ")" ")"
                  { $$ = Actions().MakeTextPowerTableInfo($2, $4, $5); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
              ;

printregion: "(PRINTREGION" point point ")"
               { $$ = AppendTextPoint(AppendTextPoint(nullptr, $2), $3); if ($$ == nullptr) YYABORT; }
           ;

programstate: "(PROGRAMSTATE" layerstate_opt gridstate ecostate onlinedrcstate_opt drcstate_opt currenttextstyle_opt currentpadstyle_opt currentviastyle_opt ")"
                {
                    Actions().SetTextEcoRecording($4);
                    Actions().SetTextCurrentStyle(TextStyleKind::kText, $7);
                    Actions().SetTextCurrentStyle(TextStyleKind::kPad, $8);
                    Actions().SetTextCurrentStyle(TextStyleKind::kVia, $9);
                }
            ;

radius: "(RADIUS" measure ")" { $$ = $2; }
      ;

refdesprefix: "(REFDESPREFIX" string ")" { $$ = $2; }
            ;

refdesref: "(REFDESREF" string ")" { $$ = $2; }
         ;

refpoint: "(REFPOINT" point ")" { $$ = Actions().MakeTextRefPoint($2); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
        ;

refpointsize: "(REFPOINTSIZE" measure ")" { $$ = $2; }
            ;

refpointsizeprint: "(REFPOINTSIZEPRINT" measure ")" { $$ = $2; }
                 ;

relorigin: "(RELORIGIN" point ")" { $$ = $2; }
         ;

reportcolumnwidth: "(REPORTCOLUMNWIDTH" integer ")" { $$ = $2; }
                 ;

reportdatafilename: "(REPORTDATAFILENAME" string ")" { $$ = $2; }
                  ;

reportdefinition: "(REPORTDEFINITION" reportname reportextension reportshowflag_opt reporttype reportuserdefined_opt reportlinesperpage reportcolumnwidth reportuseheader_opt reportheader reportusefooter_opt reportfooter reportusedesigninfo_opt reportshowdate_opt reportpaginateflag_opt reportshowcdfpreface_opt reportshowcolumnnames_opt reportdatafilename_opt reportmapfilename_opt reportvariantname_opt reportfieldssections_opt ")"
    {
        TextReportDefinitionItems items;
        items.name = $2; items.extension = $3; items.shown = $4; items.kind = $5;
        items.userDefined = $6; items.linesPerPage = $7; items.columnWidth = $8;
        items.useHeader = $9; items.header = $10; items.useFooter = $11; items.footer = $12;
        items.useDesignInfo = $13; items.showDate = $14; items.paginate = $15;
        items.showCdfPreface = $16; items.showColumnNames = $17; items.dataFileName = $18;
        items.mapFileName = $19; items.variantName = $20;
        Actions().AddTextReportDefinition(items);
    }
                ;

reportdefinitions: "(REPORTDEFINITIONS" reportdefinition_list_opt ")" {}
                 ;

reportdestination: "(REPORTDESTINATION" reportdestination_word ")" { $$ = $2; }
                 ;

reportextension: "(REPORTEXTENSION" string ")" { $$ = $2; }
               ;

reportfield: "(REPORTFIELD" reportfieldname reportfieldtype reportfieldsortorder reportfieldsorttype reportfieldshowflag_opt reportfieldcolumnwidth reportfieldconditions_opt ")" { Actions().AddTextReportField($2, $3, $4, $5, $6, $7); }
           ;

reportfieldcolumnwidth: "(REPORTFIELDCOLUMNWIDTH" integer ")" { $$ = $2; }
                      ;

reportfieldcondition: "(REPORTFIELDCONDITION" string ")" { $$ = $2; }
                    ;

reportfieldname: "(REPORTFIELDNAME" string ")" { $$ = $2; }
               ;

reportfieldshowflag: "(REPORTFIELDSHOWFLAG" bool ")" { $$ = $2; }
                   ;

reportfieldsortorder: "(REPORTFIELDSORTORDER" integer ")" { $$ = $2; }
                    ;

reportfieldsorttype: "(REPORTFIELDSORTTYPE" reportfieldsorttype_word ")" { $$ = $2; }
                   ;

reportfieldssections: "(REPORTFIELDSSECTIONS" reportfields reportfields_opt ")" {}
                    ;

reportfieldtype: "(REPORTFIELDTYPE" reportfieldtype_word ")" { $$ = $2; }
               ;

reportfooter: "(REPORTFOOTER" string ")" { $$ = $2; }
            ;

reportheader: "(REPORTHEADER" string ")" { $$ = $2; }
            ;

reportlinesperpage: "(REPORTLINESPERPAGE" integer ")" { $$ = $2; }
                  ;

reportmapfilename: "(REPORTMAPFILENAME" string ")" { $$ = $2; }
                 ;

reportname: "(REPORTNAME" string ")" { $$ = $2; }
          ;

reportpaginateflag: "(REPORTPAGINATEFLAG" bool ")" { $$ = $2; }
                  ;

reportsettings: "(REPORTSETTINGS" reportstyle reportdestination point reportdefinitions ")" { Actions().SetTextReportSettings($2, $3, $4); }
              ;

reportshowcdfpreface: "(REPORTSHOWCDFPREFACE" bool ")" { $$ = $2; }
                    ;

reportshowcolumnnames: "(REPORTSHOWCOLUMNNAMES" bool ")" { $$ = $2; }
                     ;

reportshowdate: "(REPORTSHOWDATE" bool ")" { $$ = $2; }
              ;

reportshowflag: "(REPORTSHOWFLAG" bool ")" { $$ = $2; }
              ;

reportstyle: "(REPORTSTYLE" reportstyle_word ")" { $$ = $2; }
           ;

reporttype: "(REPORTTYPE" reporttype_word ")" { $$ = $2; }
          ;

reportusedesigninfo: "(REPORTUSEDESIGNINFO" bool ")" { $$ = $2; }
                   ;

reportusefooter: "(REPORTUSEFOOTER" bool ")" { $$ = $2; }
               ;

reportuseheader: "(REPORTUSEHEADER" bool ")" { $$ = $2; }
               ;

reportuserdefined: "(REPORTUSERDEFINED" bool ")" { $$ = $2; }
                 ;

reportvariantname: "(REPORTVARIANTNAME" string ")" { $$ = $2; }
                 ;

revisionnote_field: "(REVISIONNOTE" integer ")" { $$ = $2; }
                  ;

revisionnote_set: "(REVISIONNOTE" integer string ")" { Actions().AddTextFieldNote(1, $3); }
                ;

room: "(ROOM" string roomfillpattern_opt roomplacementside_opt isfixed_opt roominclusionlist_opt roomattrmgr_opt drawn_poly ")"
        { $$ = Actions().MakeTextRoom($2, $3, $4, $5, $6, $7, $8); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
    ;

roomattrmgr: "(ROOMATTRMGR" attr_list_opt ")" { $$ = $2; }
           ;

roomfillpattern: "(ROOMFILLPATTERN" roomfillpattern_word ")" { $$ = $2; }
               ;

roominclusionlist: "(ROOMINCLUSIONLIST" refdesref_list_opt ")" { $$ = $2; }
                 ;

roomplacementside: "(ROOMPLACEMENTSIDE" roomplacementside_word ")" { $$ = $2; }
                 ;

row: "(ROW" string ")" { $$ = $2; }
   ;

scalefactor: "(SCALEFACTOR" number ")" { $$ = $2; }
           ;

scaletofitpage: "(SCALETOFITPAGE" bool ")" { $$ = $2; }
              ;

schdesignheader: "(SCHDESIGNHEADER" workspacesize griddfns designinfo refpointsize_opt infopointsize_opt junctionsize_opt refpointsizeprint_opt infopointsizeprint_opt junctionsizeprint_opt ")"
                   {
                       const TextSchHeaderSizes sizes{$5, $6, $7, $8, $9, $10};
                       if (!Actions().AcceptTextSchematicDesign() || !Actions().SchDesignHeader(sizes)) YYABORT;
                   }
               ;

schematicdesign: "(SCHEMATICDESIGN" schematic_begin string schdesignheader globalattrs_opt
                   {
                       const bool taken = Actions().SchematicGlobalAttrs($5);
                       $5 = nullptr;
                       if (!taken) YYABORT;
                   }
                 titlesheet_opt { if (!Actions().DesignTitleSheet()) YYABORT; }
                 sheet_list_opt schematicprintsettings_opt programstate_opt reportsettings_opt variant_list_opt ")"
                   { LeaveTextSchematic(); if (!Actions().EndSchematicDesign($3)) YYABORT; }
               ;

schematic_begin: %empty { EnterTextSchematic(); if (!Actions().BeginSchematicDesign()) YYABORT; }
               ;
schematicprintsettings: "(SCHEMATICPRINTSETTINGS" sheetlist scaling_opt offset_opt printrotated_opt drawborder_opt ")"
                          {
                              TextSchPrintValues values;
                              values.sheets.reset($2);
                              values.scaling = $3;
                              values.offset.reset($4);
                              values.rotated = $5;
                              values.drawBorder = $6;
                              if (!Actions().SchematicPrintSettings(values)) YYABORT;
                          }
                      ;

printrotated_opt: %empty { $$ = 1; }
                | isrotated
                ;
severity: "(SEVERITY" measure ")" { $$ = $2; }
        ;

shapeheight: "(SHAPEHEIGHT" measure ")" { $$ = $2; }
           ;

shapeoutline: "(SHAPEOUTLINE" points ")" { $$ = $2; }
            ;

shapewidth: "(SHAPEWIDTH" measure ")" { $$ = $2; }
          ;

sheet: "(SHEET" string sheetnum titlesheet_opt fieldsetref_opt sheet_object_run drawborder_opt entiredesign_opt isrotated_opt pagesize_opt scalefactor_opt offset_opt printregion_opt sheetordernum_opt ")"
         {
             TextSheetValues values;
             values.name.reset($2);
             values.number = $3;
             values.fieldSetName.reset($5);
             values.objects.reset($6);
             values.drawBorder = $7;
             values.entireDesign = $8;
             values.rotated = $9;
             values.pageSize = $10;
             values.scaleFactor = $11;
             values.offset.reset($12);
             values.printRegion.reset($13);
             values.orderNumber = $14;
             if (!Actions().Sheet(values)) YYABORT;
         }
     ;
sheetlist: "(SHEETLIST" sheetref_list_opt ")" { $$ = $2; }
         ;
sheetnum: "(SHEETNUM" integer ")" { $$ = $2; }
        ;

sheetonlynets: "(SHEETONLYNETS" bool ")" { $$ = $2; }
             ;

sheetordernum: "(SHEETORDERNUM" integer ")" { $$ = $2; }
             ;

sheetref: "(SHEETREF" integer ")" { $$ = $2; }
        ;

sides: "(SIDES" integer ")" { $$ = $2; }
     ;

solderflowdirection: "(SOLDERFLOWDIRECTION" solderflowdirection_word ")" { $$ = $2; }
                   ;

solderswell: "(SOLDERSWELL" measure ")" { $$ = $2; }
           ;

sourcelibrary: "(SOURCELIBRARY" string ")" { $$ = $2; }
             ;

spokewidth: "(SPOKEWIDTH" measure ")" { $$ = $2; }
          ;

startangle: "(STARTANGLE" number ")" { $$ = FileAngleToTenths($2); }
          ;

startrange: "(STARTRANGE" integer ")" { $$ = $2; }
          ;

strokewidth: "(STROKEWIDTH" measure ")" { $$ = $2; }
           ;

style: "(STYLE" style_word ")" { $$ = $2; }
     ;

subtitle_text: "(SUBTITLE" text ")" { $$ = $2; }
             ;

subtitle_string: "(SUBTITLE" string ")" { $$ = $2; }
               ;

sweepangle: "(SWEEPANGLE" number ")" { $$ = FileAngleToTenths($2); }
          ;

symbol: "(SYMBOL" symbolref refdesref partnum alttype_opt point rotation_opt isflipped_opt attr_list_opt ")"
          {
              TextSymbolValues values;
              values.symbolName.reset($2);
              values.refDes.reset($3);
              values.part = $4;
              values.alternate = $5;
              values.position.reset($6);
              values.rotation = $7;
              values.flipped = $8;
              values.attributes.reset($9);
              $$ = nullptr;
              if (!Actions().Symbol(values, $$)) { delete $$; YYABORT; }
          }
      ;
symbolalias: "(SYMBOLALIAS" string string ")" { delete $2; delete $3; }
           ;

symboldef: "(SYMBOLDEF" { EnterTextSchematic(); } string originalname sheet_object_run ")"
             { LeaveTextSchematic(); if (!Actions().SymbolDef($3, $4, $5)) YYABORT; }
         ;
symbolname: "(SYMBOLNAME" string ")" { $$ = $2; }
          ;

symbolref: "(SYMBOLREF" string ")" { $$ = $2; }
         ;

sympinnum: "(SYMPINNUM" integer ")" { $$ = $2; }
         ;

testpoint: "(TESTPOINT" point testpointside testpointsnaptocenter_opt testpointassociation_opt isfixed_opt ")"
             { $$ = Actions().MakeTextTestPoint($2, $3, $4, $6); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
         ;

testpointid: "(TESTPOINTID" integer ")" { $$ = $2; }
           ;

testpointside: "(TESTPOINTSIDE" testpointside_word ")" { $$ = $2; }
             ;

testpointsize: "(TESTPOINTSIZE" measure ")" { $$ = $2; }
             ;

testpointsizeprint: "(TESTPOINTSIZEPRINT" measure ")" { $$ = $2; }
                  ;

testpointsnaptocenter: "(TESTPOINTSNAPTOCENTER" bool ")" { $$ = $2; }
                     ;

text: "(TEXT" point string textstyleref rotation_opt isflipped_opt justify_opt extent_opt ")"
        { $$ = Actions().MakeTextText($2, $3, $4, $5, $6, $7); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
    ;

textstyleallowttype: "(TEXTSTYLEALLOWTTYPE" bool ")" { $$ = $2; }
                   ;

textstyledef: "(TEXTSTYLEDEF" string font font_opt textstyleallowttype_opt textstyledisplayttype_opt ")"
                { if (!Actions().AddTextTextStyle($2, $3, $4, $5, $6)) YYABORT; }
            ;

textstyledisplayttype: "(TEXTSTYLEDISPLAYTTYPE" bool ")" { $$ = $2; }
                     ;

textstyleref: "(TEXTSTYLEREF" string ")" { $$ = $2; }
            ;

thermal: "(THERMAL" point point spoke_width_opt ")" { $$ = Actions().MakeTextThermal($2, $3, $4); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
       ;

thermalspokes: "(THERMALSPOKES" number ")" { $$ = $2; }
             ;

thermaltype: "(THERMALTYPE" thermaltype_word ")" { $$ = $2; }
           ;

thermalwidth: "(THERMALWIDTH" measure ")" { $$ = $2; }
            ;

tienetvalue: "(TIENETVALUE" string ")" { $$ = $2; }
           ;

title_string: "(TITLE" string ")" { $$ = $2; }
            ;

title_text: "(TITLE" text ")" { $$ = $2; }
          ;

titlesheet: "(TITLESHEET" { Actions().BeginTextTitleSheet(); } string_opt number_opt isvisible_opt offset_opt border_opt zones_opt board_object_run ")"
              { Actions().EndTextTitleSheet($3, $4, $6, $9); }
          ;

toolassn: "(TOOLASSN" holediam isholeplated_opt toolref ")" { Actions().AddTextToolAssignment($2, $3, $4); }
        ;

toolcode: "(TOOLCODE" integer ")" { $$ = $2; }
        ;

tooldef: "(TOOLDEF" toolcode tooldiam ")" { Actions().AddTextTool($2, $3); }
       ;

tooldiam: "(TOOLDIAM" measure ")" { $$ = $2; }
        ;

toolref: "(TOOLREF" toolcode ")" { $$ = $2; }
       ;

triplepointarc: "(TRIPLEPOINTARC" point point point width netnameref_opt dimensionref_list_opt isfixed_opt ")"
                  {
                      bool failed = false;
                      $$ = Actions().MakeTextTriplePointArc($2, $3, $4, $5, $6, $8, &failed);
                      Actions().AttachDimensionRefs($$, $7);
                      if (failed) YYABORT;
                  }
              ;

units: "(UNITS" units_word ")" { $$ = $2; }
     ;

useapertureholes: "(USEAPERTUREHOLES" bool ")" { $$ = $2; }
                ;

usearcs: "(USEARCS" bool ")" { $$ = $2; }
       ;

usedesignrules: "(USEDESIGNRULES" bool ")" { $$ = $2; }
              ;

useglobalswell: "(USEGLOBALSWELL" bool ")" { $$ = $2; }
              ;

uselegacybackoffalgorithm: "(USELEGACYBACKOFFALGORITHM" bool ")" { $$ = $2; }
                         ;

uselegacycupourislandgenerationalgorithm: "(USELEGACYCUPOURISLANDGENERATIONALGORITHM" bool ")" { $$ = $2; }
                                        ;

variant: "(VARIANT" variantname variantdescription_opt variantexcludedcomponentname_list_opt variantcomponent_list_opt ")"
           { if (!Actions().AddTextVariant($2, $3, $4, $5)) YYABORT; }
       ;

variantcomponent: "(VARIANTCOMPONENT" variantcomponentname attr_list_opt ")" { $$ = Actions().MakeTextVariantComponent($2, $3); }
                ;

variantcomponentname: "(VARIANTCOMPONENTNAME" string ")" { $$ = $2; }
                    ;

variantdescription: "(VARIANTDESCRIPTION" string ")" { $$ = $2; }
                  ;

variantexcludedcomponentname: "(VARIANTEXCLUDEDCOMPONENTNAME" string ")" { $$ = $2; }
                            ;

variantname: "(VARIANTNAME" string ")" { $$ = $2; }
           ;

vertex: "(VERTEX" depth first_opt point ")" { $$ = Actions().MakeTextPourVertex($2, $3, $4); }
      ;

verticalzones: "(VERTICALZONES" integer numdirection numtype ")" { Actions().SetTextTitleSheetZones(false, $2, $3, $4); }
             ;

via: "(VIA" viastyleref point rotation_opt isflipped_opt netnameref_opt dimensionref_list_opt isfixed_opt testpointid_opt ")"
       { $$ = Actions().MakeTextVia($2, $3, $4, $5, $6, $8); Actions().AttachDimensionRefs($$, $7); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
   ;

viagridvisibility: "(VIAGRIDVISIBILITY" viagridvisibility_word ")" { $$ = $2; }
                 ;

viashapetype: "(VIASHAPETYPE" viashapetype_word ")" { $$ = $2; }
            ;

viastyledef: "(VIASTYLEDEF" string holediam isholeplated_opt holeoffset_opt useglobalswell_opt localswell_opt startrange_opt endrange_opt viashape_list_opt ")"
               { if (!Actions().AddTextStyleDef(true, $2, $3, $4, $5, $6, $7, $8, $9, $10)) YYABORT; }
           ;

viastyleref: "(VIASTYLEREF" string ")" { $$ = $2; }
           ;

viathermalspokes: "(VIATHERMALSPOKES" number ")" { $$ = $2; }
                ;

viathermaltype: "(VIATHERMALTYPE" viathermaltype_word ")" { $$ = $2; }
              ;

viathermalwidth: "(VIATHERMALWIDTH" measure ")" { $$ = $2; }
               ;

viatolineclearance: "(VIATOLINECLEARANCE" measure ")" { $$ = $2; }
                  ;

viatopadclearance: "(VIATOPADCLEARANCE" measure ")" { $$ = $2; }
                 ;

viatoviaclearance: "(VIATOVIACLEARANCE" measure ")" { $$ = $2; }
                 ;

viewlog: "(VIEWLOG" bool ")" { $$ = $2; }
       ;

width: "(WIDTH" measure ")" { $$ = $2; }
     ;

wire: "(WIRE" line dispname_opt text_opt ")" { $$ = nullptr; if (!Actions().Wire($2, $3, $4, $$)) { delete $$; $$ = nullptr; YYABORT; } }
    ;

workspacesize: "(WORKSPACESIZE" measure measure ")" { if (!Actions().SetTextWorkspace($2, $3)) YYABORT; }
             ;

xref: "(XREF" text ")" { $$ = nullptr; if (!Actions().CrossReference($2, $$)) { delete $$; $$ = nullptr; YYABORT; } }
    ;
zeroformat: "(ZEROFORMAT" zeroformat_word ")" { $$ = $2; }
          ;

zones: "(ZONES" isvisible textstyleref horizontalzones verticalzones ")" { Actions().SetTextTitleSheetZoneStyle($2, $3); }
     ;

/* Optional parts and lists of the constructs. */

alts_opt: %empty { $$ = 0; }
        | alts
        ;

alttype_opt: %empty { $$ = 0; }
           | alttype
           ;
alttype_word: "DEMORGAN" { $$ = 2; }
            | "IEEE" { $$ = 1; }
            | "NORMAL" { $$ = 0; }
            ;

apertureassn_list_opt: %empty {}
                     | apertureassn_list_opt apertureassn {}
                     ;

aperturedef_list_opt: %empty {}
                    | aperturedef_list_opt aperturedef {}
                    ;

apertureshape_word: "DRLSYM" { $$ = 2513; }
                  | "ELLIPSE" { $$ = 2500; }
                  | "MTHOLE" { $$ = 2510; }
                  | "OVAL" { $$ = 2501; }
                  | "POLYGON" { $$ = kTextPolygonAperture; }
                  | "RECT" { $$ = 2502; }
                  | "RNDRECT" { $$ = 2503; }
                  | "TARGET" { $$ = 2509; }
                  | "THRM2" { $$ = 2505; }
                  | "THRM2_90" { $$ = 2506; }
                  | "THRM4" { $$ = 2507; }
                  | "THRM4_45" { $$ = 2508; }
                  ;

aperturetype_opt: %empty { $$ = kTextFlashAperture; }
                | aperturetype
                ;

aperturetype_word: "DRAW" { $$ = 2514; }
                 | "FLASH" { $$ = kTextFlashAperture; }
                 | "FLASHDRAW" { $$ = 2515; }
                 ;

arrowheadheight_opt: %empty { $$ = 474980; }
                   | arrowheadheight
                   ;

arrowheadwidth_opt: %empty { $$ = 157480; }
                  | arrowheadwidth
                  ;

attachedpattern_list_opt: %empty { $$ = nullptr; }
                        | attachedpattern_list_opt attachedpattern { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                        ;

attachedsymbol_list_opt: %empty { $$ = nullptr; }
                       | attachedsymbol_list_opt attachedsymbol { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                       ;

attr_list_opt: %empty { $$ = nullptr; }
             | attr_list_opt attr { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
             ;

autoplowcopperpours_opt: %empty { $$ = 1; }
                       | autoplowcopperpours
                       ;

board_object_run: %empty { $$ = nullptr; }
                | board_object_run board_object { $$ = AppendTextObject($1, $2); if ($$ == nullptr) YYABORT; }
                ;

board_poly_list_opt: %empty { $$ = nullptr; }
                   | board_poly_list_opt board_poly { Actions().CheckTextFillPoly($2); $$ = AppendTextObject($1, $2); if ($$ == nullptr) YYABORT; }
                   ;

border_opt: %empty
          | border
          ;

camqueueentry_list_opt: %empty {}
                      | camqueueentry_list_opt camqueueentry {}
                      ;

classtoclassrules_list_opt: %empty {}
                          | classtoclassrules_list_opt classtoclassrules {}
                          ;

clearance_opt: %empty { $$ = 0; }
             | clearance
             ;

codeformat_word: "ASCIIEVEN" { $$ = 1; }
               | "ASCIINONE" { $$ = 2; }
               | "EIAODD" { $$ = 0; }
               ;

column_list_opt: %empty { $$ = nullptr; }
               | column_list_opt column { $$ = Actions().AppendTextTableColumn($1, $2); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
               ;

compalias_list_opt: %empty {}
                  | compalias_list_opt compalias {}
                  ;

compdef_list_opt: %empty {}
                | compdef_list_opt compdef {}
                ;

compinst_list_opt: %empty {}
                 | compinst_list_opt compinst {}
                 ;

composition_opt: %empty { $$ = 1; }
               | composition
               ;

composition_word: "HETEROGENEOUS" { $$ = 0; }
                | "HOMOGENEOUS" { $$ = 1; }
                ;

comppin_list_opt: %empty { $$ = nullptr; }
                | comppin_list_opt comppin { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                ;

comppinref_list: comppinref { $$ = AppendTextPadPin(nullptr, $1); if ($$ == nullptr) YYABORT; }
               | comppinref_list comppinref { $$ = AppendTextPadPin($1, $2); if ($$ == nullptr) YYABORT; }
               ;

comptype_opt: %empty { $$ = 0; }
            | comptype
            ;

comptype_word: "LINK" { $$ = 4; }
             | "MODULE" { $$ = 3; }
             | "NORMAL" { $$ = 0; }
             | "POWER" { $$ = 1; }
             | "SHEETCONNECTOR" { $$ = 2; }
             ;

compvalue_opt: %empty { $$ = nullptr; }
             | compvalue
             ;

constraintcomment_opt: %empty { $$ = nullptr; }
                     | constraintcomment
                     ;

constraintformula_opt: %empty { $$ = nullptr; }
                     | constraintformula
                     ;

currentpadstyle_opt: %empty { $$ = nullptr; }
                   | currentpadstyle
                   ;

currenttextstyle_opt: %empty { $$ = nullptr; }
                    | currenttextstyle
                    ;

currentviagrid_opt: %empty { $$ = nullptr; }
                  | currentviagrid
                  ;

currentviastyle_opt: %empty { $$ = nullptr; }
                   | currentviastyle
                   ;

cutout_list_opt: %empty { $$ = nullptr; }
               | cutout_list_opt cutout { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
               ;

defaultpindes_opt: %empty { $$ = nullptr; }
                 | defaultpindes
                 ;

designauthor_opt: %empty { $$ = nullptr; }
                | designauthor
                ;

designdate_opt: %empty { $$ = nullptr; }
              | designdate
              ;

designrevision_opt: %empty { $$ = nullptr; }
                  | designrevision
                  ;

designtime_opt: %empty { $$ = nullptr; }
              | designtime
              ;

designtitle_opt: %empty { $$ = nullptr; }
               | designtitle
               ;

dimensionid_opt: %empty { $$ = -1; }
               | dimensionid
               ;

dimensionoffsets_opt: %empty { $$ = nullptr; }
                    | dimensionoffsets
                    ;

dimensionref_list_opt: %empty { $$ = nullptr; }
                     | dimensionref_list_opt dimensionref { $$ = Actions().AppendTextDimensionRef($1, $2); }
                     ;

dimgraphic_item: arc
               | line
               | drawn_poly
               | text
               | triplepointarc
               ;

dimgraphic_list_opt: %empty { $$ = nullptr; }
                   | dimgraphic_list_opt dimgraphic { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                   ;

dimgraphics_list_opt: %empty { $$ = nullptr; }
                    | dimgraphics_list_opt dimgraphics { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                    ;

dimleaderstyle_word: "DIM_LEADER_STYLE_CIRCLE" { $$ = 1; }
                   | "DIM_LEADER_STYLE_SQUARE" { $$ = 2; }
                   | "DIM_LEADER_STYLE_TEXT" { $$ = 0; }
                   | "DIM_LEADER_STYLE_TRIANGLE" { $$ = 3; }
                   ;

dimorient_word: "DIM_DIAGONAL" { $$ = 2; }
              | "DIM_HORIZONTAL" { $$ = 0; }
              | "DIM_VERTICAL" { $$ = 1; }
              ;

dimprecision_opt: %empty { $$ = 3; }
                | dimprecision { $$ = Actions().TextDrillTablePrecision($1); }
                ;

dimstyle_word: "DIM_ANGULAR" { $$ = 6; }
             | "DIM_BASELINE" { $$ = 1; }
             | "DIM_CENTER" { $$ = 3; }
             | "DIM_DATUM" { $$ = 7; }
             | "DIM_DIAMETER" { $$ = 5; }
             | "DIM_LEADER" { $$ = 2; }
             | "DIM_POINT_TO_POINT" { $$ = 0; }
             | "DIM_RADIUS" { $$ = 4; }
             ;

dimsuppressleadingzeros_opt: %empty { $$ = 0; }
                           | dimsuppressleadingzeros
                           ;

dimsuppresstrailingzeros_opt: %empty { $$ = 0; }
                            | dimsuppresstrailingzeros
                            ;

dimtextorient_word: "DIM_DIAGONAL" { $$ = 2; }
                  | "DIM_HORIZONTAL" { $$ = 0; }
                  | "DIM_VERTICAL" { $$ = 1; }
                  ;

dimunits_word: "DIM_UNITS_CM" { $$ = 3; }
             | "DIM_UNITS_CM_INCH" { $$ = 4; }
             | "DIM_UNITS_CM_MIL" { $$ = 5; }
             | "DIM_UNITS_INCH" { $$ = 0; }
             | "DIM_UNITS_INCH_CM" { $$ = 6; }
             | "DIM_UNITS_INCH_MM" { $$ = 7; }
             | "DIM_UNITS_MIL" { $$ = 1; }
             | "DIM_UNITS_MIL_CM" { $$ = 8; }
             | "DIM_UNITS_MIL_MM" { $$ = 9; }
             | "DIM_UNITS_MM" { $$ = 2; }
             | "DIM_UNITS_MM_INCH" { $$ = 10; }
             | "DIM_UNITS_MM_MIL" { $$ = 11; }
             ;

displaydraworder_opt: %empty
                    | displaydraworder
                    ;

dispname_opt: %empty { $$ = 0; }
            | dispname
            ;

disppindes_opt: %empty { $$ = 1; }
              | disppindes
              ;
disppinname_opt: %empty { $$ = 0; }
               | disppinname
               ;

drawborder_opt: %empty { $$ = 1; }
              | drawborder
              ;
drawpolygons_opt: %empty { $$ = 1; }
                | drawpolygons
                ;

drcregion_opt: %empty
             | drcregion
             ;

drcstate_opt: %empty
            | drcstate
            ;

drillsym_list_opt: %empty {}
                 | drillsym_list_opt drillsym {}
                 ;

drillsymdisplayconfigdef_list_opt: %empty {}
                                 | drillsymdisplayconfigdef_list_opt drillsymdisplayconfigdef {}
                                 ;

drillsymdisplayconfigref_opt: %empty { $$ = nullptr; }
                            | drillsymdisplayconfigref
                            ;

drillsymsettings_opt: %empty
                    | drillsymsettings
                    ;

drillsymsize_opt: %empty { $$ = 0; }
                | drillsymsize
                ;

endrange_opt: %empty { $$ = 2; }
            | endrange
            ;

endstyle_opt: %empty { $$ = 0; }
            | endstyle
            ;

endstyle_word: "LEFTLEAD" { $$ = 4; }
             | "RIGHTLEAD" { $$ = 5; }
             | "ROUNDED" { $$ = 0; }
             | "TWOLEADS" { $$ = 3; }
             ;

entiredesign_opt: %empty { $$ = 1; }
                | entiredesign
                ;

extent_opt: %empty
          | extent
          ;

fielddef_list_opt: %empty {}
                 | fielddef_list_opt fielddef {}
                 ;

fieldset_list_opt: %empty {}
                 | fieldset_list_opt fieldset {}
                 ;

fieldsetref_opt: %empty { $$ = nullptr; }
               | fieldsetref
               ;

filletdesc_list_opt: %empty { $$ = nullptr; }
                   | filletdesc_list_opt filletdesc { $$ = AppendToValueList($1, $2); }
                   ;

fillets_opt: %empty { $$ = nullptr; }
           | fillets
           ;

fillpoly_opt: %empty { $$ = nullptr; }
            | fillpoly
            ;

first_opt: %empty { $$ = 0; }
         | first
         ;

font_opt: %empty { $$ = nullptr; }
        | font
        ;

fontcharset_opt: %empty { $$ = 0; }
               | fontcharset
               ;

fontclipprecision_opt: %empty { $$ = 0; }
                     | fontclipprecision
                     ;

fontfamily_word: "MODERN" { $$ = 1; }
               | "SANSERIF" { $$ = 3; }
               | "SERIF" { $$ = 2; }
               ;

fontitalic_opt: %empty { $$ = 0; }
              | fontitalic
              ;

fontoutprecision_opt: %empty { $$ = 0; }
                    | fontoutprecision
                    ;

fontpitchandfamily_opt: %empty { $$ = 0; }
                      | fontpitchandfamily
                      ;

fontquality_opt: %empty { $$ = 0; }
               | fontquality
               ;

fonttype_word: "STROKE" { $$ = 3; }
             | "TRUETYPE" { $$ = 4; }
             ;

fontweight_opt: %empty { $$ = 0; }
              | fontweight
              ;

gerbersettings_opt: %empty
                  | gerbersettings
                  ;

globalattrs_opt: %empty { $$ = nullptr; }
               | globalattrs
               ;

globalcopperpourcutoutbackoffflag_opt: %empty { $$ = 0; }
                                     | globalcopperpourcutoutbackoffflag
                                     ;

gluepointsize_opt: %empty { $$ = kDefaultPointSize; }
                 | gluepointsize
                 ;

gluepointsizeprint_opt: %empty { $$ = kDefaultPointSize; }
                      | gluepointsizeprint
                      ;

grid_list_opt: %empty { $$ = nullptr; }
             | grid_list_opt grid { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
             ;

guidstring_opt: %empty { $$ = nullptr; }
              | guidstring
              ;

headerstring_list_opt: %empty {}
                     | headerstring_list_opt headerstring { delete $2; }
                     ;

holeoffset_opt: %empty { $$ = nullptr; }
              | holeoffset
              ;

ieeesymbol_word: "ADDER" { $$ = 0; }
               | "AMPLIFIER" { $$ = 1; }
               | "ASTABLE" { $$ = 2; }
               | "COMPLEX" { $$ = 3; }
               | "GENERATOR" { $$ = 4; }
               | "HYSTERESIS" { $$ = 5; }
               | "MULTIPLIER" { $$ = 6; }
               ;
infopointrulecategory_opt: %empty { $$ = nullptr; }
                         | infopointrulecategory
                         ;

infopointruletype_opt: %empty { $$ = nullptr; }
                     | infopointruletype
                     ;

infopointsize_opt: %empty { $$ = kDefaultPointSize; }
                 | infopointsize
                 ;

infopointsizeprint_opt: %empty { $$ = kDefaultPointSize; }
                      | infopointsizeprint
                      ;

infopointviolationtype_opt: %empty { $$ = 0; }
                          | infopointviolationtype
                          ;

infopointviolationtype_word: "INFOPOINTERRORVIOLATION" { $$ = 0; }
                           | "INFOPOINTIGNOREDVIOLATION" { $$ = 2; }
                           | "INFOPOINTOVERRIDDENVIOLATION" { $$ = 3; }
                           | "INFOPOINTWARNINGVIOLATION" { $$ = 1; }
                           ;

insideedgestyle_opt: %empty { $$ = 0; }
                   | insideedgestyle
                   ;
insideedgestyle_word: "CLOCK" { $$ = 1; }
                    | "NONE" { $$ = 0; }
                    ;
insidestyle_opt: %empty { $$ = 0; }
               | insidestyle
               ;
insidestyle_word: "AMPLIFIER" { $$ = 7; }
                | "GENERATOR" { $$ = 8; }
                | "HYSTERESIS" { $$ = 9; }
                | "NONE" { $$ = 0; }
                | "OPEN" { $$ = 1; }
                | "OPENHIGH" { $$ = 2; }
                | "OPENLOW" { $$ = 3; }
                | "PASSIVEDOWN" { $$ = 5; }
                | "PASSIVEUP" { $$ = 4; }
                | "POSTPONED" { $$ = 10; }
                | "SHIFT" { $$ = 11; }
                | "THREESTATE" { $$ = 6; }
                ;
isautoswappatterngraphics_opt: %empty { $$ = 0; }
                             | isautoswappatterngraphics
                             ;

iscoppertie_opt: %empty { $$ = 0; }
               | iscoppertie
               ;

isdraft_opt: %empty { $$ = 0; }
           | isdraft
           ;

isfixed_opt: %empty { $$ = 0; }
           | isfixed
           ;

isflipped_opt: %empty { $$ = 0; }
             | isflipped
             ;

isholeplated_opt: %empty { $$ = 1; }
                | isholeplated
                ;

island_list_opt: %empty { $$ = nullptr; }
               | island_list_opt island { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
               ;

ismirrored_opt: %empty { $$ = 0; }
              | ismirrored
              ;

isplane_opt: %empty { $$ = 0; }
           | isplane
           ;

isrightreading_opt: %empty { $$ = 0; }
                  | isrightreading
                  ;

isrotated_opt: %empty { $$ = 0; }
             | isrotated
             ;

isthinstroketext_opt: %empty { $$ = kTextThinStrokeOfDraft; }
                    | isthinstroketext
                    ;

isvisible_opt: %empty { $$ = 0; }
             | isvisible
             ;

isvisibleondrag_opt: %empty { $$ = 0; }
                   | isvisibleondrag
                   ;

junctionsize_opt: %empty { $$ = kDefaultPointSize; }
                | junctionsize
                ;

junctionsizeprint_opt: %empty { $$ = kDefaultPointSize; }
                     | junctionsizeprint
                     ;

justify_opt: %empty { $$ = 0; }
           | justify
           ;

layerattrs_list_opt: %empty { $$ = nullptr; }
                   | layerattrs_list_opt layerattrs { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                   ;

layerbias_opt: %empty { $$ = 0; }
             | layerbias
             ;

layerbias_word: "AUTOBIAS" { $$ = 0; }
              | "HORIZBIAS" { $$ = 1; }
              | "VERTBIAS" { $$ = 2; }
              ;

layercontents_list_opt: %empty { $$ = nullptr; }
                      | layercontents_list_opt layercontents { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                      ;

layerdef_list_opt: %empty {}
                 | layerdef_list_opt layerdef {}
                 ;

layerdisabled_list_opt: %empty {}
                      | layerdisabled_list_opt layerdisabled { Actions().DisableTextLayer($2); }
                      ;

layerlist_opt: %empty { $$ = nullptr; }
             | layerlist
             ;

layernumref_list_opt: %empty {}
                    | layernumref_list_opt layernumref { Actions().AddTextOrderedLayer($2); }
                    ;

layerpair_list_opt: %empty {}
                  | layerpair_list_opt layerpair {}
                  ;

layerpairs_opt: %empty
              | layerpairs
              ;

layerset_list_opt: %empty {}
                 | layerset_list_opt layerset {}
                 ;

layersets_opt: %empty
             | layersets
             ;

layersstackup_opt: %empty
                 | layersstackup
                 ;

layerstackupdata_list_opt: %empty {}
                         | layerstackupdata_list_opt layerstackupdata {}
                         ;

layerstackupdisplay_opt: %empty { $$ = 0; }
                       | layerstackupdisplay
                       ;

layerstackupinfo_opt: %empty { $$ = 1; }
                    | layerstackupinfo
                    ;

layerstate_opt: %empty
              | layerstate
              ;

layertype_word: "NONSIGNAL" { $$ = 2; }
              | "PLANE" { $$ = 1; }
              | "SIGNAL" { $$ = 0; }
              ;

library_opt: %empty
           | library
           ;

linetolineclearance_opt: %empty { $$ = 0; }
                       | linetolineclearance
                       ;

localswell_opt: %empty { $$ = 0; }
              | localswell
              ;

ncdrillformat_opt: %empty
                 | ncdrillformat
                 ;

ncdrillmmformat_opt: %empty { $$ = 1; }
                   | ncdrillmmformat
                   ;

ncdrillsettings_opt: %empty
                   | ncdrillsettings
                   ;

net_list_opt: %empty {}
            | net_list_opt net {}
            ;

netclass_list_opt: %empty {}
                 | netclass_list_opt netclass {}
                 ;

netcolor_opt: %empty { $$ = 0xFF000000u; }
            | netcolor
            ;

netlist_opt: %empty
           | netlist
           ;

netnameref_list_opt: %empty { $$ = nullptr; }
                   | netnameref_list_opt netnameref { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
                   ;

netnameref_opt: %empty { $$ = nullptr; }
              | netnameref
              ;

nocopperpourconnect_opt: %empty { $$ = 0; }
                       | nocopperpourconnect
                       ;

node_list_opt: %empty { $$ = nullptr; }
             | node_list_opt node { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
             ;

note_set_list_opt: %empty {}
                 | note_set_list_opt note_set {}
                 ;

noteannotation_opt: %empty { $$ = 0; }
                  | noteannotation
                  ;

noteannotation_word: "BOX" { $$ = 1; }
                   | "CIRCLE" { $$ = 2; }
                   | "NONE" { $$ = 0; }
                   | "TRIANGLE" { $$ = 3; }
                   ;

numdirection_word: "ASCENDING" { $$ = 1; }
                 | "DESCENDING" { $$ = 0; }
                 ;

numformat_word: "FLOAT" { $$ = 2; }
              | "GBR44" { $$ = 1; }
              | "GBR53" { $$ = 0; }
              ;

nummajorcolumns_opt: %empty { $$ = 0; }
                   | nummajorcolumns
                   ;

numtype_opt: %empty { $$ = 1; }
           | numtype
           ;

numtype_word: "ALPHABETIC" { $$ = 1; }
            | "NUMERIC" { $$ = 0; }
            ;

odblayercontext_word: "ODBBOARD" { $$ = 0; }
                    | "ODBMISC" { $$ = 1; }
                    ;

odblayerdef_list_opt: %empty {}
                    | odblayerdef_list_opt odblayerdef {}
                    ;

odblayerincludedlayer_list_opt: %empty { $$ = nullptr; }
                              | odblayerincludedlayer_list_opt odblayerincludedlayer { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
                              ;

odblayerlayertype_word: "ODBCOMPONENT" { $$ = 9; }
                      | "ODBDOCUMENT" { $$ = 8; }
                      | "ODBDRILL" { $$ = 6; }
                      | "ODBMIXED" { $$ = 2; }
                      | "ODBPOWERGROUND" { $$ = 1; }
                      | "ODBROUT" { $$ = 7; }
                      | "ODBSIGNAL" { $$ = 0; }
                      | "ODBSILKSCREEN" { $$ = 5; }
                      | "ODBSOLDERMASK" { $$ = 3; }
                      | "ODBSOLDERPASTE" { $$ = 4; }
                      ;

odblayerpolarity_word: "ODBNEGATIVE" { $$ = 1; }
                     | "ODBPOSITIVE" { $$ = 0; }
                     ;

odbsettings_opt: %empty
               | odbsettings
               ;

offset_opt: %empty { $$ = nullptr; }
          | offset
          ;

onlinedrcclearanceenabled_opt: %empty { $$ = 1; }
                             | onlinedrcclearanceenabled
                             ;

onlinedrccomponentenabled_opt: %empty { $$ = 1; }
                             | onlinedrccomponentenabled
                             ;

onlinedrcnetlistenabled_opt: %empty { $$ = 1; }
                           | onlinedrcnetlistenabled
                           ;

onlinedrcsamecomppadsenabled_opt: %empty { $$ = 1; }
                                | onlinedrcsamecomppadsenabled
                                ;

onlinedrcsilkenabled_opt: %empty { $$ = 1; }
                        | onlinedrcsilkenabled
                        ;

onlinedrcstate_opt: %empty
                  | onlinedrcstate
                  ;

onlinedrctextenabled_opt: %empty { $$ = 1; }
                        | onlinedrctextenabled
                        ;

onlinedrcwidthenabled_opt: %empty { $$ = 1; }
                         | onlinedrcwidthenabled
                         ;

orderedlayerlist_opt: %empty { $$ = 0; }
                    | orderedlayerlist
                    ;

orient_word: "DOWN"
           | "LEFT"
           | "RIGHT"
           | "UP"
           ;

originalname_opt: %empty { $$ = nullptr; }
                | originalname
                ;

outputconnect_opt: %empty { $$ = 0; }
                 | outputconnect
                 ;

outputcutout_opt: %empty { $$ = 0; }
                | outputcutout
                ;

outputdrillsym_opt: %empty { $$ = 0; }
                  | outputdrillsym
                  ;

outputdrillsymnonplated_opt: %empty { $$ = 1; }
                           | outputdrillsymnonplated
                           ;

outputdrillsymplated_opt: %empty { $$ = 1; }
                        | outputdrillsymplated
                        ;

outputgluedot_opt: %empty { $$ = 0; }
                 | outputgluedot
                 ;

outputholes_opt: %empty { $$ = 0; }
               | outputholes
               ;

outputkeepout_opt: %empty { $$ = 0; }
                 | outputkeepout
                 ;

outputmirror_opt: %empty { $$ = 0; }
                | outputmirror
                ;

outputnomountinghole_opt: %empty { $$ = 0; }
                        | outputnomountinghole
                        ;

outputpads_opt: %empty { $$ = 0; }
              | outputpads
              ;

outputpickplace_opt: %empty { $$ = 0; }
                   | outputpickplace
                   ;

outputrefdes_opt: %empty { $$ = 0; }
                | outputrefdes
                ;

outputtestpoint_opt: %empty { $$ = 0; }
                   | outputtestpoint
                   ;

outputtitle_opt: %empty { $$ = 0; }
               | outputtitle
               ;

outputtype_opt: %empty { $$ = 0; }
              | outputtype
              ;

outputvalue_opt: %empty { $$ = 0; }
               | outputvalue
               ;

outputvias_opt: %empty { $$ = 0; }
              | outputvias
              ;

outsideedgestyle_opt: %empty { $$ = 0; }
                    | outsideedgestyle
                    ;
outsideedgestyle_word: "DOT" { $$ = 1; }
                     | "NONE" { $$ = 0; }
                     | "POLARITYIN" { $$ = 2; }
                     | "POLARITYOUT" { $$ = 3; }
                     ;
outsidestyle_opt: %empty { $$ = 0; }
                | outsidestyle
                ;
outsidestyle_word: "ANALOG" { $$ = 4; }
                 | "DIGITAL" { $$ = 5; }
                 | "FLOWBI" { $$ = 3; }
                 | "FLOWIN" { $$ = 1; }
                 | "FLOWOUT" { $$ = 2; }
                 | "NONE" { $$ = 0; }
                 | "NONLOGIC" { $$ = 6; }
                 ;
padshape_list_opt: %empty { $$ = nullptr; }
                 | padshape_list_opt padshape { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                 ;

padshapetype_word: "DIRECT" { $$ = 9; }
                 | "ELLIPSE" { $$ = 0; }
                 | "MTHOLE" { $$ = 12; }
                 | "NOCONNECT" { $$ = 10; }
                 | "OVAL" { $$ = 1; }
                 | "POLYGON" { $$ = 4; }
                 | "RECT" { $$ = 2; }
                 | "RNDRECT" { $$ = 3; }
                 | "TARGET" { $$ = 11; }
                 | "THRM2" { $$ = 5; }
                 | "THRM2_90" { $$ = 6; }
                 | "THRM4" { $$ = 7; }
                 | "THRM4_45" { $$ = 8; }
                 ;

padtolineclearance_opt: %empty { $$ = 0; }
                      | padtolineclearance
                      ;

padtopadclearance_opt: %empty { $$ = 0; }
                     | padtopadclearance
                     ;

pagesize_opt: %empty { $$ = 0; }
            | pagesize
            ;
pasteswell_opt: %empty { $$ = 0; }
              | pasteswell
              ;

patternalias_list_opt: %empty {}
                     | patternalias_list_opt patternalias {}
                     ;

patterndef_list_opt: %empty {}
                   | patterndef_list_opt patterndef {}
                   ;

patterndefextended_list_opt: %empty {}
                           | patterndefextended_list_opt patterndefextended {}
                           ;

patterngraphicsdef_list_opt: %empty { $$ = nullptr; }
                           | patterngraphicsdef_list_opt patterngraphicsdef { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                           ;

patterngraphicsnameref_opt: %empty { $$ = nullptr; }
                          | patterngraphicsnameref
                          ;

patterngraphicsref_list_opt: %empty { $$ = nullptr; }
                           | patterngraphicsref_list_opt patterngraphicsref { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                           ;

patternname_opt: %empty { $$ = nullptr; }
               | patternname
               ;

patternorientation_word: "PATTERN_ORIENT_BOTTOM_0" { $$ = 4; }
                       | "PATTERN_ORIENT_BOTTOM_180" { $$ = 6; }
                       | "PATTERN_ORIENT_BOTTOM_270" { $$ = 7; }
                       | "PATTERN_ORIENT_BOTTOM_90" { $$ = 5; }
                       | "PATTERN_ORIENT_TOP_0" { $$ = 0; }
                       | "PATTERN_ORIENT_TOP_180" { $$ = 2; }
                       | "PATTERN_ORIENT_TOP_270" { $$ = 3; }
                       | "PATTERN_ORIENT_TOP_90" { $$ = 1; }
                       ;

patternorientationassignment_list: patternorientationassignment { $$ = ValueListOf($1); if ($$ == nullptr) YYABORT; }
                                 | patternorientationassignment_list patternorientationassignment { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                                 ;

patternorientationsmap_opt: %empty { $$ = nullptr; }
                          | patternorientationsmap
                          ;

pcbprintsettings_opt: %empty
                    | pcbprintsettings
                    ;

pickpointsize_opt: %empty { $$ = kDefaultPointSize; }
                 | pickpointsize
                 ;

pickpointsizeprint_opt: %empty { $$ = kDefaultPointSize; }
                      | pickpointsizeprint
                      ;

pindes_opt: %empty { $$ = nullptr; }
          | pindes
          ;
pindisplay_opt: %empty { $$ = 1; }
              | pindisplay
              ;
pinlength_opt: %empty { $$ = 762000; }
             | pinlength
             ;
pinname_string_opt: %empty { $$ = nullptr; }
                  | pinname_string
                  ;

pinname_text_opt: %empty { $$ = nullptr; }
                | pinname_text
                ;
pintype_opt: %empty { $$ = 0; }
           | pintype
           ;

planecolor_opt: %empty { $$ = 0xFF000000u; }
              | planecolor
              ;

planeswell_opt: %empty { $$ = 0; }
              | planeswell
              ;

plowgrid_opt: %empty { $$ = nullptr; }
            | plowgrid
            ;

plowviagrid_opt: %empty { $$ = nullptr; }
               | plowviagrid
               ;

polydescriptor_opt: %empty { $$ = nullptr; }
                  | polydescriptor
                  ;

polypoint_list: polypoint {}
              | polypoint_list polypoint {}
              ;

polyshape_opt: %empty { $$ = nullptr; }
             | polyshape
             ;

portpinlength_opt: %empty { $$ = 0; }
                 | portpinlength
                 ;
portpinlength_word: "PORTPINLONG" { $$ = 0; }
                  | "PORTPINSHORT" { $$ = 1; }
                  ;
porttype_word: "BOTHANGLE_DBL_HORZ" { $$ = 16; }
             | "BOTHANGLE_DBL_VERT" { $$ = 15; }
             | "BOTHANGLE_SGL_HORZ" { $$ = 8; }
             | "BOTHANGLE_SGL_VERT" { $$ = 7; }
             | "LEFTANGLE_DBL_HORZ" { $$ = 12; }
             | "LEFTANGLE_DBL_VERT" { $$ = 11; }
             | "LEFTANGLE_SGL_HORZ" { $$ = 4; }
             | "LEFTANGLE_SGL_VERT" { $$ = 3; }
             | "NOANGLE_DBL_HORZ" { $$ = 10; }
             | "NOANGLE_DBL_VERT" { $$ = 9; }
             | "NOANGLE_SGL_HORZ" { $$ = 2; }
             | "NOANGLE_SGL_VERT" { $$ = 1; }
             | "NOOUTLINE_DBL_HORZ" { $$ = 24; }
             | "NOOUTLINE_DBL_VERT" { $$ = 23; }
             | "NOOUTLINE_SGL_HORZ" { $$ = 20; }
             | "NOOUTLINE_SGL_VERT" { $$ = 19; }
             | "RIGHTANGLE_DBL_HORZ" { $$ = 14; }
             | "RIGHTANGLE_DBL_VERT" { $$ = 13; }
             | "RIGHTANGLE_SGL_HORZ" { $$ = 6; }
             | "RIGHTANGLE_SGL_VERT" { $$ = 5; }
             | "VERTLINE_DBL_HORZ" { $$ = 22; }
             | "VERTLINE_DBL_VERT" { $$ = 21; }
             | "VERTLINE_SGL_HORZ" { $$ = 18; }
             | "VERTLINE_SGL_VERT" { $$ = 17; }
             ;
pourorder_opt: %empty { $$ = 1; }
             | pourorder
             ;

pourtype_word: "HATCH45POUR" { $$ = 3; }
             | "HATCH90POUR" { $$ = 4; }
             | "HORIZPOUR" { $$ = 1; }
             | "SOLIDPOUR" { $$ = 0; }
             | "VERTPOUR" { $$ = 2; }
             ;

printdraworder_opt: %empty
                  | printdraworder
                  ;

printqueueentry_list_opt: %empty {}
                        | printqueueentry_list_opt printqueueentry {}
                        ;

printregion_opt: %empty { $$ = nullptr; }
               | printregion
               ;

programstate_opt: %empty
                | programstate
                ;

refdesprefix_opt: %empty { $$ = nullptr; }
                | refdesprefix
                ;

refdesref_list_opt: %empty { $$ = nullptr; }
                  | refdesref_list_opt refdesref { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
                  ;

refpointsize_opt: %empty { $$ = kDefaultPointSize; }
                | refpointsize
                ;

refpointsizeprint_opt: %empty { $$ = kDefaultPointSize; }
                     | refpointsizeprint
                     ;

relorigin_opt: %empty { $$ = nullptr; }
             | relorigin
             ;

reportdatafilename_opt: %empty { $$ = nullptr; }
                      | reportdatafilename
                      ;

reportdefinition_list_opt: %empty {}
                         | reportdefinition_list_opt reportdefinition {}
                         ;

reportdestination_word: "DESTINATIONFILE" { $$ = 1; }
                      | "DESTINATIONPRINTER" { $$ = 2; }
                      | "DESTINATIONSCREEN" { $$ = 0; }
                      ;

reportfield_list: reportfield {}
                | reportfield_list reportfield {}
                ;

reportfieldcondition_list: reportfieldcondition { Actions().AddTextReportCondition($1); }
                         | reportfieldcondition_list reportfieldcondition { Actions().AddTextReportCondition($2); }
                         ;

reportfieldconditions_opt: %empty
                         | reportfieldconditions
                         ;

reportfields_opt: %empty
                | reportfields
                ;

reportfieldshowflag_opt: %empty { $$ = 0; }
                       | reportfieldshowflag
                       ;

reportfieldsorttype_word: "ASCENDING" { $$ = 1; }
                        | "DESCENDING" { $$ = 2; }
                        | "NONE" { $$ = 0; }
                        ;

reportfieldssections_opt: %empty
                        | reportfieldssections
                        ;

reportfieldtype_word: "PROPERTYTYPEALIAS" { $$ = 18217; }
                    | "PROPERTYTYPEALPHANUMERIC" { $$ = 18206; }
                    | "PROPERTYTYPEANGLE" { $$ = 18018; }
                    | "PROPERTYTYPEATTRIBUTE" { $$ = 18202; }
                    | "PROPERTYTYPEATTRKEYWORD" { $$ = 18033; }
                    | "PROPERTYTYPEATTRVALUE" { $$ = 18034; }
                    | "PROPERTYTYPEBOARDSIDE" { $$ = 18031; }
                    | "PROPERTYTYPEBOUNDRECT" { $$ = 18204; }
                    | "PROPERTYTYPECOMPONENTLIBRARY" { $$ = 18216; }
                    | "PROPERTYTYPECOMPONENTNAME" { $$ = 18205; }
                    | "PROPERTYTYPECOMPONENTS" { $$ = 18032; }
                    | "PROPERTYTYPECOMPONENTTYPE" { $$ = 18207; }
                    | "PROPERTYTYPECOMPVALUE" { $$ = 18029; }
                    | "PROPERTYTYPECOUNT" { $$ = 18036; }
                    | "PROPERTYTYPECREATEDATE" { $$ = 18218; }
                    | "PROPERTYTYPECURRENTFOOTPRINT" { $$ = 18040; }
                    | "PROPERTYTYPEDCODE" { $$ = 18012; }
                    | "PROPERTYTYPEDIAMETER" { $$ = 18016; }
                    | "PROPERTYTYPEDIMX" { $$ = 18014; }
                    | "PROPERTYTYPEDIMY" { $$ = 18015; }
                    | "PROPERTYTYPEERROR" { $$ = 18028; }
                    | "PROPERTYTYPEERRORNUMBER" { $$ = 18027; }
                    | "PROPERTYTYPEEXCLUDEDCOMPONENTS" { $$ = 18043; }
                    | "PROPERTYTYPEFIXED" { $$ = 18026; }
                    | "PROPERTYTYPEHASDEMORGAN" { $$ = 18213; }
                    | "PROPERTYTYPEHASIEEE" { $$ = 18212; }
                    | "PROPERTYTYPEHOMOGENEOUS" { $$ = 18211; }
                    | "PROPERTYTYPELAYER" { $$ = 18022; }
                    | "PROPERTYTYPELOCATION" { $$ = 18203; }
                    | "PROPERTYTYPELOCATIONX" { $$ = 18023; }
                    | "PROPERTYTYPELOCATIONY" { $$ = 18024; }
                    | "PROPERTYTYPEMODIFYDATE" { $$ = 18219; }
                    | "PROPERTYTYPENETNAME" { $$ = 18035; }
                    | "PROPERTYTYPENUMBEROFPADS" { $$ = 18208; }
                    | "PROPERTYTYPENUMBEROFPARTS" { $$ = 18210; }
                    | "PROPERTYTYPENUMBEROFPINS" { $$ = 18209; }
                    | "PROPERTYTYPEOFFSETX" { $$ = 18019; }
                    | "PROPERTYTYPEOFFSETY" { $$ = 18020; }
                    | "PROPERTYTYPEPATTERNNAME" { $$ = 18215; }
                    | "PROPERTYTYPEREFDES" { $$ = 18021; }
                    | "PROPERTYTYPEREFDESPREFIX" { $$ = 18214; }
                    | "PROPERTYTYPEROOM" { $$ = 18030; }
                    | "PROPERTYTYPEROTATION" { $$ = 18025; }
                    | "PROPERTYTYPESHAPE" { $$ = 18013; }
                    | "PROPERTYTYPESHEETNUMBER" { $$ = 18037; }
                    | "PROPERTYTYPETYPE" { $$ = 18017; }
                    | "PROPERTYTYPEUNASSIGNEDCOMPS" { $$ = 18039; }
                    | "PROPERTYTYPEUNUSEDPARTS" { $$ = 18038; }
                    | "PROPERTYTYPEUSER" { $$ = 18201; }
                    | "PROPERTYTYPEVARIANT" { $$ = 18041; }
                    | "PROPERTYTYPEVARIANTDESCRIPTION" { $$ = 18042; }
                    | "PROPERTYTYPEVERIFYDATE" { $$ = 18220; }
                    ;

reportmapfilename_opt: %empty { $$ = nullptr; }
                     | reportmapfilename
                     ;

reportpaginateflag_opt: %empty { $$ = 0; }
                      | reportpaginateflag
                      ;

reportsettings_opt: %empty
                  | reportsettings
                  ;

reportshowcdfpreface_opt: %empty { $$ = 0; }
                        | reportshowcdfpreface
                        ;

reportshowcolumnnames_opt: %empty { $$ = 0; }
                         | reportshowcolumnnames
                         ;

reportshowdate_opt: %empty { $$ = 0; }
                  | reportshowdate
                  ;

reportshowflag_opt: %empty { $$ = 0; }
                  | reportshowflag
                  ;

reportstyle_word: "REPORTSTYLECOMMA" { $$ = 0; }
                | "REPORTSTYLEEXCEL" { $$ = 4; }
                | "REPORTSTYLEOMBRIX" { $$ = 1; }
                | "REPORTSTYLEWORD" { $$ = 2; }
                ;

reporttype_word: "REPORTTYPEAPERTURES" { $$ = 1; }
               | "REPORTTYPEATTRIBUTES" { $$ = 2; }
               | "REPORTTYPEBILLOFMATERIALS" { $$ = 3; }
               | "REPORTTYPECOMPONENTSLOCATIONS" { $$ = 4; }
               | "REPORTTYPEDRCERRORS" { $$ = 5; }
               | "REPORTTYPEGLOBALNETS" { $$ = 6; }
               | "REPORTTYPEGLUEDOTS" { $$ = 7; }
               | "REPORTTYPELASTREFDES" { $$ = 8; }
               | "REPORTTYPELIBRARY" { $$ = 9; }
               | "REPORTTYPEPARTSLOCATIONS" { $$ = 10; }
               | "REPORTTYPEPARTSUSAGE" { $$ = 11; }
               | "REPORTTYPEPICKANDPLACE" { $$ = 12; }
               | "REPORTTYPEROOMS" { $$ = 13; }
               | "REPORTTYPESTATISTICS" { $$ = 14; }
               | "REPORTTYPETESTPOINT" { $$ = 15; }
               | "REPORTTYPEVARIANT" { $$ = 16; }
               ;

reportusedesigninfo_opt: %empty { $$ = 0; }
                       | reportusedesigninfo
                       ;

reportusefooter_opt: %empty { $$ = 0; }
                   | reportusefooter
                   ;

reportuseheader_opt: %empty { $$ = 0; }
                   | reportuseheader
                   ;

reportuserdefined_opt: %empty { $$ = 0; }
                     | reportuserdefined
                     ;

reportvariantname_opt: %empty { $$ = nullptr; }
                     | reportvariantname
                     ;

revisionnote_set_list_opt: %empty {}
                         | revisionnote_set_list_opt revisionnote_set {}
                         ;

roomattrmgr_opt: %empty { $$ = nullptr; }
               | roomattrmgr
               ;

roomfillpattern_opt: %empty { $$ = 1; }
                   | roomfillpattern
                   ;

roomfillpattern_word: "ROOMCLEAR" { $$ = 1; }
                    | "ROOMHATCHED" { $$ = 3; }
                    | "ROOMSOLID" { $$ = 2; }
                    ;

roominclusionlist_opt: %empty { $$ = nullptr; }
                     | roominclusionlist
                     ;

roomplacementside_opt: %empty { $$ = 3; }
                     | roomplacementside
                     ;

roomplacementside_word: "ROOMBOTTOM" { $$ = 2; }
                      | "ROOMTOP" { $$ = 1; }
                      | "ROOMTOPORBOTTOM" { $$ = 3; }
                      ;

rotation_opt: %empty { $$ = 0; }
            | rotation
            ;

row_list_opt: %empty { $$ = nullptr; }
            | row_list_opt row { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
            ;

scalefactor_opt: %empty { $$ = 1.0; }
               | scalefactor
               ;

scaletofitpage_opt: %empty { $$ = 0; }
                  | scaletofitpage
                  ;

scaling_opt: %empty { $$ = 1.0; }
           | scaling
           ;

schematicprintsettings_opt: %empty
                          | schematicprintsettings
                          ;

severity_opt: %empty { $$ = 0; }
            | severity
            ;

sheet_list_opt: %empty {}
              | sheet_list_opt sheet {}
              ;

sheet_object_run: %empty { $$ = nullptr; }
                | sheet_object_run sheet_object { $$ = AppendTextObject($1, $2); if ($$ == nullptr) YYABORT; }
                ;
sheetonlynets_opt: %empty { $$ = 0; }
                 | sheetonlynets
                 ;

sheetordernum_opt: %empty { $$ = -1; }
                 | sheetordernum
                 ;
sheetref_list_opt: %empty { $$ = nullptr; }
                 | sheetref_list_opt sheetref { $$ = AppendToValueList($1, new int32_t($2)); if ($$ == nullptr) YYABORT; }
                 ;
solderflowdirection_opt: %empty { $$ = 0; }
                       | solderflowdirection
                       ;

solderflowdirection_word: "SOLDERFLOWBOTTOMTOTOP" { $$ = 2; }
                        | "SOLDERFLOWLEFTTORIGHT" { $$ = 3; }
                        | "SOLDERFLOWRIGHTTOLEFT" { $$ = 1; }
                        | "SOLDERFLOWTOPTOBOTTOM" { $$ = 0; }
                        ;

solderswell_opt: %empty { $$ = 0; }
               | solderswell
               ;

sourcelibrary_opt: %empty { $$ = nullptr; }
                 | sourcelibrary
                 ;

spokewidth_opt: %empty { $$ = 0; }
              | spokewidth
              ;

startrange_opt: %empty { $$ = 1; }
              | startrange
              ;

style_opt: %empty { $$ = 0; }
         | style
         ;

style_word: "DASHEDLINE" { $$ = 1; }
          | "DOTTEDLINE" { $$ = 2; }
          | "SOLIDLINE" { $$ = 0; }
          ;

subtitle_text_opt: %empty { $$ = nullptr; }
                 | subtitle_text
                 ;

symbolalias_list_opt: %empty {}
                    | symbolalias_list_opt symbolalias {}
                    ;

symboldef_list_opt: %empty {}
                  | symboldef_list_opt symboldef {}
                  ;

testpointassociation_opt: %empty { $$ = -1; }
                        | testpointassociation
                        ;

testpointid_opt: %empty { $$ = 0; }
               | testpointid
               ;

testpointside_word: "TESTPOINTSIDEBOTTOM" { $$ = 1; }
                  | "TESTPOINTSIDETOP" { $$ = 0; }
                  ;

testpointsize_opt: %empty { $$ = kDefaultPointSize; }
                 | testpointsize
                 ;

testpointsizeprint_opt: %empty { $$ = kDefaultPointSize; }
                      | testpointsizeprint
                      ;

testpointsnaptocenter_opt: %empty { $$ = 0; }
                         | testpointsnaptocenter
                         ;

text_opt: %empty { $$ = nullptr; }
        | text
        ;

textstyleallowttype_opt: %empty { $$ = 0; }
                       | textstyleallowttype
                       ;

textstyledisplayttype_opt: %empty { $$ = 0; }
                         | textstyledisplayttype
                         ;

textstyleref_opt: %empty { $$ = nullptr; }
                | textstyleref
                ;

thermal_list_opt: %empty { $$ = nullptr; }
                | thermal_list_opt thermal { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                ;

thermalspokes_opt: %empty { $$ = 4.0; }
                 | thermalspokes
                 ;

thermaltype_opt: %empty { $$ = 0; }
               | thermaltype
               ;

thermaltype_word: "NOTHERM" { $$ = 0; }
                | "THERM45" { $$ = 1; }
                | "THERM90" { $$ = 2; }
                ;

thermalwidth_opt: %empty { $$ = 0; }
                | thermalwidth
                ;

spoke_width_opt: %empty { $$ = -1; }
               | thermalwidth
               ;

tienetvalue_opt: %empty { $$ = nullptr; }
               | tienetvalue
               ;

title_text_opt: %empty { $$ = nullptr; }
              | title_text
              ;

titlesheet_opt: %empty { Actions().BeginTextTitleSheet(); }
              | titlesheet
              ;

toolassn_list_opt: %empty {}
                 | toolassn_list_opt toolassn {}
                 ;

tooldef_list_opt: %empty {}
                | tooldef_list_opt tooldef {}
                ;

units_word: "IN" { $$ = kTextUnitInch; }
          | "MM" { $$ = kTextUnitMm; }
          ;

usedesignrules_opt: %empty { $$ = 0; }
                  | usedesignrules
                  ;

useglobalswell_opt: %empty { $$ = 1; }
                  | useglobalswell
                  ;

uselegacybackoffalgorithm_opt: %empty { Actions().SetTextLegacyBackoff(1); $$ = 1; }
                             | uselegacybackoffalgorithm { Actions().SetTextLegacyBackoff($1); }
                             ;

uselegacycupourislandgenerationalgorithm_opt: %empty { $$ = 0; }
                                            | uselegacycupourislandgenerationalgorithm
                                            ;

variant_list_opt: %empty {}
                | variant_list_opt variant {}
                ;

variantcomponent_list_opt: %empty { $$ = nullptr; }
                         | variantcomponent_list_opt variantcomponent { $$ = Actions().AppendTextVariantComponent($1, $2); if ($$ == nullptr && Actions().NullEndsRead()) YYABORT; }
                         ;

variantdescription_opt: %empty { $$ = nullptr; }
                      | variantdescription
                      ;

variantexcludedcomponentname_list_opt: %empty { $$ = nullptr; }
                                     | variantexcludedcomponentname_list_opt variantexcludedcomponentname { $$ = AppendToTextStringList($1, $2); if ($$ == nullptr) YYABORT; }
                                     ;

variantname_opt: %empty { $$ = nullptr; }
               | variantname
               ;

vertex_list_opt: %empty { $$ = nullptr; }
               | vertex_list_opt vertex { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
               ;

viagridvisibility_opt: %empty { $$ = kTextViaGridHidden; }
                     | viagridvisibility
                     ;

viagridvisibility_word: "HIDE" { $$ = 2; }
                      | "SHOW" { $$ = 0; }
                      | "SHOW_AT_PLOWING" { $$ = 1; }
                      ;

viashape_list_opt: %empty { $$ = nullptr; }
                 | viashape_list_opt viashape { $$ = AppendToValueList($1, $2); if ($$ == nullptr) YYABORT; }
                 ;

viashapetype_word: "DIRECT" { $$ = 9; }
                 | "ELLIPSE" { $$ = 0; }
                 | "NOCONNECT" { $$ = 10; }
                 | "OVAL" { $$ = 1; }
                 | "POLYGON" { $$ = 4; }
                 | "RECT" { $$ = 2; }
                 | "RNDRECT" { $$ = 3; }
                 | "THRM2" { $$ = 5; }
                 | "THRM2_90" { $$ = 6; }
                 | "THRM4" { $$ = 7; }
                 | "THRM4_45" { $$ = 8; }
                 ;

viathermalspokes_opt: %empty { $$ = -1.0; }
                    | viathermalspokes
                    ;

viathermaltype_opt: %empty { $$ = -1; }
                  | viathermaltype
                  ;

viathermaltype_word: "NOTHERM" { $$ = 0; }
                   | "THERM45" { $$ = 1; }
                   | "THERM90" { $$ = 2; }
                   ;

viathermalwidth_opt: %empty { $$ = -1; }
                   | viathermalwidth
                   ;

viatolineclearance_opt: %empty { $$ = -1; }
                      | viatolineclearance
                      ;

viatopadclearance_opt: %empty { $$ = -1; }
                     | viatopadclearance
                     ;

viatoviaclearance_opt: %empty { $$ = -1; }
                     | viatoviaclearance
                     ;

viewlog_opt: %empty { $$ = 0; }
           | viewlog
           ;

width_opt: %empty { $$ = 0; }
         | width
         ;

zeroformat_word: "LEADING" { $$ = 0; }
               | "NONE" { $$ = 2; }
               | "TRAILING" { $$ = 1; }
               ;

zones_opt: %empty
         | zones
         ;

board_object: arc
            | attr
            | boardcutoutobj { $$ = nullptr; }
            | boardoutlineobj { $$ = nullptr; }
            | copperpour
            | copperpour95
            | designview
            | detail
            | diagram
            | dimension
            | field
            | fromto
            | gluepoint
            | infopoint
            | line
            | linekeepout
            | metafile
            | pad
            | pattern
            | pcbpoly
            | pickpoint
            | planeobj
            | board_poly
            | polycutout
            | polykeepout
            | refpoint
            | room
            | table
            | testpoint
            | text
            | triplepointarc
            | via
            ;

sheet_object: arc
            | attr
            | bus
            | busentry { $$ = nullptr; }
            | field
            | ieeesymbol
            | infopoint
            | junction { $$ = nullptr; }
            | line
            | pin
            | board_poly
            | port
            | refpoint
            | symbol
            | table
            | text
            | triplepointarc
            | wire
            | xref
            ;
%%

static void ascii_error(const char* message) {
    // The stack limit is the only resource this parser can exhaust.
    TextParseError(std::strcmp(message, "memory exhausted") == 0 ? "Parser stack overflow"
                                                                 : "Syntax error");
}

int32_t TextParseError(const char* text) {
    TextImportState& state = TheTextImport();
    if (state.log == nullptr) {
        ZASSERT_FAILED();
    } else {
        WriteTextDiagnostic(kTextErrorLine, text);
    }
    return ++state.errorCount;
}

namespace {
std::string* traceSink = nullptr;
}

int AppendTextParseTrace(FILE*, const char* format, ...) {
    if (traceSink == nullptr) {
        return 0;
    }
    char piece[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (n > 0) {
        traceSink->append(piece, std::min<size_t>(static_cast<size_t>(n), sizeof piece - 1));
    }
    return n;
}

void SetTextParseTrace(std::string* sink) {
    traceSink = sink;
    yydebug = sink != nullptr ? 1 : 0;
}

int32_t ParseTextDesign() {
    try {
        return yyparse() == 0 ? 0 : 1;
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return 1;
    }
}
