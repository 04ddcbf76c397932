// A scene for reading interchange text: the board viewer's built resource module (which holds
// the keywords), a fresh reader state with the generator's layer map installed, and reads of
// one record's body or of whole texts from memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/generators/WrafGenerator.h"
#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/WrafObj4.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace test {

template <class T>
struct WrafReadback {
    bool ok = false;
    std::unique_ptr<T> record;
    T* operator->() const { return record.get(); }
};

class WrafTextTest : public testing::Test {
protected:
    WrafTextTest() {
        ResetWrafState();
        WrafState().layerMap = &layers;
    }
    ~WrafTextTest() override {
        Close();
        ResetWrafState();
    }

    // The tokenizer over the text, as interchange text is read.
    FileTok& Open(const std::string& text) {
        Close();
        text_ = text;
        file_ = ::fmemopen(text_.data(), text_.size(), "r");
        EXPECT_NE(file_, nullptr);
        EXPECT_TRUE(WrafOpenText(tok, file_));
        return tok;
    }
    void Close() {
        tok.Close();
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
    }

    // A record of the type reads the body (what follows its keyword, its closer included).
    template <class T>
    WrafReadback<T> Read(const std::string& body) {
        WrafReadback<T> result;
        result.record = std::make_unique<T>();
        result.ok = result.record->Read(Open(body));
        return result;
    }
    // An option record, written with its opener.
    bool Option(const std::string& text) {
        int32_t id = 0;
        FileTok& t = Open(text);
        return t.ReadKeyword(id) && id == WrafKeyword::OptionOpener && WrafReadOption(t);
    }

    ScopedBuiltResourceModule resources{"Brasca"};
    WrafLayerMap layers = WrafTreeGenerator::MakeLayerMap();
    FileTok tok;

private:
    std::string text_;
    std::FILE* file_ = nullptr;
};

}  // namespace test
