#pragma once
#include <exception>

// Shows the text of an exception that ended a ladder operation in a message box with an OK button. Catch sites
// call it and go on with the document as it was before the operation.
void ReportException(const std::exception& error);
