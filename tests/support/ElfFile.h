#pragma once
#include <QString>
#include <QStringList>

// What binutils read from an executable or shared library: the libraries it asks the dynamic loader for, the
// folders it tells the loader to search, and the symbols it defines. Each list is empty for a file that is no
// ELF file.
namespace ElfFile {

bool IsElf(const QString& path);
// DT_NEEDED entries, as written ("libHarnox.so").
QStringList NeededLibraries(const QString& path);
// The folders of DT_RPATH and DT_RUNPATH, split at ':'.
QStringList SearchFolders(const QString& path);
// Demangled names of the defined symbols, from the full symbol table.
QStringList DefinedSymbols(const QString& path);

} // namespace ElfFile
