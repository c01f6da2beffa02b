/*
 * Tests the four-field IP address control by sending key clicks to whichever field has the focus,
 * so any focus move made by the control is followed. The tests cover moving to the next field on a
 * dot or a third digit, refusing input that is no octet, and crossing fields with backspace and
 * the arrow keys. They also check the 32-bit value from GetAddress and creation of the control by
 * class name from a Designer-style template.
 */
#include "platform/widgets/CIPAddressCtrl.h"
#include "platform/widgets/DialogTemplateLoader.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class IPAddressCtrlTest : public ::testing::Test {
protected:
    IPAddressCtrlTest() {
        window.resize(200, 40);
        window.show();
        // Every test starts typing in the first field.
        address->Field(0)->setFocus();
    }

    // Types into whichever field has the focus, as the keyboard does.
    void Type(const char* keys) {
        // The focus widget is looked up again for each key, so a field change made by one key
        // sends the next key to the new field.
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(window.focusWidget(), *key);
    }
    void Press(Qt::Key key) { QTest::keyClick(window.focusWidget(), key); }

    QStringList Fields() const {
        QStringList texts;
        for (int i = 0; i < CIPAddressCtrl::kFieldCount; ++i)
            texts << address->Field(i)->text();
        return texts;
    }

    QWidget window;
    CIPAddressCtrl* address = new CIPAddressCtrl(&window);
};

} // namespace

TEST_F(IPAddressCtrlTest, DotsAndThirdDigitsMoveOnToTheNextField) {
    Type("192168.1.20");
    EXPECT_EQ(Fields(), (QStringList{"192", "168", "1", "20"}));
    quint32 value = 0;
    EXPECT_EQ(address->GetAddress(value), 4);
    EXPECT_EQ(value, 0xC0A80114u);
}

TEST_F(IPAddressCtrlTest, RefusesWhatIsNoOctet) {
    // "x" is refused outright, and "6" would make 256, so the field stays "25".
    Type("25x6");
    EXPECT_EQ(address->Field(0)->text(), QStringLiteral("25"));
    Type(".. 7");
    // An empty field does not move on: only the dot after 25 did.
    EXPECT_EQ(Fields(), (QStringList{"25", "7", "", ""}));
    quint32 value = 0;
    // Only the two non-empty fields are counted, and the blank ones contribute zero bytes: 25 and
    // 7 give 0x19070000.
    EXPECT_EQ(address->GetAddress(value), 2);
    EXPECT_EQ(value, 0x19070000u);
}

TEST_F(IPAddressCtrlTest, BackspaceAndArrowsCrossFieldBorders) {
    address->SetAddress(0x0A000007); // 10.0.0.7
    EXPECT_EQ(Fields(), (QStringList{"10", "0", "0", "7"}));
    address->Field(3)->setFocus();
    address->Field(3)->setCursorPosition(0);
    // A backspace at the start of a field goes to the previous field, and the second one erases
    // that field's "0".
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window.focusWidget(), address->Field(2));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(address->Field(2)->text(), QString());
    Type("3");
    Press(Qt::Key_Right);
    EXPECT_EQ(window.focusWidget(), address->Field(3));
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    EXPECT_EQ(window.focusWidget(), address->Field(2));
    quint32 value = 0;
    EXPECT_EQ(address->GetAddress(value), 4);
    // The address is now 10.0.3.7.
    EXPECT_EQ(value, 0x0A000307u);
}

TEST_F(IPAddressCtrlTest, TemplatesGetItByClassName) {
    DialogTemplateLoader loader;
    // The XML names the class CIPAddressCtrl as a custom widget extending QFrame, and the loader
    // must build the real control under the given object name.
    const QByteArray ui = R"(<ui version="4.0"><widget class="QWidget" name="form">
        <property name="windowTitle"><string>Form</string></property>
        <widget class="CIPAddressCtrl" name="c1293"/></widget>
        <customwidgets><customwidget><class>CIPAddressCtrl</class><extends>QFrame</extends></customwidget></customwidgets></ui>)";
    std::unique_ptr<QWidget> form(loader.CreateFromTemplate(ui, nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->findChild<CIPAddressCtrl*>(QStringLiteral("c1293")), nullptr);
    // CaptionOf reads the form's windowTitle property straight from the template.
    EXPECT_EQ(DialogTemplateLoader::CaptionOf(ui), QStringLiteral("Form"));
}
