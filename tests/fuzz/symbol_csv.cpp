// Symbol tables imported from CSV files.
#include "project/CCsvReader.h"
#include "project/CSymbolTable.h"
#include "project/SymbolCsvFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>

namespace {

// The CSV text of the rows as a symbol table writes them.
QByteArray Rewrite(const QByteArray& csv) {
    CCsvReader reader;
    reader.ReadCsvText(csv);
    CSymbolTable table;
    SymbolCsvFile::ForEachRow(reader, [&table](const SymbolCsvFile::Row& row) {
        table.AddNode(std::make_unique<CSymbolNode>(row.addr, row.symbol, row.comment));
    });
    QByteArray written;
    QBuffer device(&written);
    device.open(QIODevice::WriteOnly);
    if (!SymbolCsvFile::Write(table, device))
        Fuzz::Fail("a symbol table cannot be written to memory");
    return written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    const QByteArray first = Rewrite(Fuzz::Bytes(data, size));
    Fuzz::RequireSameBytes(first, Rewrite(first), "symbol CSV");
    return 0;
}
