// The annotation record's text form.
#include "cmn/interchange/WrafAnnotate.h"

// Not read yet: the record fails, as a file without annotations would be refused.
bool Wraf_ANNOTATE::ReadFields(FileTok&) {
    return false;
}
