// The document template of both viewers: one resource id, the document class, the child frame
// class and the view class.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/DocTemplate.h"

class AMultiDocTemplate : public plat::DocTemplate {
public:
    using plat::DocTemplate::DocTemplate;

    template <class DocumentClass, class FrameClass, class ViewClass>
    static std::unique_ptr<AMultiDocTemplate> Make(uint32_t resourceId) {
        return std::make_unique<AMultiDocTemplate>(
            resourceId, [] { return std::make_unique<DocumentClass>(); },
            [] { return std::make_unique<FrameClass>(); },
            [] { return std::make_unique<ViewClass>(); });
    }
};
