#pragma once
#include <QString>

#include <exception>
#include <string>

// The refusal of an editing rule: the command that started the operation shows the text and leaves the
// document as it was before the refused step.
class CMyException : public std::exception {
public:
    explicit CMyException(const QString& message);

    const QString& GetMessage() const { return m_message; }
    // Copies the whole text, however long, and answers 1.
    int CopyMessage(QString& text) const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};
