// The net information dialog.
#define ZASSERT_SOURCE "Sch/SchNetInfoDlg"

#include "Sch/netdialogs/SchNetInfoDlg.h"

#include <string>

#include "cmn/nets/Net.h"
#include "gen/Assert.h"

namespace {

// Shows the name and node count of one net and offers nothing to change. The net is only borrowed,
// so it must live until the controls have been filled.
constexpr size_t kNameLength = 31;

}  // namespace

SchNetInfoDlg::SchNetInfoDlg(int32_t value, Net* net, plat::Window* parent)
    : ADialog(kTemplateId, parent), value_(value), net_(net) {
    ZASSERT(net != nullptr);
}

SchNetInfoDlg::~SchNetInfoDlg() = default;

bool SchNetInfoDlg::OnInitControls() {
    if (net_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    EnableItem(kNetName, true);
    std::string name = net_->GetNameString();
    // Longer names are cut for display only, since the cut is made on a copy: a name of 40
    // characters shows its first 31.
    if (name.size() > kNameLength) {
        name.resize(kNameLength);
    }
    SetItemText(kNetName, name.c_str());
    SetItemInt(kNodeCount, net_->GetNodeCount(), false);
    return true;
}

bool SchNetInfoDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(1);
    }
    return true;
}
