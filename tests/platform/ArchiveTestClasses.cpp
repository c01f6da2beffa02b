/*
 * Registers the test classes for serialization and gives each a Serialize that writes its fields
 * on store and reads them back in the same order on load; also holds the Hex and Utf16 byte
 * helpers.
 */
#include "ArchiveTestClasses.h"

namespace ArchiveTest {

IMPLEMENT_SERIAL_CLASS(CUserInstPara, CObject, 0)
IMPLEMENT_SERIAL_CLASS(CUserInst, CObject, 0)
IMPLEMENT_SERIAL_CLASS(CSymbolNode, CObject, 0)
IMPLEMENT_SERIAL_CLASS(CSystemSymbol, CSymbolNode, 0)

void CUserInstPara::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << width;
    else
        ar >> width;
}

void CUserInst::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << name << id;
    else
        ar >> name >> id;
    // The parameter list follows name and id in both directions, so each instruction's parameters
    // come right after it in the stream.
    params.Serialize(ar);
}

void CSymbolNode::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << name << address;
    else
        ar >> name >> address;
}

void CSystemSymbol::Serialize(CArchive& ar) {
    CSymbolNode::Serialize(ar);
    if (ar.IsStoring())
        ar << flags;
    else
        ar >> flags;
}

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray Utf16(const QString& text) {
    QByteArray bytes(text.size() * 2, '\0');
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

} // namespace ArchiveTest
