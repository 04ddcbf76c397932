// The processor time this thread has used, for tests that tell linear from quadratic work:
// unlike the wall clock it does not grow when other tests load the machine.
#pragma once

#include <time.h>

namespace test {

class CpuTimer {
public:
    CpuTimer() : start_(Now()) {}
    double Seconds() const { return Now() - start_; }

private:
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double start_;
};

}  // namespace test
