// The upload's archives as tar files, which the archiver opens whatever their name says: unlike an encrypted zip
// entry, no checksum covers a tar entry's data, so mutated data still unpacks into new project files.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/Seeds.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr int kBlock = 512;

// A ustar entry: its header block, then for a regular file its data padded to whole blocks.
QByteArray TarEntry(const QByteArray& name, char type, const QByteArray& data = {}, const QByteArray& link = {}) {
    QByteArray header(kBlock, '\0');
    const auto put = [&header](int at, const QByteArray& value) {
        std::memcpy(header.data() + at, value.constData(), std::size_t(value.size()));
    };
    // Octal digits filling the field but for its closing NUL.
    const auto octal = [&put](int at, int length, qint64 value) {
        put(at, QByteArray::number(value, 8).rightJustified(length - 1, '0'));
    };
    const qint64 size = type == '0' ? data.size() : 0;
    put(0, name);
    octal(100, 8, 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    octal(124, 12, size);
    octal(136, 12, 0);
    put(148, QByteArray(8, ' ')); // the checksum counts its own field as spaces
    header[156] = type;
    put(157, link);
    put(257, QByteArray("ustar\0"
                        "00",
                        8));
    int sum = 0;
    for (const char byte : header)
        sum += static_cast<unsigned char>(byte);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    if (size == 0)
        return header;
    return header + data + QByteArray(int((kBlock - size % kBlock) % kBlock), '\0');
}

// The entries and the two empty blocks that end an archive.
QByteArray Tar(std::initializer_list<QByteArray> entries) {
    QByteArray archive;
    for (const QByteArray& entry : entries)
        archive += entry;
    return archive + QByteArray(2 * kBlock, '\0');
}

} // namespace

void WriteUploadArchiveSeeds() {
    const QByteArray project = Fuzz::ReadFile(SeedProjectPath());
    WriteSeed("upload_archive", "project.tar", Tar({TarEntry("z.szp", '0', project)}));
    // Only the project file's signature and what follows it up to 64 bytes: small inputs that pass the checks.
    WriteSeed("upload_archive", "project-head.tar", Tar({TarEntry("z.szp", '0', project.left(64))}));
    // What the check of the unpacked file refuses: a link, a second name for a file, a FIFO, and a folder named as
    // the project file.
    WriteSeed("upload_archive", "symbolic-link.tar", Tar({TarEntry("z.szp", '2', {}, "project.szp")}));
    WriteSeed("upload_archive", "hard-link.tar",
              Tar({TarEntry("project.szp", '0', project.left(64)), TarEntry("z.szp", '1', {}, "project.szp")}));
    WriteSeed("upload_archive", "fifo.tar", Tar({TarEntry("z.szp", '6')}));
    WriteSeed("upload_archive", "folder.tar",
              Tar({TarEntry("z.szp/", '5'), TarEntry("z.szp/z.szp", '0', project.left(64))}));
}
