/*
 * Checks that an identifier has five underscore-joined hex groups, upper case except the third,
 * and that two calls differ.
 */
#include "project/base/GuidString.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(GuidString, HasTheIdentifierFormWithALowerCaseThirdGroup) {
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}_[0-9A-F]{4}_[0-9a-f]{4}_[0-9A-F]{4}_[0-9A-F]{12}$"));
    const QString first = MakeGuidString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, MakeGuidString());
}
