#pragma once
#include <QByteArray>
#include <QKeyCombination>
#include <QString>
#include <optional>
#include <vector>

// One key of an accelerator table and the command it sends.
struct AcceleratorEntry {
    QKeyCombination key;
    int command = 0;
};

// An accelerator table of the resource library, read from our XML form:
//   <accelerators id="128"><key keys="Ctrl+C" command="57634"/>...</accelerators>
// Keys are written as QKeySequence's portable text (Ctrl, Shift, Alt; Del, Ins, PgUp, PgDown, Esc, F1...).
class AcceleratorResource {
public:
    // Null with a message in *error when the text is no well-formed table.
    static std::optional<AcceleratorResource> Parse(const QByteArray& xml, QString* error);

    int Id() const { return m_id; }
    const std::vector<AcceleratorEntry>& Entries() const { return m_entries; }

    // The command of the first entry with this key, or 0 when the table has none.
    int CommandFor(QKeyCombination key) const;

private:
    int m_id = 0;
    std::vector<AcceleratorEntry> m_entries;
};
