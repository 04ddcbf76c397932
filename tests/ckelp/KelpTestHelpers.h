#pragma once
// Helpers of the tree library tests: reading a text and an outline of a tree.

#include <cstdio>
#include <filesystem>
#include <string>

#include "ckelp/CKelp.h"

namespace kelptest {

// Reads a text given without its header line.
inline bool Read(CKelp& kelp, const std::string& body, const char* filter = nullptr) {
    std::string text = "KELP Version 1.00\r\n" + body + "\r\nEND_KELP\r\n";
    return kelp.bOpenBuffer(text.data(), static_cast<int32_t>(text.size()), nullptr, filter);
}

// A new tree, not marked dirty by edits, standing on a new command block section of the name.
inline void StartCommandBlock(CKelp& kelp, const char* name) {
    kelp.bStartNewKelp();
    kelp.vEnableDirtyBit(false);
    kelp.bAttach(1u);
    kelp.vAddNode(true, name);
    kelp.bAddParmVal("COMMAND_BLOCK");
}

inline std::string Text(const char* s) {
    return s ? s : "<null>";
}

// name(parm,parm)[prop=v,v;prop=]{children} for the node a stands on and its subtree.
inline std::string OutlineNode(CKelp& a) {
    std::string out = Text(a.szNodeName()) + "(";
    bool first = true;
    for (const char* p = a.szFirstParm(); p; p = a.szNextParm()) {
        out += (first ? "" : ",") + std::string(p);
        first = false;
    }
    out += ")";
    if (const char* prop = a.szFirstProp()) {
        out += "[";
        for (bool firstProp = true; prop; prop = a.szNextProp(), firstProp = false) {
            out += (firstProp ? "" : ";") + std::string(prop) + "=";
            std::string name = prop;
            int32_t n = a.nGetPropValueCount(name.c_str());
            a.szFirstPropValNoIncr(name.c_str());
            for (int32_t i = 0; i < n; ++i) {
                out += (i ? "," : "") + Text(a.szNextPropVal());
            }
        }
        out += "]";
    }
    if (a.bHaveChildren()) {
        CKelp child(a);
        child.szChildNode(true);
        out += "{";
        for (bool more = true; more; more = child.szNextNode(true) != nullptr) {
            out += (out.back() == '{' ? "" : " ") + OutlineNode(child);
        }
        out += "}";
    }
    return out;
}

// The sections of the tree a stands in.
inline std::string Outline(CKelp& a) {
    CKelp root(a);
    if (!root.bAttach(1u) || !root.szChildNode(true)) {
        return "";
    }
    std::string out;
    do {
        out += (out.empty() ? "" : " ") + OutlineNode(root);
    } while (root.szNextNode(true));
    return out;
}

inline std::string DataFile(const char* name) {
    return (std::filesystem::path(ZENTOR_TEST_DATA) / "ckelp" / name).string();
}

inline std::string Slurp(const std::string& path) {
    std::string s;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
            s.append(buf, n);
        }
        fclose(f);
    }
    return s;
}

}  // namespace kelptest
