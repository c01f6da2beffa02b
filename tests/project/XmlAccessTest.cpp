/*
 * Tests the XML access layer on documents written to a temporary file and loaded from it. They
 * check that XmlAttributeScan matches names exactly, parses integers and leaves absent values
 * untouched. They also cover finding children by name, listing attributes in order, and refusing
 * bad files.
 */
#include "project/base/CXmlDocumentWrapper.h"
#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/XmlAttributeScan.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads the text from a file, as the catalogs are loaded.
class XmlAccessTest : public ::testing::Test {
protected:
    // Returns false if the file cannot be fully written. Each call rewrites the same file and
    // reloads, so a case sees only its own text.
    bool Load(const QByteArray& text) {
        const QString path = m_dir.filePath(QStringLiteral("catalog.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        return m_document.Load(path);
    }

    QTemporaryDir m_dir;
    CXmlDocumentWrapper m_document;
};

} // namespace

// Attribute names match only exactly, so "Id" and "id" are ignored. The number is read from its
// leading digits, so " -12x" gives -12, "x" gives 0 and "0x10" gives 0. Values out of range are
// clamped to the int32 limits. Text is taken as written, spaces kept, and an empty value empties
// the target. A target whose attribute is absent keeps its value.
TEST_F(XmlAccessTest, AttributeScanReadsExactNamesWithRunTimeNumbers) {
    const struct {
        const char* attributes;
        int32_t id;
        QString name;
    } cases[] = {
        {R"(ID="5" Name="a")", 5, QStringLiteral("a")},
        {R"(Id="5" id="6" name="b")", -1, QStringLiteral("keep")},
        {R"(ID=" -12x")", -12, QStringLiteral("keep")},
        {R"(ID="x" Name="")", 0, QString()},
        {R"(ID="99999999999")", INT32_MAX, QStringLiteral("keep")},
        {R"(ID="-99999999999")", INT32_MIN, QStringLiteral("keep")},
        {R"(ID="0x10" Name=" 中文 ")", 0, QStringLiteral(" 中文 ")},
        {R"(Other="1")", -1, QStringLiteral("keep")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Load(QByteArray("<Root><Item ") + c.attributes + "/></Root>")) << c.attributes;
        int32_t id = -1;
        QString name = QStringLiteral("keep");
        EXPECT_TRUE(XmlAttributeScan()
                        .Int(QStringLiteral("ID"), id)
                        .Text(QStringLiteral("Name"), name)
                        .Run(m_document.GetDocumentElement().FindChild(QStringLiteral("Item"))));
        EXPECT_EQ(id, c.id) << c.attributes;
        EXPECT_EQ(name, c.name) << c.attributes;
    }
}

// Names match only in full: "名称" is read, but "称" matches neither the tail of "名称" nor "名称X".
TEST_F(XmlAccessTest, AttributeScanMatchesNamesBeyondAscii) {
    ASSERT_TRUE(Load(R"(<Root><Item 名="1" 名称="2" 名称X="3"/></Root>)"));
    int32_t whole = -1;
    int32_t other = -1;
    EXPECT_TRUE(XmlAttributeScan()
                    .Int(QStringLiteral("名称"), whole)
                    .Int(QStringLiteral("称"), other)
                    .Run(m_document.GetDocumentElement().FindChild(QStringLiteral("Item"))));
    EXPECT_EQ(whole, 2);
    EXPECT_EQ(other, -1);
}

// Run on a null element returns false and leaves the target unchanged.
TEST_F(XmlAccessTest, ScanOfAMissingElementReadsNothing) {
    ASSERT_TRUE(Load("<Root/>"));
    int32_t id = 3;
    EXPECT_FALSE(XmlAttributeScan()
                     .Int(QStringLiteral("ID"), id)
                     .Run(m_document.GetDocumentElement().FindChild(QStringLiteral("Item"))));
    EXPECT_EQ(id, 3);
}

// The attributes of an element as (name, value) pairs in document order.
QList<std::pair<QString, QString>> Attributes(const CXmlNodeWrapper& node) {
    QList<std::pair<QString, QString>> attributes;
    node.ForEachAttribute([&](QUtf8StringView name, QUtf8StringView value) {
        attributes.append({name.toString(), value.toString()});
    });
    return attributes;
}

// The value of the first attribute, or empty when there is none, as for a null node.
QString FirstValue(const CXmlNodeWrapper& node) {
    const QList<std::pair<QString, QString>> attributes = Attributes(node);
    return attributes.isEmpty() ? QString() : attributes.first().second;
}

// FindChildren keeps only direct element children named exactly "A". It skips the comment, the
// processing instruction, the lower-case "a" and the nested A, leaving three. NextNode gives a
// null node after the last one, and Reset starts over. FindChild gives the first match or a null
// node.
TEST_F(XmlAccessTest, ChildrenOfOneNameInDocumentOrder) {
    ASSERT_TRUE(Load("<Root><A n=\"1\"/><B n=\"x\"/><A n=\"2\">text</A><!-- A --><?A pi?><a n=\"lower\"/>"
                     "<A n=\"3\"><A n=\"nested\"/></A></Root>"));
    const CXmlNodeWrapper root = m_document.GetDocumentElement();
    CXmlNodeListWrapper list = root.FindChildren(QStringLiteral("A"));
    ASSERT_EQ(list.GetCount(), 3);
    QStringList values;
    for (CXmlNodeWrapper node = list.NextNode(); !node.IsNull(); node = list.NextNode())
        values << FirstValue(node);
    EXPECT_EQ(values, QStringList({"1", "2", "3"}));
    list.Reset();
    EXPECT_EQ(FirstValue(list.NextNode()), QStringLiteral("1"));
    EXPECT_EQ(FirstValue(root.FindChild(QStringLiteral("B"))), QStringLiteral("x"));
    EXPECT_TRUE(root.FindChild(QStringLiteral("C")).IsNull());
    EXPECT_EQ(root.FindChildren(QStringLiteral("C")).GetCount(), 0);
}

// Entity references are decoded ("&lt;2&gt;" is "<2>"). A default-built wrapper is null, with no
// attributes and no children.
TEST_F(XmlAccessTest, AttributesInDocumentOrder) {
    ASSERT_TRUE(Load("<Root a=\"1\" b=\"&lt;2&gt;\"/>"));
    const QList<std::pair<QString, QString>> expected{{"a", "1"}, {"b", "<2>"}};
    EXPECT_EQ(Attributes(m_document.GetDocumentElement()), expected);
    const CXmlNodeWrapper none;
    EXPECT_TRUE(Attributes(none).isEmpty());
    EXPECT_TRUE(none.FindChild(QStringLiteral("a")).IsNull());
}

// An unclosed element, an empty file or a missing file fails to load, and a failed load leaves no
// document element. A later good load still succeeds.
TEST_F(XmlAccessTest, BadFilesDoNotLoad) {
    EXPECT_FALSE(Load("<Root><Open></Root>"));
    EXPECT_TRUE(m_document.GetDocumentElement().IsNull());
    EXPECT_FALSE(Load(""));
    EXPECT_FALSE(m_document.Load(m_dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_TRUE(Load("<Root/>"));
    EXPECT_FALSE(m_document.GetDocumentElement().IsNull());
}
