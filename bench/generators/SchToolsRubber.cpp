// Rubber bands while symbols move: the pins of the chosen symbols start their nets' rubber
// bands, each step moves every pin's followers, and a cancel puts the design back.
#include "bench/generators/SchToolsRubber.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchRubberMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"

namespace schbench {

namespace {

// Times how fast wires follow the pins of moving symbols and checks that the calls succeed.
// MeasureRubberBands selects symbols and, in each run, begins a rubber band for every pin on a
// net, counts the wire ends that follow, times the moves, takes a digest of the wires and cancels.
// That order matters: followers exist only between begin and cancel, so count and digest have to
// fall in between. PrintRubberBands sets the resulting cost per wire end and step against the
// goal.
constexpr double kGoalUsPerEndStep = 0.5;
constexpr int32_t kStep = 100 * 2540;

// One pin's part in a run. The clone handed to BeginRubber is owned here, so it lives until the
// pins vector goes at the end of the run, after the cancel.
struct MovingPin {
    Pin* pin;
    SchNet* net;
    std::unique_ptr<DrawObj> dragCopy;
};

std::vector<Symbol*> FirstSymbols(SchDesign& design, int32_t count) {
    std::vector<Symbol*> symbols;
    for (Layer* sheet : design.GetSheetMgr()->GetLayers()) {
        const Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* obj) {
            // The limit is tested inside the visitor, which cannot stop the walk: later objects
            // are still visited but no longer added. Which symbols come first depends on the sheet
            // order and on each tree's own order.
            if (obj->GetKind() == ObjKind::kSymbol &&
                static_cast<int32_t>(symbols.size()) < count) {
                symbols.push_back(static_cast<Symbol*>(obj));
            }
        });
    }
    return symbols;
}

void Select(const std::vector<Symbol*>& symbols, bool on) {
    for (Symbol* symbol : symbols) {
        symbol->SetSelected(on);
        // The pins carry selection flags of their own and are set along with their symbol.
        for (Pin* pin : symbol->Pins()) {
            pin->SetSelected(on);
        }
    }
}

// The nets' followers: each end that follows counts one, a whole wire two.
int64_t FollowingEnds(const std::vector<SchNet*>& nets, bench::Digest* digest) {
    int64_t ends = 0;
    for (SchNet* net : nets) {
        const SchRubberMgr* rubber = net->GetRubberMgr();
        if (rubber == nullptr) {
            continue;
        }
        for (const auto& record : rubber->Records()) {
            for (int32_t end = SchRubberMgr::kFirstEnd; end <= SchRubberMgr::kWhole; ++end) {
                // The slot in the record's array is the end kind minus one. Three wires following
                // by one end and two following whole give 3 + 4 = 7.
                for (const Wire* wire : record->wires[static_cast<size_t>(end - 1)]) {
                    ends += end == SchRubberMgr::kWhole ? 2 : 1;
                    if (digest != nullptr) {
                        digest->Add(wire->StartPoint().x);
                        digest->Add(wire->StartPoint().y);
                        digest->Add(wire->EndPoint().x);
                        digest->Add(wire->EndPoint().y);
                    }
                }
            }
        }
    }
    return ends;
}

}  // namespace

RubberFigures MeasureRubberBands(SchDesign& design, int32_t count, int32_t steps, int32_t runs) {
    RubberFigures figures;
    figures.steps = steps;
    // Starting from the largest double lets the first run's time replace it, after which the
    // fastest run is kept.
    figures.ms = std::numeric_limits<double>::max();
    const std::vector<Symbol*> symbols = FirstSymbols(design, count);
    figures.symbols = static_cast<int32_t>(symbols.size());
    Select(symbols, true);
    for (int32_t run = 0; run < runs; ++run) {
        std::vector<MovingPin> pins;
        std::vector<SchNet*> nets;
        for (Symbol* symbol : symbols) {
            for (Pin* pin : symbol->Pins()) {
                // Pins with no net, or whose net is not found, have nothing to drag and are left
                // out of the run.
                SchNet* net = pin->GetNetIndex() > 0 ? FindSchNet(pin->GetNetIndex()) : nullptr;
                if (net == nullptr) {
                    continue;
                }
                std::unique_ptr<DrawObj> copy(pin->Clone());
                copy->SetSelected(true);
                // The call stands before the && so that it still runs after an earlier failure;
                // the other way round, one failure would skip every later begin, move or cancel.
                figures.ok = net->BeginRubber(pin, copy.get()) && figures.ok;
                // Moving the unique_ptr into the vector does not move the clone itself, so the
                // pointer given to BeginRubber stays valid.
                pins.push_back({pin, net, std::move(copy)});
                nets.push_back(net);
            }
        }
        // By net index, so that the digest does not depend on where the nets lie in memory.
        std::sort(nets.begin(), nets.end(),
                  [](const SchNet* a, const SchNet* b) { return a->GetIndex() < b->GetIndex(); });
        // Several moving pins can share a net, and each one pushed it. Without this step the net's
        // wires would be counted and digested once per pin. Removal works on neighbours only,
        // hence the sort before it.
        nets.erase(std::unique(nets.begin(), nets.end()), nets.end());
        figures.wireEnds = FollowingEnds(nets, nullptr);
        const double ms = bench::CpuMillis([&] {
            for (int32_t step = 0; step < steps; ++step) {
                for (MovingPin& moving : pins) {
                    // The first offset is the same at every step, while the second is 254000 on
                    // even steps and 0 on odd ones, so successive calls differ.
                    figures.ok = moving.net->MoveRubber(moving.pin, kStep, step % 2 == 0 ? kStep : 0) &&
                                 figures.ok;
                }
            }
        });
        figures.ms = std::min(figures.ms, ms);
        bench::Digest digest;
        // The digest is taken outside the timed part and before the cancel, while the wires still
        // show the last step.
        FollowingEnds(nets, &digest);
        figures.digest = digest.Value();
        for (MovingPin& moving : pins) {
            // Every band is cancelled before the next run begins its own on the same pins.
            figures.ok = moving.net->CancelRubber(moving.pin, 0, 0) && figures.ok;
        }
    }
    Select(symbols, false);
    const double work = static_cast<double>(figures.wireEnds) * steps;
    // A time of 2 ms for 400 ends over 10 steps gives 2000 / 4000 = 0.5 us. With no following ends
    // or no steps the figure is 0 instead of a division by zero.
    figures.usPerEndStep = work > 0 ? figures.ms * 1000.0 / work : 0;
    return figures;
}

// The goal is met only strictly below the limit, so exactly 0.5 us misses it. FAILED reports a
// refused rubber-band call and is independent of the timing.
void PrintRubberBands(const char* label, const RubberFigures& f) {
    std::printf("rubber-band move of %d symbols (%s): %.2f ms for %d steps of %lld wire ends "
                "(%.3f us per wire end per step; goal under %.1f us: %s)%s, digest %016llx\n",
                f.symbols, label, f.ms, f.steps, static_cast<long long>(f.wireEnds),
                f.usPerEndStep, kGoalUsPerEndStep,
                bench::Met(f.usPerEndStep < kGoalUsPerEndStep), f.ok ? "" : " FAILED",
                static_cast<unsigned long long>(f.digest));
}

}  // namespace schbench
