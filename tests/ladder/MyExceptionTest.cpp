/*
 * Checks that a CMyException with a message of over three hundred characters keeps it whole, both
 * through CopyMessage and through what() as UTF-8.
 */
#include "ladder/CMyException.h"

#include <gtest/gtest.h>

TEST(MyException, CarriesItsWholeTextWhateverItsLength) {
    const QString text = QStringLiteral("子程序“%1”不存在").arg(QString(300, u'P'));
    try {
        throw CMyException(text);
    } catch (const std::exception& e) {
        const auto* refusal = dynamic_cast<const CMyException*>(&e);
        ASSERT_NE(refusal, nullptr);
        QString copied;
        EXPECT_EQ(refusal->CopyMessage(copied), 1);
        EXPECT_EQ(copied, text);
        EXPECT_EQ(QString::fromUtf8(e.what()), text);
    }
}
