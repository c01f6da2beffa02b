#pragma once
#include <cstdint>

// How the ladder editor shows a program: operands as symbols, addresses or both, which titles and comments
// appear, and the colours of five kinds of text. Mode and flags travel in the project file; the colours
// (0x00BBGGRR) come from the settings file.
class CProgEditorOption {
public:
    enum DisplayMode { ShowSymbols = 0, ShowAddresses = 1, ShowSymbolsAndAddresses = 2 };
    enum DisplayFlag { ShowProgramTitles = 1, ShowNetworkTitles = 2, ShowNetworkComments = 4 };

    int displayMode = ShowSymbols;
    int displayFlags = ShowNetworkTitles;
    uint32_t progTitleColor = 0x8000;
    uint32_t networkTitleColor = 0x8000;
    uint32_t networkCommentColor = 0x8000;
    uint32_t symbolColor = 0x8000;
    uint32_t addrColor = 0;
};
