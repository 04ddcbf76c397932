// The verdict of a bench with goals: each goal is judged where its figure is printed, with
// "met" or "MISSED" beside it, and the bench exits with 1 when any was missed, so that a script
// running it learns what a reader of its lines would.
#pragma once

#include <cstdio>

namespace bench {

class Verdict {
public:
    // Judges one goal; the word to print beside its figure.
    const char* Goal(bool met) {
        missed_ = missed_ || !met;
        return met ? "met" : "MISSED";
    }
    bool Missed() const { return missed_; }
    // The last line of the bench and its exit status.
    int Finish() const {
        std::printf("verdict: %s\n", missed_ ? "goals MISSED" : "every goal met");
        return missed_ ? 1 : 0;
    }

private:
    bool missed_ = false;
};

}  // namespace bench
