/*
 * Writes a symbol table through SymbolCsvFile::Write into an in-memory buffer. The bytes are then
 * parsed back with CCsvReader and SymbolCsvFile::ForEachRow. The checks cover the exact output
 * (GBK text, CRLF endings, no quoting) and how tolerant the reader is of lines of any shape.
 */
#include "project/SymbolCsvFile.h"
#include "project/CCsvReader.h"
#include "project/CSymbolTable.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// One text per row, "line:addr|symbol|comment", so a single list comparison covers line numbers
// and all three fields.
QStringList Texts(const std::vector<SymbolCsvFile::Row>& rows) {
    QStringList texts;
    for (const SymbolCsvFile::Row& row : rows)
        texts << QString::number(row.line) + u':' + row.addr + u'|' + row.symbol + u'|' + row.comment;
    return texts;
}

std::vector<SymbolCsvFile::Row> ReadBack(const QByteArray& bytes) {
    CCsvReader reader;
    EXPECT_TRUE(reader.ReadCsvText(bytes));
    std::vector<SymbolCsvFile::Row> rows;
    SymbolCsvFile::ForEachRow(reader, [&rows](const SymbolCsvFile::Row& row) { rows.push_back(row); });
    return rows;
}

} // namespace

TEST(SymbolCsvFile, RoundTripInGbkWithoutQuoting) {
    CSymbolTable table;
    table.AddNode(std::make_unique<CSymbolNode>("D10", "Speed", "主轴速度"));
    // A node without an address is left out of the file.
    table.AddNode(std::make_unique<CSymbolNode>("", "NoAddress", "not written"));
    table.AddNode(std::make_unique<CSymbolNode>("M0", "启动", "a,b"));
    table.AddNode(std::make_unique<CSymbolNode>("Y0", "", "\u0e01"));
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(SymbolCsvFile::Write(table, file));

    EXPECT_EQ(file.data(), QByteArray("D10,Speed,\xd6\xf7\xd6\xe1\xcb\xd9\xb6\xc8\r\n"
                                      "M0,\xc6\xf4\xb6\xaf,a,b\r\n"
                                      "Y0,,?\r\n"));
    // Nothing quotes the comma, so the comment comes back cut at it; Thai has no GBK form.
    EXPECT_EQ(Texts(ReadBack(file.data())), QStringList({"1:D10|Speed|主轴速度", "2:M0|启动|a", "3:Y0||?"}));
}

TEST(SymbolCsvFile, ReadsLinesOfAnyShape) {
    EXPECT_EQ(Texts(ReadBack("D10,Speed,Main speed\r\n"
                             "\r\n"
                             "\n"
                             "D11,Short\r\n"
                             "D12\r\n"
                             "D13,A,B,extra\r\n"
                             "D14,,C")),
              QStringList({"1:D10|Speed|Main speed", "4:D11|Short|", "5:D12||", "6:D13|A|B", "7:D14||C"}));
}
