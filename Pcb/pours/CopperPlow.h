// The plow: a short-lived pour that refills one island of a copper pour inside the island's
// own outline after the board changed near it. Its progress goes to the prompt and the status
// line, never to a cancel dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/pours/CopperPour.h"

class CopperPourIsland;

class CopperPlow : public CopperPour {
public:
    // The source's settings, layer and net; no fill.
    explicit CopperPlow(const CopperPour& source);
    ~CopperPlow() override;

    // The island's vertices become the plow's outline, which must still be empty.
    bool SetOutlineFromIsland(const CopperPourIsland* island);

    bool BeginProgress(bool a, bool b) override;
    bool ReportProgress(int32_t step, int32_t value1 = 0, int32_t value2 = 0) override;
    void EndProgress() override;

    static constexpr uint32_t kPromptMessage = 3537;

private:
    std::vector<std::string> formats;
    bool open = false;
};
