// Plain boxes of the session recorder.
#include "cmn/events/EventMessages.h"

#include "cmn/events/EventScreen.h"
#include "platform/framework/MessageBox.h"

void ShowPlainEventMessage(const std::string& text) {
    plat::MessageBoxRequest request;
    request.text = text;
    request.icon = plat::MessageIcon::Error;
    request.owner = GetEventMainWindow();
    plat::ShowMessageBox(request);
}
