/*
 * Esc answer by button set: MB_YESNOCANCEL falls to default and gives IDCANCEL, while MB_YESNO,
 * which has no Cancel, gives IDNO.
 */
#include "platform/PromptResponder.h"

int MessageBoxEscapeAnswer(unsigned style) {
    switch (MessageBoxButtons(style)) {
    case MB_OK:
        return IDOK;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}
