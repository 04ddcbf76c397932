// kyxcall's scripts: parsed into steps, walks run with their nested steps per record.
#include "programs/addon/KyxScript.h"

#include <memory>
#include <sstream>

#include "platform/ipc/LittleEndian.h"
#include "platform/system/Process.h"
#include "programs/addon/KyxCallText.h"

namespace {

// Turns a script's text into a tree of steps and runs that tree through a caller function.
// ParseKyxScript makes one step per line with its indentation, and Nest then moves the deeper
// lines under their walks. RunStep makes the calls and calls itself for the steps under a walk,
// handing down the current record that Arguments and Label read fields from. Counts are kept per
// step address until PrintCounts, so the steps must stay in place during a run.
struct Line {
    size_t indent;
    int number;
    KyxScriptStep step;
};

bool ParseParameter(const std::string& text, KyxScriptParameter* parameter,
                    std::string* problem) {
    const size_t equals = text.find('=');
    // Only an @ directly after the = names a field; 31=s:@x is still text. An = at the very end is
    // fine, as compare accepts a position equal to the length.
    if (equals != std::string::npos && text.compare(equals + 1, 1, "@") == 0) {
        // The id goes through the normal parser with a dummy value: 31=@Name is checked as 31=0,
        // giving id 31 and field Name. The bytes stay empty until Arguments fills them from a
        // record.
        std::optional<KyxCallParameter> id = ParseKyxParameter(text.substr(0, equals) + "=0", problem);
        if (!id) {
            return false;
        }
        parameter->id = id->id;
        parameter->field = text.substr(equals + 2);
        return !parameter->field.empty() || (*problem = "\"" + text + "\" names no field", false);
    }
    std::optional<KyxCallParameter> value = ParseKyxParameter(text, problem);
    if (!value) {
        return false;
    }
    parameter->id = value->id;
    parameter->bytes = std::move(value->bytes);
    return true;
}

bool ParseStep(const std::vector<std::string>& words, KyxScriptStep* step, std::string* problem) {
    size_t first = 1;
    if (words.front() == "walk") {
        if (words.size() < 4) {
            *problem = "a walk needs LABEL FIRST NEXT";
            return false;
        }
        // "walk once LABEL FIRST NEXT", told from a walk labelled "once" by its two functions.
        const auto isFunction = [](const std::string& word) { return word.rfind("KYX_T", 0) == 0; };
        // With "walk once KYX_TF KYX_TN 31=1" the fifth word is no function, so "once" is the
        // label and the parameters start at word index 4. With "walk once L KYX_TF KYX_TN" both
        // tests hold, the label is L and the parameters start at index 5.
        const size_t at = words[1] == "once" && words.size() >= 5 && isFunction(words[3]) &&
                                  isFunction(words[4])
                              ? 2
                              : 1;
        step->walk = true;
        step->once = at == 2;
        step->label = words[at];
        step->function = words[at + 1];
        step->next = words[at + 2];
        first = at + 3;
    } else {
        step->function = words.front();
    }
    for (const std::string& name : {step->function, step->next}) {
        // next is empty for a plain call, so only a walk has it checked.
        if (!name.empty() && name.rfind("KYX_T", 0) != 0) {
            *problem = "\"" + name + "\" is no KYX_T function";
            return false;
        }
    }
    for (size_t i = first; i < words.size(); ++i) {
        KyxScriptParameter parameter;
        if (!ParseParameter(words[i], &parameter, problem)) {
            return false;
        }
        step->parameters.push_back(std::move(parameter));
    }
    return true;
}

// The lines from `at` on that stand further in than the parent's.
bool Nest(std::vector<Line>& lines, size_t& at, std::optional<size_t> parentIndent,
          std::vector<KyxScriptStep>& into, std::string* problem) {
    // The position is shared with the nested calls, each of which stops at the first line not
    // further in than its parent. With indents 0, 4, 2, 0 the first step gets both the 4 and the 2
    // as its children, and the last line is a step of the top level. Without a parent indent every
    // line is taken, so the first line may itself be indented.
    while (at < lines.size() && (!parentIndent || lines[at].indent > *parentIndent)) {
        const size_t indent = lines[at].indent;
        const int number = lines[at].number;
        KyxScriptStep step = std::move(lines[at].step);
        ++at;
        if (at < lines.size() && lines[at].indent > indent) {
            if (!step.walk) {
                *problem = "line " + std::to_string(number + 1) +
                           ": only a walk has steps under it, not " + step.function;
                return false;
            }
            if (!Nest(lines, at, indent, step.steps, problem)) {
                return false;
            }
        }
        into.push_back(std::move(step));
    }
    return true;
}

}  // namespace

std::optional<std::vector<KyxScriptStep>> ParseKyxScript(const std::string& text,
                                                         std::string* problem) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cut before the words are split, so a # ends the line even inside a value.
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.resize(hash);
        }
        const std::vector<std::string> words = plat::SplitCommandLine(line);
        if (words.empty()) {
            continue;
        }
        // The indent counts characters, a tab as one like a space, so mixing them changes the
        // nesting.
        Line parsed{line.find_first_not_of(" \t"), number, {}};
        if (!ParseStep(words, &parsed.step, problem)) {
            *problem = "line " + std::to_string(number) + ": " + *problem;
            return std::nullopt;
        }
        lines.push_back(std::move(parsed));
    }
    std::vector<KyxScriptStep> steps;
    size_t at = 0;
    if (!Nest(lines, at, std::nullopt, steps, problem)) {
        return std::nullopt;
    }
    return steps;
}

bool KyxScriptRunner::Run(const std::vector<KyxScriptStep>& steps, std::string* output) {
    for (const KyxScriptStep& step : steps) {
        RunStep(step, nullptr, output);
        // Counts are printed only after the whole outer walk, because its inner walks add to
        // theirs with every record.
        if (step.walk) {
            PrintCounts(step, output);
        }
    }
    return ok_;
}

// A layout is used only if its size equals the record's exactly. Otherwise the record has none:
// its bytes are still counted, but field lookups on it fail.
const KyxRecordLayout* KyxScriptRunner::LayoutOf(int32_t parameterId, size_t size) const {
    // A parameter of records of several sizes (the items) may have a layout for one of them.
    for (const KyxRecordLayout& layout : viewerLayouts_) {
        if (layout.parameterId == parameterId && static_cast<size_t>(layout.size) == size) {
            return &layout;
        }
    }
    const KyxRecordLayout* layout = KyxLayoutOfParameter(parameterId);
    return layout != nullptr && static_cast<size_t>(layout->size) == size ? layout : nullptr;
}

// Builds the call's parameters, false when a field cannot be had: at the top level, in a record
// without a layout, or under an unknown name. Integers become 4 little-endian bytes, texts their
// characters and a closing zero.
bool KyxScriptRunner::Arguments(const KyxScriptStep& step, const Record* parent,
                                ParameterBlock* arguments) {
    for (const KyxScriptParameter& parameter : step.parameters) {
        std::vector<uint8_t> bytes = parameter.bytes;
        if (!parameter.field.empty()) {
            const KyxField* field =
                parent != nullptr && parent->layout != nullptr
                    ? KyxFindField(*parent->layout, parameter.field)
                    : nullptr;
            if (field == nullptr) {
                return false;
            }
            if (field->type == KyxFieldType::Int32) {
                bytes.resize(4);
                plat::PutLittle(bytes.data(), KyxGetInt(parent->bytes, *parent->layout, field->name));
            } else {
                const std::string_view text = KyxGetText(parent->bytes, *parent->layout, field->name);
                bytes.assign(text.begin(), text.end());
                bytes.push_back(0);
            }
        }
        arguments->Add(parameter.id, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    return true;
}

// Replaces each {FIELD} by the record's value and copies the rest. An unknown field stays as
// written, braces included, and a { without a } ends the search, the remainder being copied
// unchanged.
std::string KyxScriptRunner::Label(const std::string& label, const Record& record) const {
    std::string out;
    for (size_t at = 0; at < label.size();) {
        const size_t open = label.find('{', at);
        const size_t close = open != std::string::npos ? label.find('}', open) : std::string::npos;
        if (close == std::string::npos) {
            out += label.substr(at);
            break;
        }
        out += label.substr(at, open - at);
        const std::string name = label.substr(open + 1, close - open - 1);
        const KyxField* field =
            record.layout != nullptr ? KyxFindField(*record.layout, name) : nullptr;
        if (field == nullptr) {
            out += "{" + name + "}";
        } else if (field->type == KyxFieldType::Int32) {
            out += std::to_string(KyxGetInt(record.bytes, *record.layout, field->name));
        } else {
            out += KyxGetText(record.bytes, *record.layout, field->name);
        }
        at = close + 1;
    }
    return out;
}

void KyxScriptRunner::RunStep(const KyxScriptStep& step, const Record* parent,
                              std::string* output) {
    ParameterBlock arguments;
    if (!Arguments(step, parent, &arguments)) {
        // For a once walk a missing field is the normal way to skip a record, so it is silent and
        // leaves ok_ alone. As this comes before the label is entered, no count line appears for
        // it.
        if (!step.once) {
            *output += step.function + ": the enclosing walk's record has no such field\n";
            ok_ = false;
        }
        return;
    }
    const std::string label = parent != nullptr ? Label(step.label, *parent) : step.label;
    if (step.walk) {
        Count& count = counts_[&step];
        // Entering the label with 0 makes a walk without records print "LABEL: 0". It also marks
        // the label as walked before the call, so a once walk is not tried again for it even if
        // the call fails. Other walks run again and add to the same count.
        const bool walked = !count.records.emplace(label, 0).second;
        if (walked && step.once) {
            return;
        }
        if (!walked) {
            count.labels.push_back(label);
        }
    }
    auto answer = std::make_unique<ParameterBlock>();
    int64_t status = caller_(step.function, arguments, answer.get());
    if (!step.walk) {
        *output += step.function + ": status " + std::to_string(status) + "\n" +
                   FormatKyxAnswer(*answer, viewerLayouts_);
        ok_ = ok_ && status == -1;
        return;
    }
    // The reference stays good while nested walks add their own entries, since a std::map does not
    // move its elements.
    Count& count = counts_[&step];
    for (;;) {
        int32_t result = -1;
        if (status != -1) {
            *output += step.function + ": status " + std::to_string(status) + "\n";
            ok_ = false;
            return;
        }
        // A result other than 0 is the normal end of a walk and does not touch ok_; only a status
        // other than -1 does.
        if (answer->GetById(53, &result, 4) != 0 || result != 0) {
            return;
        }
        ++count.records[label];
        // The walk's record: the answer's first parameter.
        const std::span<const uint8_t> bytes = answer->DataAt(0);
        // The record points into answer without copying, so that block must live until the nested
        // steps are done. They use blocks of their own, and answer is replaced only after NEXT has
        // been called.
        const Record record{bytes, LayoutOf(answer->IdAt(0), bytes.size())};
        for (const KyxScriptStep& inner : step.steps) {
            RunStep(inner, &record, output);
        }
        auto next = std::make_unique<ParameterBlock>();
        status = caller_(step.next, ParameterBlock(), next.get());
        answer = std::move(next);
    }
}

void KyxScriptRunner::PrintCounts(const KyxScriptStep& step, std::string* output) {
    if (step.walk) {
        const Count& count = counts_[&step];
        // Labels are printed in the order they were first met, not in the map's sorted order.
        for (const std::string& label : count.labels) {
            *output += label + ": " + std::to_string(count.records.at(label)) + "\n";
        }
        // Dropping the entry lets a later run of the same steps count from 0 and walk its once
        // labels again.
        counts_.erase(&step);
    }
    for (const KyxScriptStep& inner : step.steps) {
        PrintCounts(inner, output);
    }
}
