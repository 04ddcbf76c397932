// A writer of the interchange text for any tree of interchange records, and the reading of
// such a text as a sequence of top records, for tests, fuzz seeds and benches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/interchange/WrafObj4.h"

class FileTok;
class WrafLayerMap;

class WrafWriter {
public:
    // Layers are named from the map (a layer it lacks is written as a name it lacks, which a
    // reader takes as layer 0); without a map no layer is written. The mode decides how pins
    // and pin types are written, as it decides how a reader takes them.
    WrafWriter(const WrafLayerMap* layers, int32_t mode);

    // Writes the record: the opener, its keyword, its fields and children, its closer, with
    // option records where the current settings must change. A field that the text gives only
    // through the settings (layers, line and text settings), and one that a reader works out
    // (a pin's place, a flag of equal numbers), is set in the record to what a reader of the
    // text will find where the text leaves no room for the record's own value.
    void Write(Wraf_Obj& record);
    // An option record for every setting that differs from a fresh reader's.
    void WriteSettings(const WrafReaderState& settings);

    const std::string& Text() const { return out_; }
    std::string TakeText() { return std::move(out_); }
    // What a reader has at this point of the text.
    const WrafReaderState& State() const { return state_; }

    // The text form of a stored text of the conversion kind, as a word or in quotes: what
    // reads back, converted, as the stored text. Every text the writer writes takes this form.
    static std::string TextForm(const std::string& stored, int32_t kind, bool quoted);

private:
    void Keyword(int32_t id);
    void Open(int32_t id);
    void Close();
    void Token(const std::string& token);
    void Real(double value);
    void Int(int32_t value);
    void Point(const WrafPoint& point);
    void Points(const std::vector<WrafPoint>& points);
    void Word(const std::string& text, int32_t kind);
    void Quoted(const std::string& text, int32_t kind);

    void Option(int32_t id, const std::string& value);
    void SetLayer(int32_t layer);
    void SetLine(double width, int32_t style);
    void SetText(const WrafTextSettings& settings);
    void SetReal(double WrafReaderState::*value, int32_t id, double wanted);

    // Before a record's closer: the settings the record takes, where options may stand.
    void TakeLayer(Wraf_Obj& record);
    void TakeLine(double& width, int32_t& style);
    void TakeText(WrafTextSettings& settings);

    void WriteChild(Wraf_Obj* child);
    template <class T>
    void WriteChildren(std::vector<WrafChild<T>>& children) {
        for (WrafChild<T>& child : children) {
            WriteChild(child.get());
        }
    }
    void WriteFields(Wraf_Obj& record);

    const WrafLayerMap* layers_;
    int32_t mode_;
    WrafReaderState state_;
    // Whether an option may stand at the current place of the text.
    bool optionsHere_ = true;
    int32_t parent_ = 0;
    std::vector<std::string> keywordTexts_;
    std::string out_;
    size_t lineStart_ = 0;
};

// Reads top records (opener, keyword, body) and the option records between them up to the
// end of the text; false at the first that does not read, with the records before it kept.
bool ReadWrafRecords(FileTok& tok, std::vector<std::unique_ptr<Wraf_Obj>>& records);
// The same over a text, through a memory stream.
bool ReadWrafText(const std::string& text, std::vector<std::unique_ptr<Wraf_Obj>>& records);
