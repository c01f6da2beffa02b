/*
 * Checks CTextBox serialization: only kind, text, edit style and position code are written, in
 * that order, and geometry and colours come back as their defaults on load. Boxes also travel as
 * archive objects carrying their class name, and a stream cut short makes loading throw.
 */
#include "ladder/CTextBox.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using ArchiveBytes::LoadInto;
using ArchiveBytes::Stored;

} // namespace

TEST(TextBoxStream, WritesKindTextEditStyleAndPositionCode) {
    CTextBox box;
    box.SetKind(CTextBox::Operand);
    box.SetText(QStringLiteral("X0:启动"));
    box.SetEditStyle(0x50000080);
    box.SetPositionCode(2);
    // Width and text colour are set only to show that neither reaches the stream.
    box.SetWidth(77);
    box.SetTextColor(136);
    // One hex line per stored field, in field order.
    const QByteArray expected = QByteArray::fromHex("01000000"
                                                    "fffeff05"
                                                    "580030003a002f54a852"
                                                    "80000050"
                                                    "02000000");
    EXPECT_EQ(Stored(box).toHex(), expected.toHex());
}

TEST(TextBoxStream, RoundTripKeepsStoredFieldsOnlyWhateverTheTextLength) {
    // Empty text, a two-line text with CJK characters and a line break, and 300 characters, more
    // than one byte can count.
    for (const QString& text : {QString(), QStringLiteral("网络注释\r\nline two"), QString(300, u'W')}) {
        CTextBox box;
        box.SetKind(CTextBox::NetworkComment);
        box.SetText(text);
        box.SetEditStyle(0x40001154);
        box.SetPositionCode(0);
        box.SetWidth(500);
        box.SetHeight(40);
        box.SetBackColor(0xFFC000);

        CTextBox read;
        LoadInto(read, Stored(box));
        EXPECT_EQ(read.GetKind(), CTextBox::NetworkComment);
        EXPECT_EQ(read.GetText(), text);
        EXPECT_EQ(read.GetEditStyle(), 0x40001154u);
        EXPECT_EQ(read.GetPositionCode(), 0);
        EXPECT_EQ(read.GetWidth(), 1); // geometry and colours are the owner's to set again
        EXPECT_EQ(read.GetHeight(), 1);
        EXPECT_EQ(read.GetBackColor(), 0xFFFFFFu);
        // Storing what was read gives the first box's bytes, so the unstored fields never change
        // the output.
        EXPECT_EQ(Stored(read), Stored(box));
    }
}

TEST(TextBoxStream, TravelsAsAnObjectWithItsClassName) {
    CTextBox box;
    box.SetKind(CTextBox::UnitTitle);
    box.SetText("MAIN");
    CMemFile file;
    CArchive store(file, CArchive::store);
    store.WriteObject(&box);
    store.Close();
    // The class name written with the object is what lets ReadObject create the right type.
    EXPECT_TRUE(file.data().contains("CTextBox"));

    CMemFile in(file.data());
    CArchive load(in, CArchive::load);
    CLoadedObject<CTextBox> read = load.ReadObject<CTextBox>();
    ASSERT_NE(read.owned, nullptr);
    EXPECT_EQ(read.owned->GetKind(), CTextBox::UnitTitle);
    EXPECT_EQ(read.owned->GetText(), "MAIN");
}

TEST(TextBoxStream, TruncatedStreamRaisesTheArchiveError) {
    CTextBox box;
    box.SetText("D100");
    const QByteArray bytes = Stored(box);
    // Cut at nothing, inside the first field, a little past it and one byte short of the end;
    // every cut must throw.
    for (const qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(6), bytes.size() - 1}) {
        CTextBox read;
        EXPECT_THROW(LoadInto(read, bytes.left(cut)), CArchiveException) << cut;
    }
}
