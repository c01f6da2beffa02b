#pragma once
#include <QString>

// A new GUID as an identifier-safe text, "XXXXXXXX_XXXX_xxxx_XXXX_XXXXXXXXXXXX" (the third group in
// lower case); user instructions name their C functions with it. Empty when no GUID can be made.
QString MakeGuidString();
