#pragma once
#include "config/model/ModuleSlotTable.h"
#include "project/PackageHeader.h"
#include "project/ProjectInfoRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a download package whole and checks it before anything of it is used: the magic, every present section
// behind the head and inside the file, a configuration section of 1000 bytes, and every section's sum. The
// loader and the transfer utility read packages through it; the package writer writes the same format.
class PackageReader {
public:
    enum class Error {
        None,
        CannotOpen,     // missing, unreadable or not a regular file
        TooShort,       // shorter than the head
        NoMagic,        // not a package
        SectionOutside, // a section reaches into the head or past the end of the file
        ConfigSize,     // the configuration section is missing or not 1000 bytes
        SumMismatch,    // a section's bytes do not add up to its sum
    };

    // False with the error (and the slot it concerns, or -1) when the package fails a check; the reader then
    // holds nothing.
    bool Read(const QString& path);
    bool ReadBytes(const QByteArray& bytes);

    Error GetError() const { return m_error; }
    int ErrorSlot() const { return m_errorSlot; }

    const PackageHeader& Header() const { return m_header; }
    // A section's bytes with their padding; empty for an absent section or a slot that holds no section.
    QByteArrayView Section(int slot) const;
    // The configuration section's program information record.
    ProjectInfoRecord InfoRecord() const;
    // The module slot table of the configuration section, as the PLC gets it.
    ModuleSlotTable ModuleSlots() const;

private:
    bool Fail(Error error, int slot = -1);
    bool CheckSection(int slot);

    QByteArray m_bytes;
    PackageHeader m_header;
    Error m_error = Error::None;
    int m_errorSlot = -1;
};
