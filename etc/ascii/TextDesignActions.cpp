// The installed actions of the text design grammar and their defaults.
#include "etc/ascii/TextDesignActions.h"

namespace {

TextDesignActions gDefaultActions;
TextDesignActions* gActions = nullptr;

}  // namespace

TextDesignActions& TheTextDesignActions() {
    return gActions != nullptr ? *gActions : gDefaultActions;
}

TextDesignActions* SetTextDesignActions(TextDesignActions* actions) {
    TextDesignActions* old = gActions;
    gActions = actions;
    return old;
}
