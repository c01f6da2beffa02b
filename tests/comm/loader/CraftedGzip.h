#pragma once
#include <QByteArray>
#include <QList>

// A gzip stream of members, each a stored copy of its bytes under the name in its header. An archiver lists the
// stream by its last member's size but unpacks all members as one file.
struct CraftedGzipMember {
    QByteArray name;
    QByteArray data; // at most 65535 bytes
};

QByteArray CraftedGzip(const QList<CraftedGzipMember>& members);
