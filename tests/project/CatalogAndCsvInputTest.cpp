// The catalog, CSV and digest readers take regular files only: a device or a FIFO is refused at once.
#include "project/CCsvReader.h"
#include "project/base/CMD5Checksum.h"
#include "project/base/CXmlDocumentWrapper.h"
#include "tests/support/Fifo.h"

#include <functional>
#include <gtest/gtest.h>

// Pairs a label for the failure messages with a call that returns whether the reader accepted the
// path, so all three readers share one loop.
TEST(CatalogAndCsvInputTest, ADeviceOrAFifoIsRefusedAtOnce) {
    const Fifo fifo;
    struct Reader {
        const char* name;
        std::function<bool(const QString& path)> read;
    };
    const Reader readers[] = {
        {"catalog", [](const QString& path) { return CXmlDocumentWrapper().Load(path); }},
        {"CSV file", [](const QString& path) { return CCsvReader().ReadCsvFile(path); }},
        {"digest",
         [](const QString& path) {
             // The digest reader signals a refused file by throwing FileError; this turns that
             // into the false the other readers return.
             try {
                 CMD5Checksum::GetFileDigest(path);
                 return true;
             } catch (const CMD5Checksum::FileError&) {
                 return false;
             }
         }},
    };
    for (const Reader& reader : readers) {
        for (const QString& path : {QStringLiteral("/dev/zero"), fifo.Path()}) {
            // Starts true, so EXPECT_FALSE passes only if the reader's call ran and returned
            // false.
            bool read = true;
            EXPECT_TRUE(fifo.ReturnsWithoutWaiting([&] { read = reader.read(path); }))
                << reader.name << " " << path.toStdString();
            EXPECT_FALSE(read) << reader.name << " " << path.toStdString();
        }
    }
}
