/*
 * Checks the ASCII letter test and the instance-name rule: letters, digits and underscores, not
 * starting with a digit, with some words refused by exact case.
 */
#include "project/base/InstName.h"

#include <gtest/gtest.h>

TEST(InstName, AsciiLettersOnly) {
    EXPECT_TRUE(IsAsciiLetter(u'A'));
    EXPECT_TRUE(IsAsciiLetter(u'z'));
    // Each is just outside A–Z or a–z, a digit, an underscore or a non-ASCII letter.
    for (char16_t c : {u'@', u'[', u'`', u'{', u'0', u'_', u'\u00e9', u'\u5bc6'})
        EXPECT_FALSE(IsAsciiLetter(c)) << int(c);
}

TEST(InstName, FollowsTheIdentifierRules) {
    const struct {
        const char16_t* name;
        bool valid;
    } cases[] = {
        {u"_start", true}, {u"While", true}, {u"Pid12", true},  {u"inst_copy", true}, {u"INST", true},
        {u"1abc", false},  {u"a-b", false},  {u"while", false}, {u"unsigned", false}, {u"INST_COPY", false},
        {u"", false},      {u"名字", false}, {u"a b", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(IsValidInstName(name), c.valid) << name.toStdString();
    }
}
