/*
 * Keeps the message both as a QString and as a std::string for what().
 */
#include "ladder/CMyException.h"

CMyException::CMyException(const QString& message) : m_message(message), m_what(message.toStdString()) {}

int CMyException::CopyMessage(QString& text) const {
    text = m_message;
    return 1;
}
