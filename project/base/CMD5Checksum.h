#pragma once
#include <QString>
#include <stdexcept>

// MD5 digest of a file, as the project settings show it and the project file reader and writer refresh it.
class CMD5Checksum {
public:
    // Raised when the file cannot be opened or read; what() names the file and the reason.
    class FileError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // 32 lower-case hexadecimal digits of the MD5 of the file's bytes.
    static QString GetFileDigest(const QString& path);
    // The same of bytes held in memory (a file just read or written whole).
    static QString GetDigest(const QByteArray& bytes);
};
