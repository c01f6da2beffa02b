#pragma once
#include <exception>

// Shows the text of an exception that ended an operation in a message box with an OK button: an editing rule's
// refusal or a damaged stream. Catch sites call it and go on with their data as it was before the operation.
void ReportException(const std::exception& error);
