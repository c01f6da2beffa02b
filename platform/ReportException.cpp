/*
 * Shows an exception's UTF-8 text in an OK message box through the prompt port.
 */
#include "platform/ReportException.h"

#include "platform/PromptPort.h"

void ReportException(const std::exception& error) {
    PromptPort::MessageBox(QString::fromUtf8(error.what()), MB_OK);
}
