// The counts of dialogs that had no usable headless answer and of failed results.
#include "platform/framework/UnansweredDialogs.h"

#include "platform/framework/FailedResults.h"

#include <cstdio>

namespace plat {
namespace {

int32_t unanswered = 0;
int32_t failedResults = 0;

}  // namespace

void ReportUnansweredDialog(const std::string& dialog, const std::string& why) {
    std::fprintf(stderr, "%s: not carried out: %s\n", dialog.empty() ? "dialog" : dialog.c_str(),
                 why.c_str());
    ++unanswered;
}

int32_t UnansweredDialogCount() {
    return unanswered;
}

void ResetUnansweredDialogs() {
    unanswered = 0;
}

void CountFailedResult() {
    ++failedResults;
}

int32_t FailedResultCount() {
    return failedResults;
}

void ResetFailedResults() {
    failedResults = 0;
}

}  // namespace plat
