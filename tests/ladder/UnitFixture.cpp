/*
 * Shared setup for the ladder unit tests: the fixture installs a string loader for command names
 * and default titles for its lifetime, builds networks and units from rung text, and serializes a
 * unit for byte comparisons. ArchiveBytes, also defined here, assembles archive bytes field by
 * field in little-endian order.
 */
#include "UnitFixture.h"

#include "DiagramStreamUtil.h"
#include "RungBuilder.h"
#include "ladder/UnitStringIds.h"
#include "platform/MemFile.h"
#include "platform/PromptPort.h"

#include <QHash>
#include <QtEndian>

UnitFixture::UnitFixture() {
    const QHash<int, QString> texts{
        {UnitStringId::DeleteGridNetwork, QStringLiteral("删除网格")},
        {UnitStringId::InsertGridNetwork, QStringLiteral("插入网格")},
        {UnitStringId::ProgramTitle, QStringLiteral("程序标题")},
        {UnitStringId::LastNetworkKept, QStringLiteral("程序必须包含一个以上的网络")},
        {UnitStringId::PasteNetworks, QStringLiteral("粘贴网络")},
        {UnitStringId::DeleteNetworks, QStringLiteral("删除网络")},
        {UnitStringId::CutNetworks, QStringLiteral("剪切网络")},
        {UnitStringId::NetworkTitle, QStringLiteral("网络标题")},
        {UnitStringId::NetworkComment, QStringLiteral("网络注释")},
    };
    // The lambda keeps its own copy of the table, which outlives the constructor; ids not in it
    // give an empty string.
    PromptPort::SetStringLoader([texts](int id) { return texts.value(id); });
}

UnitFixture::~UnitFixture() {
    PromptPort::ResetStringLoader();
}

std::unique_ptr<CNetwork> UnitFixture::MakeNetwork(const QString& title, const QString& rung) {
    auto network = std::make_unique<CNetwork>();
    network->GetTitle().SetText(title);
    // The rung is stored and loaded back, so the diagram is built the way a stored one is read.
    DiagramStream::Load(network->GetDiagram(), DiagramStream::Store(*RungBuilder::Build(rung)));
    return network;
}

std::unique_ptr<CLogicProg> UnitFixture::MakeUnit(std::initializer_list<const char*> titles) {
    auto unit = std::make_unique<CLogicProg>();
    for (const char* title : titles)
        unit->InsertNetworkAt(unit->GetNetworkCount(), MakeNetwork(QString::fromUtf8(title), "LD(X0) OUT(Y0)"));
    return unit;
}

QStringList UnitFixture::Titles(const CLogicProg& unit) {
    QStringList titles;
    for (const CNetwork* network : unit.GetNetworks())
        titles.append(network->GetTitle().GetText());
    return titles;
}

QByteArray UnitFixture::UnitBytes(CLogicProg& unit, int formatVersion) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    unit.Serialize(ar, formatVersion);
    ar.Close();
    return file.data();
}

ArchiveBytes& ArchiveBytes::U16(quint16 value) {
    // Converted first so the raw bytes are little-endian on any host.
    value = qToLittleEndian(value);
    m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

ArchiveBytes& ArchiveBytes::I32(qint32 value) {
    value = qToLittleEndian(value);
    m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
}

ArchiveBytes& ArchiveBytes::Text(const QString& text) {
    Hex("fffeff");
    // The count is a single byte, so this writes texts of up to 255 characters, followed by two
    // bytes per UTF-16 code unit.
    m_bytes.append(char(text.size()));
    for (const QChar c : text)
        U16(c.unicode());
    return *this;
}

ArchiveBytes& ArchiveBytes::Hex(const char* hex) {
    m_bytes.append(QByteArray::fromHex(hex));
    return *this;
}

ArchiveBytes& ArchiveBytes::Raw(const QByteArray& bytes) {
    m_bytes.append(bytes);
    return *this;
}

ArchiveBytes& ArchiveBytes::TextBox(qint32 kind, const QString& text, quint32 style, qint32 position) {
    // Same field order as CTextBox stores: kind, text, edit style, position code.
    return I32(kind).Text(text).I32(qint32(style)).I32(position);
}
