#pragma once
#include "NodeTypeProject.h"
#include "ladder/CLogicProg.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// The setting of the program-unit tests: a project document with a few node types, whose modified flag the
// edits set, and the unit and network texts of the string table.
class UnitFixture : public testing::Test {
protected:
    UnitFixture();
    ~UnitFixture() override;

    // A network titled `title` holding the rung of the text form (see RungBuilder).
    static std::unique_ptr<CNetwork> MakeNetwork(const QString& title, const QString& rung = QString());
    // A unit of networks titled by `titles`, each holding one contact and one coil.
    static std::unique_ptr<CLogicProg> MakeUnit(std::initializer_list<const char*> titles);
    static QStringList Titles(const CLogicProg& unit);
    static QByteArray UnitBytes(CLogicProg& unit, int formatVersion = 10);

    NodeTypeProject project;
    CProjectManager& document = *GetProjectManager();
};

// Hand-built archive bytes: numbers little-endian, texts in the Unicode form.
class ArchiveBytes {
public:
    ArchiveBytes& U16(quint16 value);
    ArchiveBytes& I32(qint32 value);
    // Texts shorter than 255 characters.
    ArchiveBytes& Text(const QString& text);
    ArchiveBytes& Hex(const char* hex);
    ArchiveBytes& Raw(const QByteArray& bytes);
    // A text-box stream: kind, text, edit style, position code.
    ArchiveBytes& TextBox(qint32 kind, const QString& text, quint32 style, qint32 position = 1);
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
