// A seeded generator of interchange record trees with every record kind, for the writer's
// round trips, the fuzz seeds and the speed bench. Its texts are what a reader can give back
// (converted forms within their fields), its layers those of its own layer map.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/WrafObj4.h"

class WrafTreeGenerator {
public:
    WrafTreeGenerator(uint32_t seed, int32_t mode);

    // Eight named layers, numbered 1 to 8.
    static WrafLayerMap MakeLayerMap();
    // The kinds of top record: environment, view, aperture table, pad stack, definition,
    // symbol, picture, net graphics, attribute list, net, instance, dimension.
    static const std::vector<int32_t>& TopKinds();

    // A tree under a record of the kind, of about `records` records (at least one); the
    // kinds with lists grow to the size asked, the environment and the view stay small.
    std::unique_ptr<Wraf_Obj> Generate(int32_t keyword, int32_t records);
    // Trees of the top kinds in turn, about `records` records in all.
    std::vector<std::unique_ptr<Wraf_Obj>> GenerateMany(int32_t records);
    // Settings a text may leave behind.
    WrafReaderState RandomSettings();
    // Records made so far, children included.
    int64_t RecordsMade() const { return made_; }

private:
    int32_t Pick(int32_t low, int32_t high);
    bool Chance(int32_t percent) { return Pick(1, 100) <= percent; }
    double Real();
    WrafPoint Point();
    std::vector<WrafPoint> Points(int32_t most);
    int32_t Layer();
    // How many children a list gets: at most `most`, and no more than the budget left.
    int32_t Count(int32_t most);
    // A stored text of the conversion kind whose text form fits the limit; never empty when
    // `nonEmpty`.
    std::string Text(int32_t kind, size_t limit, bool quoted, bool nonEmpty = true);
    // A text of the characters, fitting the limit as it stands.
    std::string Plain(const char* alphabet, size_t limit);
    WrafTextSettings TextSettings();

    void Spend() {
        --budget_;
        ++made_;
    }
    template <class T>
    std::unique_ptr<T> New(int32_t keyword) {
        Spend();
        auto record = std::make_unique<T>(keyword);
        record->layer = Layer();
        return record;
    }

    std::unique_ptr<Wraf_Obj> Make(int32_t keyword);
    std::unique_ptr<Wraf_Obj> Primitive(const std::vector<int32_t>& kinds);
    void Fill(Wraf_Obj& record);
    void FillLine(std::vector<WrafPoint>& points, double& width, int32_t& style);

    std::mt19937 random_;
    int32_t mode_;
    int32_t budget_ = 0;
    int64_t made_ = 0;
};
