#pragma once
#include <QByteArray>
#include <QList>

// Zip archives with entries a well-behaved archiver would never write ("../x", absolute paths, symbolic links),
// stored without compression or password, for the upload's unpacking tests.
struct CraftedZipEntry {
    QByteArray name;
    QByteArray data; // a symbolic link's target
    bool symbolicLink = false;
};

QByteArray CraftedZip(const QList<CraftedZipEntry>& entries);
