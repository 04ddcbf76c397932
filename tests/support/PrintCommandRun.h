// A viewer's print command run headless on a copy of a design: the print output dialog takes its
// Print button and the PDF beside the design is written, the run ending with 0; where the PDF
// cannot be written the run says so and ends with 1.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ChildProgram.h"
#include "tests/support/PdfPages.h"
#include "tests/support/ScopedTempConfig.h"

namespace test {

inline void ExpectHeadlessPrintCommand(const std::string& program, const ScopedTempConfig& folders,
                                       const std::filesystem::path& design, uint32_t command,
                                       int pages) {
    const std::filesystem::path copy = folders.Root() / design.filename();
    std::filesystem::copy_file(design, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::path pdf = copy;
    pdf.replace_extension(".pdf");
    const std::string script = std::to_string(command) + "\n";

    const ChildRun printed = RunChildProgram(program, folders, {"--headless", copy.string()}, script);
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(printed.err.find("not carried out"), std::string::npos) << printed.err;
    EXPECT_EQ(CountPdfFilePages(pdf), pages);

    // A folder where the PDF would go.
    std::filesystem::remove(pdf);
    std::filesystem::create_directory(pdf);
    const ChildRun blocked = RunChildProgram(program, folders, {"--headless", copy.string()}, script);
    EXPECT_EQ(blocked.exitCode, 1) << blocked.err;
    EXPECT_NE(blocked.err.find("Print: not carried out: nothing was printed: cannot write"),
              std::string::npos)
        << blocked.err;
    EXPECT_TRUE(WritesNoInternalError(blocked));
    std::filesystem::remove(pdf);
}

}  // namespace test
