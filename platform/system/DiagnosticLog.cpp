// The diagnostic log.
#include "platform/system/DiagnosticLog.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace plat {
namespace {

std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void LogLine(std::string_view text) {
    // Lines quote outside input: control bytes would reach the terminal as they are.
    std::string line(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    LogSink sink;
    {
        std::lock_guard<std::mutex> guard(SinkLock());
        sink = Sink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> guard(SinkLock());
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace plat
