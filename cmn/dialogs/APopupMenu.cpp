// Context menus of string ids and main-frame operations.
#include "cmn/dialogs/APopupMenu.h"

#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/PopupMenu.h"

namespace {

plat::MainFrame* MainFrame() {
    plat::Application* app = plat::TheApplication();
    plat::MainFrame* main = app != nullptr ? app->GetMainFrame() : nullptr;
    return main != nullptr && main->Exists() ? main : nullptr;
}

// The entries before the terminating 0.
int32_t CountItems(const int32_t* stringIds) {
    int32_t count = 0;
    while (stringIds[count] != 0) {
        ++count;
    }
    return count;
}

}  // namespace

APopupMenu::MessageHandler::MessageHandler() {
    MapMessage(plat::kMsgCommand, [this](const plat::Message& m) -> int64_t {
        const uint32_t id = plat::CommandIdOf(m.first);
        if (id >= kFirstItemId && id <= kLastDispatchedId) {
            return OnItem(id) ? 1 : 0;
        }
        if (plat::MainFrame* main = MainFrame(); main != nullptr && id <= 0xFFFF) {
            main->Send(plat::kMsgCommand, plat::PackCommand(id));
        }
        return 1;
    });
}

APopupMenu::MessageHandler::~MessageHandler() {
    DestroyUnmapped();
}

void APopupMenu::MessageHandler::SetLists(const int32_t* stringIds,
                                          const APopupMenuOperation* operations) {
    if (stringIds == nullptr || operations == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    count_ = CountItems(stringIds);
    stringIds_.assign(stringIds, stringIds + count_ + 1);
    operations_.assign(operations, operations + count_ + 1);
    ZASSERT(stringIds_.back() == 0 && operations_.back() == nullptr);
}

bool APopupMenu::MessageHandler::OnItem(uint32_t commandId) {
    const int32_t index = static_cast<int32_t>(commandId - kFirstItemId);
    plat::MainFrame* main = MainFrame();
    const bool listed = !stringIds_.empty() && !operations_.empty();
    const bool inList = listed && index >= 0 && index <= count_;
    const int32_t stringId = inList ? stringIds_[static_cast<size_t>(index)] : 0;
    const APopupMenuOperation operation =
        inList ? operations_[static_cast<size_t>(index)] : nullptr;
    ZASSERT(main != nullptr);
    ZASSERT(listed);
    ZASSERT(!listed || inList);
    ZASSERT(!inList || operation != nullptr);
    ZASSERT(!inList || (stringId != 0 && stringId != kSeparator));
    if (main != nullptr && operation != nullptr && stringId != 0 && stringId != kSeparator) {
        operation(*main, stringId);
    }
    return true;
}

APopupMenu::APopupMenu() {
    plat::MainFrame* main = MainFrame();
    if (main == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    handler_ = std::make_unique<MessageHandler>();
    if (!handler_->Create(main, {}, false)) {
        ZASSERT_FAILED();
        handler_.reset();
    }
}

APopupMenu::~APopupMenu() = default;

void APopupMenu::SetItems(const int32_t* stringIds, const APopupMenuOperation* operations) {
    Clear();
    stringIds_.clear();
    operations_.clear();
    if (stringIds == nullptr || operations == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t count = CountItems(stringIds);
    for (int32_t position = 0; position < count; ++position) {
        if (stringIds[position] == kSeparator) {
            AppendSeparator();
        } else {
            AppendCommand(kFirstItemId + static_cast<uint32_t>(position),
                          LoadResString(static_cast<uint32_t>(stringIds[position])));
        }
    }
    stringIds_.assign(stringIds, stringIds + count + 1);
    operations_.assign(operations, operations + count + 1);
    ZASSERT(operations_.back() == nullptr);
}

uint32_t APopupMenu::Track(int32_t x, int32_t y) {
    plat::Point screen{x, y};
    if (CurrentView != nullptr) {
        screen = CurrentView->ClientToScreen(screen);
    } else {
        ZASSERT_FAILED();
    }
    if (handler_ == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    handler_->SetLists(stringIds_.empty() ? nullptr : stringIds_.data(),
                       operations_.empty() ? nullptr : operations_.data());
    return plat::TrackPopupMenu(*this, screen, *handler_, true);
}
