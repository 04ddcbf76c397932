// kyxcall's scripts: one call per line (FUNCTION [ID=VALUE ...]), or a walk:
//
//     walk LABEL FIRST NEXT [ID=VALUE ...]
//
// calls FIRST, then NEXT for as long as they answer 0, and counts the records. The lines
// indented under a walk run once per record it gives; their VALUE may be @FIELD, the field of
// that record by the name its layout gives it, and a LABEL may hold {FIELD}, which counts the
// records apart by the field's value. When a walk at the left margin ends, every walk of its
// block prints its counts, one line per label: "LABEL: N".
//
//     walk once LABEL FIRST NEXT [ID=VALUE ...]
//
// is a walk that runs only under the records that have every field it reads, and once per
// label: the segments of one bus walk their bus's nets once, the other items not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cmn/addon/KyxRecords.h"
#include "gen/ParameterBlock.h"

struct KyxScriptParameter {
    int32_t id = 0;
    std::vector<uint8_t> bytes;
    // Not empty: the value is this field of the enclosing walk's record.
    std::string field;
};

struct KyxScriptStep {
    bool walk = false;
    // Only under records with its fields, once per label.
    bool once = false;
    std::string label;
    std::string function;
    std::string next;
    std::vector<KyxScriptParameter> parameters;
    std::vector<KyxScriptStep> steps;
};

// The script's steps; nothing (and the line and reason) when a line is no step, or a step is
// indented under a call.
std::optional<std::vector<KyxScriptStep>> ParseKyxScript(const std::string& text,
                                                         std::string* problem);

class KyxScriptRunner {
public:
    // The call of one function: the channel's status (-1 done) with the answer.
    using Caller =
        std::function<int64_t(const std::string& function, const ParameterBlock&, ParameterBlock*)>;
    // Records are read with the viewer's own layouts first, then the common ones.
    KyxScriptRunner(Caller caller, std::span<const KyxRecordLayout> viewerLayouts)
        : caller_(std::move(caller)), viewerLayouts_(viewerLayouts) {}

    // Runs the steps, appending what a call answers and what the walks count to the output;
    // false once a call did not go through (the run goes on).
    bool Run(const std::vector<KyxScriptStep>& steps, std::string* output);

private:
    struct Count {
        std::vector<std::string> labels;
        std::map<std::string, int64_t> records;
    };
    // The record a walk answered: the bytes and the layout of its parameter.
    struct Record {
        std::span<const uint8_t> bytes;
        const KyxRecordLayout* layout = nullptr;
    };
    void RunStep(const KyxScriptStep& step, const Record* parent, std::string* output);
    bool Arguments(const KyxScriptStep& step, const Record* parent, ParameterBlock* arguments);
    std::string Label(const std::string& label, const Record& record) const;
    const KyxRecordLayout* LayoutOf(int32_t parameterId, size_t size) const;
    void PrintCounts(const KyxScriptStep& step, std::string* output);

    Caller caller_;
    std::span<const KyxRecordLayout> viewerLayouts_;
    std::map<const KyxScriptStep*, Count> counts_;
    bool ok_ = true;
};
