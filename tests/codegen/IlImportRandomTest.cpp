// Random listings against what the import made of them before it was made linear (fixtures/IlImportRandom.txt,
// written once by that import): every listing it refused is refused, and every network it stored is made again
// byte for byte. Networks it made but could not store (a parallel branch of one path) must now be stored or the
// import refused. TESSARO_CAPTURE_IL_IMPORT=<file> writes the records of the present import to the file instead.
#include "ladder/CNetwork.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "platform/PromptPort.h"
#include "tests/codegen/IlImportProject.h"
#include "tests/codegen/RandomListing.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

constexpr uint32_t kListings = 1500;
const QString kDamaged = QStringLiteral("damaged");

int StatementsOf(uint32_t seed) {
    if (seed % 50 == 0)
        return 600;
    return seed % 10 == 0 ? 150 : 1 + int(seed % 40);
}

// Every message box answered OK: unknown words are part of the listings.
class AnsweringPrompts final : public PromptResponder {
public:
    int MessageBox(const MessageBoxRequest&) override { return IDOK; }
    int RunModal(QDialog&) override { return 0; }
    QString ChooseFile(const FileDialogRequest&) override { return {}; }

private:
    PromptPort::ScopedResponder m_installation{this};
};

// "refused", or per unit its label and the digests of its written networks ("damaged" for one the writer
// refuses).
QString Record(IlImportProject& project, uint32_t seed) {
    project.units.RemoveAll();
    if (!project.Import(
            RandomListing::Generate(seed, StatementsOf(seed)).replace(QLatin1String("\r\n"), QLatin1String("; "))))
        return QStringLiteral("refused");
    QStringList units;
    for (CLogicProg* unit : project.units) {
        QStringList networks;
        for (CNetwork* network : unit->GetNetworks()) {
            try {
                networks.append(QString::fromLatin1(
                    QCryptographicHash::hash(NetworkStream::WriteNetwork(*network), QCryptographicHash::Md5)
                        .toHex()
                        .left(16)));
            } catch (const CArchiveException&) {
                networks.append(kDamaged);
            }
        }
        units.append(unit->GetAddressLabel() + u'(' + networks.join(u',') + u')');
    }
    return units.join(u' ');
}

QString FixturePath() {
    return TestPaths::Source(u"/tests/codegen/fixtures/IlImportRandom.txt");
}

} // namespace

TEST(IlImportRandomTest, ListingsImportAsTheyDidBeforeTheImportWasMadeLinear) {
    AnsweringPrompts prompts;
    IlImportProject project;
    if (const QByteArray capture = qgetenv("TESSARO_CAPTURE_IL_IMPORT"); !capture.isEmpty()) {
        QFile out(QString::fromLocal8Bit(capture));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (uint32_t seed = 1; seed <= kListings; ++seed)
            out.write(QString::number(seed).toUtf8() + '\t' + Record(project, seed).toUtf8() + '\n');
        return;
    }
    QFile fixture(FixturePath());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = fixture.readAll().split('\n');
    int refused = 0;
    int stored = 0;
    for (uint32_t seed = 1; seed <= kListings; ++seed) {
        const QString expected = QString::fromUtf8(lines.value(qsizetype(seed) - 1)).section(u'\t', 1);
        const QString now = Record(project, seed);
        SCOPED_TRACE(RandomListing::Generate(seed, StatementsOf(seed)).toStdString());
        if (expected == u"refused") {
            ++refused;
            EXPECT_EQ(now, expected) << "seed " << seed;
        } else if (expected.contains(kDamaged)) {
            EXPECT_FALSE(now.contains(kDamaged)) << "seed " << seed;
        } else {
            ++stored;
            EXPECT_EQ(now, expected) << "seed " << seed;
        }
    }
    // The listings reach both ends of the import.
    EXPECT_GT(refused, int(kListings) / 10);
    EXPECT_GT(stored, int(kListings) / 10);
}
