#pragma once
#include <QString>

#include <exception>
#include <string>

// The one error an archive raises: a stream that is truncated or corrupt, a class the program does not know,
// a device that refuses to be written, or a read on a storing archive and the reverse.
class CArchiveException : public std::exception {
public:
    enum class Cause {
        EndOfFile,   // the stream ends before the value being read
        BadClass,    // unknown class name, a class that cannot be created, or not of the expected kind
        BadSchema,   // the class is known but was written with another schema
        BadIndex,    // a class or object reference that names nothing read so far
        WriteFailed, // the device did not take the bytes
        WrongMode,   // reading from a storing archive or writing to a loading one
        BadValue,    // a field holds a value its reader refuses
        TooLarge,    // the device holds more than the archive may read
        Refused,     // an object refuses to be stored: its data is damaged
    };

    CArchiveException(Cause cause, const QString& message);

    Cause GetCause() const { return m_cause; }
    QString Message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    Cause m_cause;
    QString m_message;
    std::string m_what;
};
