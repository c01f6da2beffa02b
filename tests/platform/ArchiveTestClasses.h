#pragma once
#include "platform/MemFile.h"
#include "platform/LinkedObjectList.h"
#include "platform/ObjectList.h"

#include <QByteArray>
#include <QString>

// Small persistent classes for the archive and list tests, named as the classes whose tags they imitate.
namespace ArchiveTest {

// One parameter of a user instruction: a width.
class CUserInstPara : public CObject {
    DECLARE_SERIAL_CLASS(CUserInstPara)
    CUserInstPara() = default;
    explicit CUserInstPara(qint16 width) : width(width) {}
    void Serialize(CArchive& ar) override;

    qint16 width = 0;
};

// A user instruction cut down to a name, an id and its parameter list.
class CUserInst : public CObject {
    DECLARE_SERIAL_CLASS(CUserInst)
    CUserInst() = default;
    CUserInst(const QString& name, qint32 id) : name(name), id(id) {}
    void Serialize(CArchive& ar) override;

    QString name;
    qint32 id = 0;
    CObjectList<CUserInstPara> params;
};

// A symbol: a name and an address.
class CSymbolNode : public CObject {
    DECLARE_SERIAL_CLASS(CSymbolNode)
    CSymbolNode() = default;
    CSymbolNode(const QString& name, quint16 address) : name(name), address(address) {}
    void Serialize(CArchive& ar) override;

    QString name;
    quint16 address = 0;
    // So that the list tests can put symbols in a linked list too.
    friend class CLinkedObjectList<CSymbolNode>;
    CListLinks<CSymbolNode> m_listLinks;
};

// A symbol of a derived class, so a list can hold two classes.
class CSystemSymbol : public CSymbolNode {
    DECLARE_SERIAL_CLASS(CSystemSymbol)
    CSystemSymbol() = default;
    CSystemSymbol(const QString& name, quint16 address, quint8 flags) : CSymbolNode(name, address), flags(flags) {}
    void Serialize(CArchive& ar) override;

    quint8 flags = 0;
};

// Bytes written as hexadecimal text: "ff fe ff 00".
QByteArray Hex(const char* hex);
// `text` as UTF-16LE code units.
QByteArray Utf16(const QString& text);

// Everything an archive stored on a fresh memory file wrote.
template <class Writer> QByteArray Stored(Writer write) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    write(ar);
    ar.Close();
    return file.data();
}

} // namespace ArchiveTest
