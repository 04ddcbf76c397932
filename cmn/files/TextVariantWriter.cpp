// The design variants in a text design file.
#include "cmn/files/TextVariantWriter.h"

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"

namespace {

// Writes the design's variants as nested text blocks. WriteTextVariants walks the variants
// manager's list and hands each variant to WriteVariant, which emits the name, an optional
// description, the excluded component names and then one nested block per override through
// WriteOverride. The first failed write returns false straight up the chain, so nothing further is
// written and the blocks open at that moment stay unclosed.
bool WriteOverride(const VariantComponent& component, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(VARIANTCOMPONENT", "") ||
        !WriteTextStringClause(writer, "(VARIANTCOMPONENTNAME", component.GetName()) ||
        !writer->WriteText("\n")) {
        return false;
    }
    for (const auto& attr : component.GetAttributes()) {
        if (!attr->WriteAscii(writer, nullptr)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool WriteVariant(const Variant& variant, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(VARIANT", "") ||
        !WriteTextStringClause(writer, "(VARIANTNAME", variant.GetName()) ||
        (!variant.GetDescription().empty() &&
         !WriteTextStringClause(writer, "(VARIANTDESCRIPTION", variant.GetDescription())) ||
        !writer->WriteText("\n")) {
        return false;
    }
    for (const AString& name : variant.GetExcludedNames()) {
        if (!WriteTextStringClause(writer, "(VARIANTEXCLUDEDCOMPONENTNAME", name) ||
            !writer->WriteText("\n")) {
            return false;
        }
    }
    for (const auto& component : variant.GetOverrides()) {
        if (!WriteOverride(*component, writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

}  // namespace

bool WriteTextVariants(Design& design, ReportWriter* writer) {
    const VariantsMgr* variants = design.GetVariantsMgr();
    // A design without a variants manager has nothing to write, which counts as success.
    if (variants == nullptr) {
        return true;
    }
    for (const Variant* variant : variants->GetVariants()) {
        if (!WriteVariant(*variant, writer)) {
            return false;
        }
    }
    return true;
}
