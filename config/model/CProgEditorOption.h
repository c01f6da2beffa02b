#pragma once
#include "platform/ColorRef.h"

// How the ladder editor shows a program: operands as symbols, addresses or both, which titles and comments
// appear, and the colours of five kinds of text. Mode and flags travel in the project file; the colours
// (0x00BBGGRR) come from the settings file.
class CProgEditorOption {
public:
    enum DisplayMode { ShowSymbols = 0, ShowAddresses = 1, ShowSymbolsAndAddresses = 2 };
    enum DisplayFlag { ShowProgramTitles = 1, ShowNetworkTitles = 2, ShowNetworkComments = 4 };

    int displayMode = ShowSymbols;
    int displayFlags = ShowNetworkTitles;
    COLORREF progTitleColor = 0x8000;
    COLORREF networkTitleColor = 0x8000;
    COLORREF networkCommentColor = 0x8000;
    COLORREF symbolColor = 0x8000;
    COLORREF addrColor = 0;
};
