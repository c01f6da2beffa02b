#pragma once
#include "platform/ColorRef.h"
#include "platform/Object.h"

// How the ladder editor shows a program: operands as symbols, addresses or both, which titles and comments
// appear, and the colours of five kinds of text. Mode and flags travel in the project file; the colours
// (0x00BBGGRR) come from the settings file and are not stored with the project.
class CProgEditorOption : public CObject {
    DECLARE_SERIAL_CLASS(CProgEditorOption)
    enum DisplayMode { ShowSymbols = 0, ShowAddresses = 1, ShowSymbolsAndAddresses = 2 };
    enum DisplayFlag { ShowProgramTitles = 1, ShowNetworkTitles = 2, ShowNetworkComments = 4 };

    CProgEditorOption() = default;
    CProgEditorOption(const CProgEditorOption&) = default;
    CProgEditorOption& operator=(const CProgEditorOption&) = default;

    // The display mode and the display flags, two 32-bit integers.
    void Serialize(CArchive& ar) override;

    qint32 displayMode = ShowSymbols;
    qint32 displayFlags = ShowNetworkTitles;
    COLORREF progTitleColor = 0x8000;
    COLORREF networkTitleColor = 0x8000;
    COLORREF networkCommentColor = 0x8000;
    COLORREF symbolColor = 0x8000;
    COLORREF addrColor = 0;
};
