// The general page of the design information sheet: the design file's name, folder, size,
// times and attributes, or the design's title when it was never saved.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class DesignInfoSheet;

class DesInfoGeneralPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 312;
    static constexpr uint32_t kName = 1631;
    static constexpr uint32_t kFolder = 1634;
    static constexpr uint32_t kSize = 1632;
    static constexpr uint32_t kCreated = 1677;
    static constexpr uint32_t kModified = 1633;
    static constexpr uint32_t kAccessed = 1678;
    static constexpr uint32_t kIdentifier = 1896;
    static constexpr uint32_t kReadOnly = 1679;
    static constexpr uint32_t kArchive = 1680;
    static constexpr uint32_t kHidden = 1681;
    static constexpr uint32_t kSystem = 1682;

    explicit DesInfoGeneralPage(DesignInfoSheet* sheet);

    bool OnInitPage() override;

private:
    DesignInfoSheet* owner_;
};
