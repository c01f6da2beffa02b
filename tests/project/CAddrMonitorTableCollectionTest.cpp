// The watch tables' stream: tables and rows in order, and at least four tables after every load.
#include "project/CAddrMonitorTableCollection.h"
#include "platform/MemFile.h"
#include "tests/project/ProjectFileBytes.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using ArchiveBytes::LoadInto;
using ArchiveBytes::Stored;

// Builds a detached watch row that the tests add to a table.
std::unique_ptr<CAddrMonitorNode> Node(const QString& address, const QString& symbol, int width, int format) {
    auto node = std::make_unique<CAddrMonitorNode>();
    node->Address = address;
    node->Symbol = symbol;
    node->Width = width;
    node->DataFormat = format;
    return node;
}

TEST(CAddrMonitorTableCollectionTest, StartsWithFourEmptyTables) {
    // A fresh collection already has four tables, with no rows in any of them.
    const CAddrMonitorTableCollection collection;
    ASSERT_EQ(collection.Tables.GetCount(), 4);
    for (const CAddrMonitorTable* table : collection.Tables)
        EXPECT_TRUE(table->Nodes.IsEmpty());
}

TEST(CAddrMonitorTableCollectionTest, ThreeStoredTablesLoadAsFour) {
    ProjectFileBytes bytes;
    // The stream is laid out as a table count, then for each table a class tag, a row count and
    // the rows (address, symbol, width, format). ClassRef(1) and ClassRef(3) refer back to the
    // table and node classes introduced by NewClass.
    bytes.Count(3);
    bytes.NewClass("CAddrMonitorTable").Count(1);
    bytes.NewClass("CAddrMonitorNode").Unicode("X7").Unicode("启动").Int32(1).Int32(5);
    bytes.ClassRef(1).Count(0);
    bytes.ClassRef(1).Count(1).ClassRef(3).Unicode("D0").Unicode("").Int32(16).Int32(6);

    CAddrMonitorTableCollection collection;
    // A row already in table 0 must be gone after the load, not kept next to the loaded one.
    collection.Tables.GetAt(0)->Nodes.AddTail(Node("M1", "", 1, 5)); // replaced by the load
    LoadInto(collection, bytes.Bytes());

    // Three stored tables are padded up to four, and the added fourth table is empty.
    ASSERT_EQ(collection.Tables.GetCount(), 4);
    ASSERT_EQ(collection.Tables.GetAt(0)->Nodes.GetCount(), 1);
    const CAddrMonitorNode* first = collection.Tables.GetAt(0)->Nodes.GetHead();
    EXPECT_EQ(first->Address, "X7");
    EXPECT_EQ(first->Symbol, "启动");
    EXPECT_EQ(first->Width, 1);
    EXPECT_EQ(first->DataFormat, 5);
    EXPECT_EQ(collection.Tables.GetAt(2)->Nodes.GetHead()->DataFormat, 6);
    EXPECT_TRUE(collection.Tables.GetAt(3)->Nodes.IsEmpty());
}

TEST(CAddrMonitorTableCollectionTest, RowsRoundTripInOrder) {
    CAddrMonitorTableCollection stored;
    stored.Tables.GetAt(1)->Nodes.AddTail(Node("D100", "速度", 16, 1));
    stored.Tables.GetAt(1)->Nodes.AddTail(Node("D200", "", 32, 3));
    stored.Tables.GetAt(3)->Nodes.AddTail(Node("", "", 1, 5));
    // More than four tables are kept as stored, and storing the loaded collection again must give
    // the same bytes.
    stored.Tables.AddTail(std::make_unique<CAddrMonitorTable>()); // a fifth table is kept
    const QByteArray bytes = Stored(stored);

    CAddrMonitorTableCollection loaded;
    LoadInto(loaded, bytes);
    ASSERT_EQ(loaded.Tables.GetCount(), 5);
    EXPECT_EQ(Stored(loaded), bytes);
    const CAddrMonitorNode* second = loaded.Tables.GetAt(1)->Nodes.GetTail();
    EXPECT_EQ(second->Address, "D200");
    EXPECT_EQ(second->Width, 32);
}

TEST(CAddrMonitorTableCollectionTest, DamagedStreamLeavesTheTablesAsTheyWere) {
    CAddrMonitorTableCollection collection;
    collection.Tables.GetAt(0)->Nodes.AddTail(Node("M1", "", 1, 5));
    ProjectFileBytes bytes;
    // The stream ends after the first row's address, so reading the symbol runs out of data.
    bytes.Count(2).NewClass("CAddrMonitorTable").Count(1).NewClass("CAddrMonitorNode").Unicode("D1");

    EXPECT_THROW(LoadInto(collection, bytes.Bytes()), CArchiveException);
    // After the throw, the count and the old row must be exactly as before the load.
    ASSERT_EQ(collection.Tables.GetCount(), 4);
    EXPECT_EQ(collection.Tables.GetAt(0)->Nodes.GetHead()->Address, "M1");
}

} // namespace
