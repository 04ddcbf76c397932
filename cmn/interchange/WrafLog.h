// The messages of an import's log: texts made from resource formats, written one a line and
// counted, odd ids as errors and even ids as warnings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "cmn/files/ReportWriter.h"

class PagedReportWriter;

// The format of the resource string (at most formatSize - 1 characters) filled with the
// arguments and cut to `limit` characters; none (an internal failure) without the format or
// when it refuses the arguments.
std::optional<std::string> WrafMessageText(uint32_t id, size_t formatSize, size_t limit,
                                           std::initializer_list<ReportArg> args);
// Writes the text and a line end, reporting a failed write; counts the message.
void WrafWriteMessage(PagedReportWriter& log, uint32_t id, const std::string& text,
                      int32_t& errorCount, int32_t& warningCount);
