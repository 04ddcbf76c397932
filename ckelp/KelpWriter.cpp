// Writing trees in the text form and the XML-like form.

#include "ckelp/KelpWriter.h"

#include <cstring>
#include <vector>

#include "ckelp/CKelp.h"
#include "ckelp/KelpEditState.h"
#include "ckelp/KelpNode.h"

namespace {

// Turns a tree of nodes into text, in the brace form or the XML-like form, and sends it to a file
// or to one static string shared with Tokenize. Write sets up a writer, picks sections by the flag
// bits and hands them to Subtree, which emits a Header, walks the descendants in Children and ends
// with Closing. Output of a Write goes through Out, which just records a file error or an
// overflow; Write turns that into a null result at the end. A returned pointer into the shared
// string holds until the next Tokenize or buffered Write changes it.
std::string& Buffer() {
    static std::string buffer;
    return buffer;
}

// The text must not be empty, since text[1] is read at once; AppendQuoted deals with null and
// empty text first. Brackets and '=' matter when they stand alone: "(" is quoted, while "f(x)"
// goes out bare.
bool NeedsQuotes(const char* text) {
    if (!text[1] && strchr("{}()=", text[0])) {
        return true;
    }
    // The bare word closes the text form, so a name or value equal to it has to be told apart by
    // quotes.
    if (strcmp(text, "END_KELP") == 0) {
        return true;
    }
    // Every blank the reader splits at, and anything the reader would take for a comment,
    // so that every written text reads back as it was.
    if (strpbrk(text, "\t\"^ \n\r\v\f")) {
        return true;
    }
    return strstr(text, "/*") || strstr(text, "//");
}

bool IsDocStruct(KelpNode* node) {
    return KelpEqual(node->Type(), "DOC_STRUCT");
}

const char* const kTransient[] = {"__AmCurrentFocus",   "__AmCurrentTop", "__Hide",
                                  "__EditState",        "__TmpIndex",     "__NewCheckOutState",
                                  "__CopyCheckOutState"};

bool IsTransient(const char* name) {
    for (const char* t : kTransient) {
        if (KelpEqualNoCase(name, t)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void KelpWriter::AppendQuoted(std::string& out, const char* text) {
    // Null and empty text both become a pair of quotes, so that the item still takes its place in
    // a list of parameters or values.
    if (!text || !*text) {
        out += "\"\"";
        return;
    }
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char* p = text; *p; ++p) {
        // The caret is the escape sign and so escapes itself as well: a"b is written as "a^"b" and
        // a^b as "a^^b".
        if (*p == '"' || *p == '^') {
            out += '^';
        }
        out += *p;
    }
    out += '"';
}

// The limit applies to the quoted form, so added quotes and carets count. On failure the shared
// buffer is left empty and the result is null.
const char* KelpWriter::Tokenize(const char* text) {
    std::string quoted;
    AppendQuoted(quoted, text);
    std::string& buffer = Buffer();
    if (quoted.size() > kBufferLimit) {
        buffer.clear();
        CKelp::vDisplayError("Text too long for the KELP buffer.");
        return nullptr;
    }
    // The buffer is replaced after the quoting is complete, so the argument may itself point into
    // an earlier result.
    buffer = quoted;
    return buffer.c_str();
}

void KelpWriter::Out(const char* text) {
    if (file) {
        if (fputs(text, file) < 0) {
            failed = true;
        }
        return;
    }
    std::string& buffer = Buffer();
    size_t n = strlen(text);
    // Overflow is sticky: once one piece does not fit, later pieces are dropped too, even short
    // ones that would fit, so no text with a gap in it can build up. With 99990 characters held, 9
    // more fit and 10 do not.
    if (overflow || buffer.size() + n > kBufferLimit) {
        overflow = true;
        return;
    }
    buffer.append(text, n);
}

// Writes three spaces per level, so level 2 gives six. Whoever raises level must lower it again
// before the matching Closing, or the braces no longer line up.
void KelpWriter::Indent() {
    if (flags & KELP_OUT_NO_INDENT) {
        return;
    }
    for (int32_t i = 0; i < level; ++i) {
        Out("   ");
    }
}

void KelpWriter::Quoted(const char* text) {
    std::string s;
    AppendQuoted(s, text);
    Out(s);
}

void KelpWriter::InQuotes(const char* text) {
    // XML attribute values are escaped so that any text stays one well-formed value.
    std::string s = "\"";
    // Null is treated as empty text, which still gives a pair of quotes, so the attribute keeps a
    // value.
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            case '\'':
                s += "&apos;";
                break;
            default:
                s += *p;
        }
    }
    s += '"';
    Out(s);
}

// Letters become upper case, and a character other than a letter, digit, '-', '_' or '.' becomes
// '_': "my type" gives "MY_TYPE". The fallback for null passes through the same loop and comes out
// as "UNDEFINED_2"; an empty type stays empty.
std::string KelpWriter::ElementName(const char* type) const {
    std::string name = type ? type : "Undefined_2";
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                     c == '.')) {
            c = '_';
        }
    }
    return name;
}

// Returns false when a filter flag leaves the node out. The caller must then write no Closing for
// it, but may still visit its children, so a marked node below an unmarked one is found.
bool KelpWriter::Header(KelpNode* node) {
    // With both filter flags set a node needs both properties. DOC_STRUCT passes regardless, so it
    // can enclose whatever is selected below it.
    if (!IsDocStruct(node) && (((flags & KELP_OUT_LINKED) && !node->FindProp("__Url")) ||
                               ((flags & KELP_OUT_MARKED) && !node->FindProp("##MultSel")))) {
        return false;
    }
    Indent();
    if (xml) {
        Out("<" + ElementName(node->Type()) + " " + "  NAME = ");
        InQuotes(node->name.Get());
        Out("\r\n");
        DataParameters(node);
        // In the XML form properties are attributes, so they have to be written before the '>'
        // that ends the start tag.
        Properties(node);
        Indent();
        Out(">\r\n");
        return true;
    }
    Out("{ ");
    Quoted(node->name.Get());
    Out("  ( ");
    for (KelpParm* p = node->firstParm; p; p = p->next) {
        Quoted(p->text.Get());
        Out(" ");
    }
    Out(")\r\n");
    Properties(node);
    return true;
}

// Writes the properties one level deeper than the node, applying the name prefixes, the transient
// filter and the copy-mode changes. The three notes are local, so they describe this node alone.
void KelpWriter::Properties(KelpNode* node) {
    ++level;
    bool hasChildrenNoted = false;
    bool indexNoted = false;
    bool transNoted = false;
    for (KelpProp* prop = node->firstProp; prop; prop = prop->next) {
        const char* name = prop->name.Get() ? prop->name.Get() : "";
        const char* tested = name;
        // Three leading signs mean the property is written, two mean it is skipped. "###A" keeps
        // its full name in the text form, while the XML name is made from "##A" and becomes "__A".
        if (strncmp(name, "###", 3) == 0) {
            tested = name + 1;
        } else if (strncmp(name, "##", 2) == 0) {
            continue;
        }
        if ((flags & KELP_OUT_NO_TRANSIENT) && IsTransient(tested)) {
            continue;
        }
        const char* written = tested == name + 1 ? name : tested;
        // A copy drops the check-out state and carries its index under another name. The notes
        // taken here decide copiedIndex after the loop.
        if (copyMode) {
            if (KelpEqualNoCase(tested, "__CheckOutState")) {
                continue;
            }
            if (KelpEqualNoCase(tested, "__bHasChildren")) {
                hasChildrenNoted = true;
            }
            if (KelpEqualNoCase(tested, "__TransIndex")) {
                transNoted = true;
            }
            if (KelpEqualNoCase(tested, "__Index")) {
                indexNoted = true;
                // Both names change, because the XML form uses tested and the text form uses
                // written.
                tested = written = "__CopyIndex";
            }
        }
        if (xml) {
            // An attribute name may occur once in a tag, so further values get a number: three
            // values of X become X, X_1 and X_2. A property without values leaves no trace here,
            // while the text form still writes its name and '='.
            int32_t i = 0;
            for (KelpValue* v = prop->firstValue; v; v = v->next, ++i) {
                Indent();
                std::string line = ElementName(tested);
                if (i > 0) {
                    line += "_" + std::to_string(i);
                }
                Out(line + " = ");
                InQuotes(v->text.Get());
                Out("\r\n");
            }
            continue;
        }
        Indent();
        Quoted(written);
        Out(" = ");
        for (KelpValue* v = prop->firstValue; v; v = v->next) {
            Quoted(v->text.Get());
            Out(" ");
        }
        Out("\r\n");
    }
    // One node with a children mark and an index but no __TransIndex is enough. The flag is not
    // cleared again during the Write, so it reports on the entire output.
    if (copyMode && hasChildrenNoted && indexNoted && !transNoted) {
        copiedIndex = true;
    }
    --level;
}

// Writes the parameters after the first as attributes named by the COLUMNS values of the type's
// definition. The second parameter takes column 0, the third column 1; without a definition or a
// matching column the name is NTD_Undefined_3.
void KelpWriter::DataParameters(KelpNode* node) {
    KelpNode* def = KelpFindTypeDef(root, node->Type(), false);
    int32_t i = 0;
    for (KelpParm* p = node->firstParm ? node->firstParm->next : nullptr; p; p = p->next, ++i) {
        KelpValue* column = def ? def->FindValue("COLUMNS", i) : nullptr;
        Indent();
        Out("NTD_" +
            (column ? ElementName(column->text.Get() ? column->text.Get() : "")
                    : std::string("Undefined_3")) +
            " = ");
        InQuotes(p->text.Get());
        Out("\r\n");
    }
}

void KelpWriter::Closing(KelpNode* node) {
    if (xml) {
        Out("</" + ElementName(node->Type()) + "> \r\n");
        return;
    }
    Indent();
    Out("}\r\n");
}

void KelpWriter::Subtree(KelpNode* node) {
    ++level;
    bool written = Header(node);
    // The children are visited even when the header was filtered out. Passing true makes the
    // direct children count as wanted in changed-only mode.
    Children(node, true);
    if (written) {
        Closing(node);
    }
    --level;
}

// Writes the descendants of node, but not node itself. A frame holds the next sibling to write and
// the owner of that sibling list, whose closing waits until the list is used up.
void KelpWriter::Children(KelpNode* node, bool passDown) {
    // An explicit stack: trees of any depth are written without deep recursion.
    struct Frame {
        KelpNode* next;
        bool passDown;
        KelpNode* owner;
        bool closeOwner;
    };
    std::vector<Frame> stack;
    ++level;
    stack.push_back({node->firstChild, passDown, nullptr, false});
    bool changedOnly = flags & KELP_OUT_CHANGED;
    bool flat = flags & KELP_OUT_FLAT;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (!frame.next) {
            // The level drops before Closing, so the closing brace gets the same indent as the
            // header of its owner.
            --level;
            KelpNode* owner = frame.owner;
            bool close = frame.closeOwner;
            stack.pop_back();
            if (close) {
                Closing(owner);
            }
            continue;
        }
        KelpNode* child = frame.next;
        // The frame moves on before anything is pushed: push_back may move the stack's storage,
        // after which this reference must not be used.
        frame.next = child->next;
        bool childPass = frame.passDown;
        // In changed-only mode a child without passDown needs a change mark, an edit state or a
        // missing __Index. Otherwise it is skipped together with everything below it.
        if (changedOnly) {
            bool write = frame.passDown || child->FindProp("##ChildChanged") ||
                         child->FindProp("##ChildCheckOut") || child->FindProp("__EditState") ||
                         !child->FindProp("__Index");
            if (!write) {
                continue;
            }
            // A hidden node stops the pass-down, so its descendants must qualify by their own
            // marks. Once false, the value stays false further down.
            childPass = frame.passDown && !child->FindProp("__Hide");
        }
        bool written = Header(child);
        bool closed = false;
        // In flat mode a node is closed at once and its children follow it instead of nesting
        // inside it. DOC_STRUCT stays open around them.
        if (flat && !IsDocStruct(child)) {
            if (written) {
                Closing(child);
            }
            closed = true;
        }
        bool closeLater = written && !closed;
        KelpProp* trans = child->FindProp("__TransIndex");
        // A node whose __TransIndex has a value is written without its children, so it is closed
        // here rather than by a later pop.
        if (!(trans && trans->firstValue)) {
            ++level;
            stack.push_back({child->firstChild, childPass, child, closeLater});
        } else if (closeLater) {
            Closing(child);
        }
    }
}

void KelpWriter::Section(KelpNode* rootNode, const char* type) {
    // A result equal to the root is ignored, as Subtree would then write the complete tree as one
    // section.
    if (KelpNode* section = KelpFindSection(rootNode, type); section && section != rootNode) {
        Subtree(section);
    }
}

namespace {

// For DOC_STRUCT the branch is its first child, because WrappedBranch already writes the section
// around it. A DOC_STRUCT without children gives null, and nothing is written.
KelpNode* BranchNode(KelpNode* current) {
    if (current && KelpEqual(current->Type(), "DOC_STRUCT")) {
        return current->firstChild;
    }
    return current;
}

// Climbs to the ancestor directly below the root: in root > S > A > B, both B and S give S. The
// root itself and null give null.
KelpNode* SectionOf(KelpNode* node) {
    while (node && node->parent && node->parent->parent) {
        node = node->parent;
    }
    return node && node->parent ? node : nullptr;
}

}  // namespace

void KelpWriter::WrappedBranch(KelpNode* current) {
    KelpNode* branch = BranchNode(current);
    if (!branch) {
        return;
    }
    KelpNode* section = SectionOf(current);
    const char* name = section && section->name.Get() ? section->name.Get() : "Section";
    const char* type = section && section->Type() ? section->Type() : "Undefined_1";
    if (xml) {
        std::string element = ElementName(type);
        Out("<" + element + "  NAME = ");
        InQuotes(name);
        Out(">\r\n");
        Subtree(branch);
        Out("</" + element + ">\r\n");
        return;
    }
    // The name keeps its quotes but is escaped, so that it reads back as it was.
    std::string line = "{  \"";
    for (const char* p = name; *p; ++p) {
        if (*p == '"' || *p == '^') {
            line += '^';
        }
        line += *p;
    }
    line += "\" ( ";
    AppendQuoted(line, type);
    line += " )\r\n";
    Out(line);
    Subtree(branch);
    Out("}\r\n");
}

// Writes the headers from the section down to current and closes them in reverse order. For root >
// S > A > B the path is B, A, S; with the branch, S and A are headers and B is written by Subtree.
void KelpWriter::AncestorPath(KelpNode* current, bool withBranch) {
    if (!current || !current->parent) {
        return;
    }
    std::vector<KelpNode*> path;
    for (KelpNode* n = current; n && n->parent; n = n->parent) {
        path.push_back(n);
    }
    size_t headers = withBranch ? path.size() - 1 : path.size();
    std::vector<KelpNode*> opened;
    for (size_t i = 0; i < headers; ++i) {
        KelpNode* n = path[path.size() - 1 - i];
        if (Header(n)) {
            opened.push_back(n);
        } else {
            // The null entry holds the place of a filtered header, so levels go up and down
            // equally often and no closing is written for it.
            opened.push_back(nullptr);
        }
        ++level;
    }
    if (withBranch) {
        if (xml) {
            Indent();
            Out("<  NAME = \"\">\r\n");
            Subtree(current);
            Out("</> \r\n");
        } else {
            Subtree(current);
        }
    }
    for (size_t i = opened.size(); i-- > 0;) {
        --level;
        if (opened[i]) {
            Closing(opened[i]);
        }
    }
}

const char* KelpWriter::Write(KelpNode* rootNode, KelpNode* current, const char* extra,
                              uint32_t bits, bool copy, bool* copiedIndexOut,
                              const char* fileName) {
    KelpWriter w;
    if (fileName) {
        // Binary mode keeps the written "\r\n" as it is; text mode on Windows would expand the
        // '\n' again.
        w.file = fopen(fileName, "wb");
        if (!w.file) {
            return nullptr;
        }
    } else {
        // This empties the text of an earlier result, so extra must not point into the buffer.
        Buffer().clear();
    }
    w.copyMode = copy;
    w.flags = bits;
    w.xml = bits & KELP_OUT_XML;
    w.root = rootNode;
    w.Out(w.xml ? "<?XML VERSION=\"1.0\"?>\r\n" : "KELP Version 1.00\r\n");
    if (extra) {
        // The extra text goes out unquoted and unescaped, directly after the version line, so the
        // caller must supply it in valid form.
        w.Out(extra);
    }
    // A branch taken from DOC_STRUCT brings the definitions along.
    if (bits & KELP_OUT_BRANCH) {
        KelpNode* section = SectionOf(current);
        if (section && KelpEqual(section->Type(), "DOC_STRUCT")) {
            w.flags |= KELP_OUT_DEFINITIONS;
        }
    }
    // This comes after the branch rule so that it wins: the XML form and KELP_OUT_NO_DEFINITIONS
    // remove the definitions even when they were asked for directly.
    if (w.xml || (bits & KELP_OUT_NO_DEFINITIONS)) {
        w.flags &= ~static_cast<uint32_t>(KELP_OUT_DEFINITIONS);
    }
    uint32_t f = w.flags;
    if (rootNode) {
        if (f & KELP_OUT_COMMAND_BLOCK) {
            w.Section(rootNode, "COMMAND_BLOCK");
        }
        if (f & KELP_OUT_CONFIGURATION) {
            w.Section(rootNode, "CONFIGURATION");
        }
        if (f & KELP_OUT_ATTRIBUTE_DEF) {
            w.Section(rootNode, "ATTRIBUTE_DEF");
        }
        if (f & KELP_OUT_DEFINITIONS) {
            w.Section(rootNode, "ATTRIBUTE_DEF");
            w.Section(rootNode, "NODE_TYPE_DEF");
        }
        bool ancestors = f & KELP_OUT_ANCESTORS;
        bool branch = f & KELP_OUT_BRANCH;
        if (ancestors) {
            w.AncestorPath(current, branch);
        }
        // Ancestors with branch has already written the branch. Otherwise one of three is chosen,
        // with DOC_STRUCT before branch and branch before marked.
        if (!(ancestors && branch)) {
            if (f & KELP_OUT_DOC_STRUCT) {
                w.Section(rootNode, "DOC_STRUCT");
            } else if (branch) {
                w.WrappedBranch(current);
            } else if (f & KELP_OUT_MARKED) {
                w.Section(rootNode, "DOC_STRUCT");
            }
        }
        if (f & KELP_OUT_ALL) {
            for (KelpNode* c = rootNode->firstChild; c; c = c->next) {
                w.Subtree(c);
            }
        }
    }
    w.Out(w.xml ? "\r\n" : "END_KELP\r\n");
    if (copiedIndexOut) {
        *copiedIndexOut = w.copiedIndex;
    }
    if (w.file) {
        // The error state must be read before fclose ends the stream. The close is tested first in
        // the condition below, so it runs in any case and a failure to flush counts too.
        bool bad = w.failed || ferror(w.file);
        if (fclose(w.file) != 0 || bad) {
            CKelp::vDisplayError("Error writing file");
            return nullptr;
        }
        return fileName;
    }
    if (w.overflow) {
        // The partial text is discarded, so the caller gets a complete text or null.
        Buffer().clear();
        CKelp::vDisplayError("Text too long for the KELP buffer.");
        return nullptr;
    }
    return Buffer().c_str();
}

const char* CKelp::szTokenize(const char* text) {
    return KelpWriter::Tokenize(text);
}

#include "ckelp/KelpCursor.h"

const char* CKelp::szKelpToText(const char* extra, uint32_t flags, bool copyMode, bool* copiedIndex,
                                const char* fileName) {
    return KelpWriter::Write(cursor->RootNode(), cursor->Current(), extra, flags, copyMode,
                             copiedIndex, fileName);
}
