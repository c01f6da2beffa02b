#pragma once

// The window messages of the find, replace and go-to dialog (WM_USER + 31 to 36). They travel as queued calls
// that carry copies of the criteria.
enum FindMessage : unsigned {
    WM_FINDDLG_CLOSE = 1055,  // a page's Cancel, to the dialog
    WM_FINDDLG_EXPAND = 1056, // to the dialog: 1 full height, 0 collapsed
    WM_FIND_NEXT = 1057,      // to the active view
    WM_REPLACE = 1058,
    WM_REPLACE_ALL = 1059,
    WM_GOTO_NETWORK = 1060,
};
