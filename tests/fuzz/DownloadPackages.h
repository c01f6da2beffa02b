#pragma once
#include <QByteArray>
#include <QString>

// The four packages the download target sends, written once per process into the scratch folder: update type 1
// without modules; type 1 with two modules and their firmware A and B; type 2 (updated while running); a
// restart time of its own with a project archive section and one module of the type that reports as another.
namespace Fuzz {

struct DownloadPackage {
    QString path;
    QByteArray bytes;
};

const DownloadPackage& WrittenPackage(int variant);

} // namespace Fuzz
