// The count of dialogs that had no usable headless answer.
#include "platform/framework/UnansweredDialogs.h"

#include <cstdio>

namespace plat {
namespace {

int32_t unanswered = 0;
int32_t failed = 0;

}  // namespace

void ReportUnansweredDialog(const std::string& dialog, const std::string& why) {
    std::fprintf(stderr, "%s: not carried out: %s\n", dialog.empty() ? "dialog" : dialog.c_str(),
                 why.c_str());
    ++unanswered;
}

int32_t UnansweredDialogCount() {
    return unanswered;
}

void CountFailedCommand() {
    ++failed;
}

int32_t FailedCommandCount() {
    return failed;
}

void ResetUnansweredDialogs() {
    unanswered = 0;
    failed = 0;
}

}  // namespace plat
