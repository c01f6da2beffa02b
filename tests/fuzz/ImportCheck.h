#pragma once
#include <QString>

// Imports IL text as the IL and PMW imports do, in the seed project's model; what the import accepts must be
// networks the project stores and reads back byte for byte (anything else aborts the run).
namespace Fuzz {

void ImportAndStore(const QString& ilText);

} // namespace Fuzz
