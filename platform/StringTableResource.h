#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The string table of a resource library, filled from "id<TAB>text" files (UTF-8; texts write a line feed,
// a tab and a backslash as \n, \t and \\; blank lines and lines starting with '#' are skipped).
class StringTableResource {
public:
    // Adds the lines of one file. Returns the problems found, each naming the file and line; a bad line
    // is skipped and an id already present keeps its first text.
    QStringList AddFile(const QByteArray& utf8, const QString& fileName);

    // The text of an id; empty when the table lacks it.
    QString Text(int id) const { return m_texts.value(id); }
    bool Contains(int id) const { return m_texts.contains(id); }
    QList<int> Ids() const;
    void Clear() { m_texts.clear(); }

    static constexpr int kMaxId = 65535;

private:
    QHash<int, QString> m_texts;
};
