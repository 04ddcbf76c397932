// GenPoly::Offset: the outline grown or shrunk with rounded corners, and the removal of the
// loops the raw offset forms.
#define ZASSERT_SOURCE "gen/GenPoly"
#include "gen/Assert.h"
#include "gen/GenPoly.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "gen/GenPolyDetail.h"
#include "gen/GeometricUtils.h"
#include "gen/PolyOffset.h"

using genpoly::Box;
using genpoly::EdgeBoxTree;

namespace {

int64_t Mod(int64_t i, int64_t n) {
    return (i % n + n) % n;
}

// The pen: 16 points on a circle of radius r.
std::array<AppPoint, 16> MakePen(double r) {
    std::array<AppPoint, 16> pen;
    for (int i = 0; i < 16; ++i) {
        const double t = i * std::numbers::pi / 8.0;
        pen[static_cast<size_t>(i)] =
            AppPoint(RoundToCoord(r * std::cos(t)), RoundToCoord(r * std::sin(t)));
    }
    return pen;
}

void AppendUnlessLast(std::vector<AppPoint>& out, const AppPoint& p) {
    if (out.empty() || out.back() != p) {
        out.push_back(p);
    }
}

// The raw offset outline: every edge moved to its right by r (truncated), a pen arc around
// each vertex where the moved edges open a gap, or the mitre point where the two moved edges
// meet when the turn is within the mitre limit.
std::vector<AppPoint> RawOutline(const std::vector<AppPoint>& m, double r,
                                 const std::array<AppPoint, 16>& pen, int32_t maxMitreTurn) {
    std::vector<AppPoint> out;
    const size_t n = m.size();
    out.reserve(n * 4);
    bool previousMitred = false;
    AppPoint lastMitre;
    for (size_t x = 0; x < n; ++x) {
        const AppPoint& h = m[x];
        const AppPoint& g = m[(x + 1) % n];
        const AppPoint& f = m[(x + 2) % n];
        const int32_t am = AngleTenths(h, g);
        const int32_t an = AngleTenths(g, f);
        int32_t turn = ((an - am + 5400) % 3600 + 3600) % 3600;
        if (turn == 0) {
            turn = 3600;  // a reversal counts as a full left turn
        }
        const double t = am * std::numbers::pi / 1800.0;
        const int64_t ex = TruncToCoord(r * std::sin(t));
        const int64_t ey = TruncToCoord(-r * std::cos(t));
        const AppPoint first = genpoly::AddSat(h, ex, ey);
        if (x == 0) {
            out.push_back(first);
        } else if (!previousMitred) {
            AppendUnlessLast(out, first);
        }
        previousMitred = false;
        if (turn > 1800 && turn <= maxMitreTurn) {
            // The moved edge runs on by e until it meets the next moved edge.
            const double dx = static_cast<double>(g.x) - h.x;
            const double dy = static_cast<double>(g.y) - h.y;
            const double length = std::hypot(dx, dy);
            const double e =
                r / std::tan(std::numbers::pi - (turn / 2) * std::numbers::pi / 1800.0);
            const double ux = length > 0.0 ? dx / length : 0.0;
            const double uy = length > 0.0 ? dy / length : 0.0;
            lastMitre = genpoly::AddSat(g, ex + TruncToCoord(ux * e), ey + TruncToCoord(uy * e));
            AppendUnlessLast(out, lastMitre);
            previousMitred = true;
            continue;
        }
        AppendUnlessLast(out, genpoly::AddSat(g, ex, ey));
        if (turn > 1800) {
            double s = am / 225.0 - 4.0;
            if (s < 0) {
                s += 16.0;
            }
            const double e = s + (turn - 1800) / 225.0;
            const int64_t j0 = static_cast<int64_t>(std::trunc(s));
            const int64_t j1 = static_cast<int64_t>(std::ceil(e));
            ZASSERT(e >= s);
            ZASSERT(j1 - j0 <= 16);
            for (int64_t j = j0; j <= j1; ++j) {
                if (j < s || j > e) {
                    continue;
                }
                const AppPoint& q = pen[static_cast<size_t>(Mod(j, 16))];
                AppendUnlessLast(out, genpoly::AddSat(g, q.x, q.y));
            }
        }
    }
    // The corner at vertex 0 comes last: its mitre point stands for the first moved point.
    if (previousMitred && !out.empty()) {
        out.front() = lastMitre;
    }
    return out;
}

// Codes of the shrink pre-pass: how segment k meets segment k + 2; -1 when undecidable.
bool PrePassCodes(const std::vector<AppPoint>& v, std::vector<int32_t>& codes) {
    const int64_t d = static_cast<int64_t>(v.size());
    codes.assign(static_cast<size_t>(d), 0);
    auto at = [&v, d](int64_t i) { return v[static_cast<size_t>(Mod(i, d))]; };
    for (int64_t k = 0; k < d; ++k) {
        const AppPoint a0 = at(k);
        const AppPoint a1 = at(k + 1);
        const AppPoint b0 = at(k + 2);
        const AppPoint b1 = at(k + 3);
        if (ClassifySegments(a0, a1, b0, b1) == 0) {
            continue;
        }
        AppPoint point;
        const int32_t code =
            ClassifyCrossing(a0, a1, b0, b1, at(k - 1), at(k + 2), at(k + 1), at(k + 4), point);
        if (code == -1) {
            return false;
        }
        codes[static_cast<size_t>(k)] = code;
    }
    return true;
}

// The 66, 12, 66 pattern marks two small loops in a row: vertex i moves to where its edge
// meets edge i + 1 and the three vertices after it go, matching the three codes that go.
// Answers the position of the last fix, -1 when none was made.
int64_t FixDoubleLoops(std::vector<AppPoint>& v, std::vector<int32_t>& codes,
                       genpoly::LineCutFn cut) {
    std::vector<AppPoint> outV;
    std::vector<int32_t> outC;
    outV.reserve(v.size());
    outC.reserve(codes.size());
    size_t next = 0;  // first element of v and codes not yet moved to the output
    auto moveOne = [&]() {
        outV.push_back(v[next]);
        outC.push_back(codes[next]);
        ++next;
    };
    auto total = [&]() { return static_cast<int64_t>(outV.size() + (v.size() - next)); };
    auto vAt = [&](int64_t i) {
        return i < static_cast<int64_t>(outV.size())
                   ? outV[static_cast<size_t>(i)]
                   : v[next + static_cast<size_t>(i) - outV.size()];
    };
    auto cAt = [&](int64_t i) {
        return i < static_cast<int64_t>(outC.size())
                   ? outC[static_cast<size_t>(i)]
                   : codes[next + static_cast<size_t>(i) - outC.size()];
    };
    int64_t fixed = -1;
    for (int64_t i = 1; i + 2 < total(); ++i) {
        while (static_cast<int64_t>(outV.size()) <= i) {
            moveOne();
        }
        if (cAt(i - 1) == 66 && cAt(i) == 12 && cAt(i + 1) == 66) {
            AppPoint q;
            cut(vAt(i - 1), vAt(i), vAt(i + 1), vAt(i + 2), q);
            outV[static_cast<size_t>(i)] = q;
            outC[static_cast<size_t>(i)] = 0;
            next = std::min(v.size(), next + 3);
            fixed = i;
        }
    }
    while (next < v.size()) {
        moveOne();
    }
    v.swap(outV);
    codes.swap(outC);
    return fixed;
}

// The ring as a settled prefix (positions 0 .. i + 1 while the cutting scan stands at i) and
// the untouched rest of the input: every cut removes a run just after i, so positions from
// i + 2 on are always a suffix of the input, whose edges a fixed box tree indexes.
class CutRing {
public:
    explicit CutRing(std::vector<AppPoint> input)
        : w_(std::move(input)),
          tree_(w_.size() >= 2 ? static_cast<int64_t>(w_.size()) - 1 : 0, [this](int64_t e) {
              return Box::Of(w_[static_cast<size_t>(e)], w_[static_cast<size_t>(e + 1)]);
          }) {
        const size_t take = std::min<size_t>(2, w_.size());
        pre_.reserve(w_.size() + 1);
        pre_.assign(w_.begin(), w_.begin() + static_cast<std::ptrdiff_t>(take));
        k_ = static_cast<int64_t>(take);
    }

    int64_t Count() const {
        return static_cast<int64_t>(pre_.size()) + (static_cast<int64_t>(w_.size()) - k_);
    }
    AppPoint At(int64_t pos) const {
        const int64_t l = static_cast<int64_t>(pre_.size());
        return pos < l ? pre_[static_cast<size_t>(pos)] : w_[static_cast<size_t>(k_ + pos - l)];
    }
    bool EdgesCross(int64_t a, int64_t b) const {
        return genpoly::RingEdgesCross(
            Count(), [this](int64_t i) { return At(i); }, a, b);
    }
    // The settled prefix covers positions 0 .. i + 1.
    void Settle(int64_t i) {
        while (static_cast<int64_t>(pre_.size()) < i + 2 && k_ < static_cast<int64_t>(w_.size())) {
            pre_.push_back(w_[static_cast<size_t>(k_++)]);
        }
    }

    // The first j >= i + 2 whose edge crosses edge i, -1 when none.
    int64_t FirstCrossing(int64_t i) const {
        const int64_t n = Count();
        const int64_t l = static_cast<int64_t>(pre_.size());
        const Box q = Box::Of(At(i), At(Mod(i + 1, n)));
        int64_t found = -1;
        // Positions l .. n - 3 are input edges e = k + (j - l) whose ends both lie in the
        // suffix; the last two edges wrap (or meet a repeated closing vertex) and are tried
        // directly.
        for (int64_t j = i + 2; j < std::min(l, n); ++j) {
            if (EdgesCross(i, j)) {
                return j;
            }
        }
        const int64_t jLo = std::max(i + 2, l);
        const int64_t jHi = n - 3;
        if (jLo <= jHi) {
            tree_.Visit(k_ + jLo - l, k_ + jHi - l, q, [&](int64_t e) {
                const int64_t j = e - k_ + l;
                if (EdgeMeets(e, q) && EdgesCross(i, j)) {
                    found = j;
                    return true;
                }
                return false;
            });
            if (found >= 0) {
                return found;
            }
        }
        for (int64_t j = std::max({i + 2, n - 2, jHi + 1}); j < n; ++j) {
            if (EdgesCross(i, j)) {
                return j;
            }
        }
        return -1;
    }

    // Whether two edges k, m with i <= k < j - 1 and k + 2 <= m < j - 1 cross (the loop about
    // to be cut holds a further crossing).
    bool LoopHoldsCrossing(int64_t i, int64_t j) const {
        const int64_t l = static_cast<int64_t>(pre_.size());
        for (int64_t k = i; k < j - 1; ++k) {
            const Box q = Box::Of(At(k), At(k + 1));
            for (int64_t m = k + 2; m < std::min(j - 1, l); ++m) {
                if (EdgesCross(k, m)) {
                    return true;
                }
            }
            const int64_t mLo = std::max(k + 2, l);
            const int64_t mHi = j - 2;
            if (mLo <= mHi && tree_.Visit(k_ + mLo - l, k_ + mHi - l, q, [&](int64_t e) {
                    return EdgeMeets(e, q) && EdgesCross(k, e - k_ + l);
                })) {
                return true;
            }
        }
        return false;
    }

    // Removes positions i + 1 .. j and puts p after vertex i (in front when i became last).
    void Cut(int64_t i, int64_t j, const AppPoint& p) {
        const int64_t n = Count();
        const int64_t l = static_cast<int64_t>(pre_.size());
        if (j + 1 < l) {
            // Not reached while the prefix ends at i + 1; kept general all the same.
            std::vector<AppPoint> ring = Take();
            ring.erase(ring.begin() + (i + 1), ring.begin() + (j + 1));
            ring.insert(ring.begin() + (i + 1), p);
            pre_.swap(ring);
            k_ = static_cast<int64_t>(w_.size());
            return;
        }
        if (j >= n - 1) {
            std::vector<AppPoint> ring;
            ring.reserve(static_cast<size_t>(i + 2));
            ring.push_back(p);
            for (int64_t q = 0; q <= i; ++q) {
                ring.push_back(At(q));
            }
            pre_.swap(ring);
            k_ = static_cast<int64_t>(w_.size());
            return;
        }
        const int64_t nextK = k_ + (j + 1 - l);
        pre_.resize(static_cast<size_t>(i + 1));
        pre_.push_back(p);
        k_ = nextK;
    }

    std::vector<AppPoint> Take() const {
        std::vector<AppPoint> out(pre_);
        out.insert(out.end(), w_.begin() + k_, w_.end());
        return out;
    }
    // The ring, leaving this one empty.
    std::vector<AppPoint> Release() {
        std::vector<AppPoint> out;
        out.swap(pre_);
        out.insert(out.end(), w_.begin() + k_, w_.end());
        k_ = static_cast<int64_t>(w_.size());
        return out;
    }

private:
    // Whether input edge e's box meets the query (edges apart in their boxes never meet).
    bool EdgeMeets(int64_t e, const Box& q) const {
        return Box::Of(w_[static_cast<size_t>(e)], w_[static_cast<size_t>(e + 1)]).Meets(q);
    }

    std::vector<AppPoint> w_;
    std::vector<AppPoint> pre_;
    int64_t k_ = 0;
    EdgeBoxTree tree_;
};

}  // namespace

bool GenPoly::EdgesCross(int32_t a, int32_t b) const {
    return genpoly::RingEdgesCross(
        Count(), [this](int64_t i) { return vertices_[static_cast<size_t>(i)]; }, a, b);
}

namespace genpoly {

OffsetEnd OffsetRing(const std::vector<AppPoint>& ring, int32_t distance,
                     const OffsetMethod& method, std::vector<AppPoint>& out) {
    const LineCutFn cut = method.cut != nullptr ? method.cut : &LineIntersectionPoint;
    const bool shrink = distance < 0;
    // 1.025 times the distance, formed so that 100 gives exactly 102.5 (pen point 103).
    const double r = shrink ? std::fabs(static_cast<double>(distance)) : distance * 1025.0 / 1000.0;
    const std::array<AppPoint, 16> pen = MakePen(r);

    GenPoly result;
    for (const AppPoint& p : RawOutline(ring, r, pen, method.maxMitreTurn)) {
        result.Append(p);
    }
    if (result.Count() > 1 && result.At(0) == result.At(result.Count() - 1)) {
        result.RemoveLast();
    }
    result.RotateStart(-1);
    std::vector<AppPoint> v = result.Points();

    if (shrink) {
        std::vector<int32_t> codes;
        if (!PrePassCodes(v, codes)) {
            out = std::move(v);
            return OffsetEnd::kUndecided;
        }
        const int64_t fixedAt = FixDoubleLoops(v, codes, cut);
        const int32_t d = static_cast<int32_t>(v.size());
        if (d <= 2) {
            out = std::move(v);
            return OffsetEnd::kShortAfterFix;
        }
        GenPoly fixedRing;
        for (const AppPoint& p : v) {
            fixedRing.Append(p);
        }
        if (fixedAt >= 0) {
            fixedRing.RotateStart(static_cast<int32_t>(fixedAt));
            v = fixedRing.Points();
        } else {
            if (fixedRing.EdgesCross(0, d - 2)) {
                fixedRing.RotateStart(d - 1);
            } else if (!fixedRing.EdgesCross(d - 1, 1)) {
                out = fixedRing.Points();
                return OffsetEnd::kUndecided;
            }
            v = fixedRing.Points();
            AppPoint p;
            cut(v[1], v[2], v[static_cast<size_t>(d - 1)], v[0], p);
            v.erase(v.begin(), v.begin() + 2);
            v.insert(v.begin(), p);
        }
    }

    bool lost = false;
    CutRing cutRing(std::move(v));
    for (int64_t i = 0; i < cutRing.Count() - 2;) {
        cutRing.Settle(i);
        const int64_t j = cutRing.FirstCrossing(i);
        if (j < 0) {
            ++i;
            continue;
        }
        if (shrink && !lost && cutRing.LoopHoldsCrossing(i, j)) {
            lost = true;
        }
        const int64_t n = cutRing.Count();
        AppPoint p;
        cut(cutRing.At(i), cutRing.At(i + 1), cutRing.At(j), cutRing.At(Mod(j + 1, n)), p);
        cutRing.Cut(i, j, p);
    }
    out = cutRing.Release();
    return lost ? OffsetEnd::kLost : OffsetEnd::kBuilt;
}

}  // namespace genpoly

bool GenPoly::Offset(GenPoly& result, int32_t distance, int32_t cornerType) const {
    if (cornerType == 4 || cornerType == 5) {
        result.vertices_ = vertices_;
        return true;
    }
    if (cornerType < 0 || cornerType > 5) {
        ZASSERT_FAILED();
        return true;
    }

    GenPoly m(*this);
    result.Clear();
    if (distance == 0) {
        result = m;
        result.MakeCounterClockwise();
        return true;
    }
    if (distance < 0) {
        m.MakeClockwise();
    } else {
        m.MakeCounterClockwise();
    }
    const genpoly::OffsetEnd end =
        genpoly::OffsetRing(m.vertices_, distance, genpoly::OffsetMethod{}, result.vertices_);
    switch (end) {
        case genpoly::OffsetEnd::kShortAfterFix:
            return true;
        case genpoly::OffsetEnd::kUndecided:
            return false;
        case genpoly::OffsetEnd::kBuilt:
        case genpoly::OffsetEnd::kLost:
            break;
    }
    result.MakeCounterClockwise();
    return end == genpoly::OffsetEnd::kBuilt;
}
