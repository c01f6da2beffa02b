#pragma once
#include <QString>

// The password of the project archive inside a download package, shared by the package writer and the upload.
// An installation sets it with the key "ArchivePassword" of section "Upload" in "config.ini" in the program
// folder; without that key, or with an empty value (which the archiver could not take), it is "qzrt7395", which
// PLCs already holding packages expect.
QString ArchivePassword();
