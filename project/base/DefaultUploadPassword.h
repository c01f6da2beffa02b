#pragma once
#include <QString>

// The upload password that a new project starts with. An installation sets it with the key
// "DefaultPassword" of section "Upload" in "config.ini" in the program folder; without that key it is
// "592613", which PLCs and existing projects expect.
QString DefaultUploadPassword();
