/*
 * Keeps the message twice: as a QString, and as std::string for what().
 */
#include "platform/ArchiveException.h"

CArchiveException::CArchiveException(Cause cause, const QString& message)
    : m_cause(cause), m_message(message), m_what(message.toStdString()) {}
