// The schematic's print jobs: its drawing sheets, selected and printed one by one or together.
#include "Sch/addon/SchKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"

// Stand-ins of the frame until this part is built.

int32_t SchKyxTopicObj::GetFirstPrintJob(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextPrintJob(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::OutputPrintJobByName(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::OutputSelectedPrintJobs(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::SelectPrintJob(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::DeselectPrintJob(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::SelectAllPrintJobs(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::ModifyPrintJob(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}
