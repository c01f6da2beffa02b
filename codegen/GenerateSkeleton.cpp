/*
 * Builds the C text of a user instruction's skeleton: the includes, the entry function head, one
 * declaration per parameter, then the read lines, the enabled block and the write lines. Each line
 * is chosen from the resource strings by the parameter's width and whether it is a float.
 * Declarations number parameters from 1, while read and write lines get both the 0-based position
 * and the 1-based number.
 */
#include "codegen/GenerateSkeleton.h"

#include "codegen/CUserInst.h"
#include "codegen/ResourceText.h"

namespace {

enum SkeletonString {
    EntrySignature = 753,
    ReadBit = 754,
    ReadWord = 755,
    ReadFloat = 756,
    ReadDWord = 757,
    WriteBit = 758,
    WriteWord = 759,
    WriteFloat = 760,
    WriteDWord = 761,
    EnabledBlock = 766,
};

// The read line's string id; the write line's is four further on.
int ReadStringId(const CUserInstPara& para) {
    // Width 1 takes the bit string and width 16 the word string; every other width takes the float
    // or the dword string.
    if (para.Width == 1)
        return ReadBit;
    if (para.Width == 16)
        return ReadWord;
    return para.IsFloat() ? ReadFloat : ReadDWord;
}

// Declarations follow the same width rules as ReadStringId: the second parameter of width 16, for
// example, gives "    short para2;".
QString Declaration(const CUserInstPara& para, int number) {
    const char* pattern = "    int para%1;\n";
    if (para.Width == 1)
        pattern = "    BOOL para%1;\n";
    else if (para.Width == 16)
        pattern = "    short para%1;\n";
    else if (para.IsFloat())
        pattern = "     float para%1;\n";
    return QString::fromLatin1(pattern).arg(number);
}

} // namespace

QString GenerateSkeleton(const CUserInst& inst) {
    QString text = QStringLiteral("#include \"sys_include.h\"\n#include \"USER.H\"\n");
    text += QStringLiteral("void   MacroEntry") + FormatResourceText(EntrySignature, {}) + QStringLiteral("{\n");
    const auto& params = inst.GetParams();
    int number = 1;
    for (const CUserInstPara* para : params)
        text += Declaration(*para, number++);
    int k = 0;
    // Only parameters that are read get a line, yet k counts every parameter, so a line's numbers
    // are those of its position: for the third parameter k is 2 and the arguments are 3, 2, 3.
    for (const CUserInstPara* para : params) {
        if (para->IsRead())
            text += FormatResourceText(ReadStringId(*para),
                                       {QString::number(k + 1), QString::number(k), QString::number(k + 1)});
        ++k;
    }
    text += FormatResourceText(EnabledBlock, {});
    k = 0;
    for (const CUserInstPara* para : params) {
        if (para->IsWritten())
            text += FormatResourceText(ReadStringId(*para) + (WriteBit - ReadBit),
                                       {QString::number(k), QString::number(k + 1), QString::number(k + 1)});
        ++k;
    }
    // The final brace closes the entry function opened after its signature.
    return text + QStringLiteral("    }\n}\n");
}
