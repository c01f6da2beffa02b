/*
 * Checks two catalog text helpers. Option text splits at commas and keeps each option's spaces, in
 * the order first seen, with repeats dropped. Several empty fields therefore give one empty
 * option, and empty text gives none.
 */
#include "config/model/CQuorraModuleTable.h"
#include "config/model/CatalogFileName.h"

#include <gtest/gtest.h>

TEST(CatalogText, OptionsSplitAtCommas) {
    const struct {
        const char* text;
        QStringList options;
    } cases[] = {
        {"A,B,C", {"A", "B", "C"}},
        {",V,,I,", {"", "V", "I"}},
        {"", {}},
        {",,,", {""}},
        {"0-10V, 4-20mA", {"0-10V", " 4-20mA"}},
        {"AA,A,AAB", {"AA", "A", "AAB"}},
        {"single", {"single"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitModuleOptions(QString::fromUtf8(c.text)), c.options) << c.text;
}

// A plain name is a bare file name. Empty, spaced and non-ASCII names pass. Any slash or
// backslash, a drive prefix, "." or "..", or a line break is refused.
TEST(CatalogText, OnlyPlainFileNamesAreAccepted) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"QM2011.bin", true},
        {"", true},
        {"库文件.a", true},
        {"lib bd 200.a", true},
        {"../plcsys/x.bin", false},
        {"/etc/passwd", false},
        {"sub/x.bin", false},
        {"..\\x.bin", false},
        {"C:\\x.bin", false},
        {"..", false},
        {".", false},
        {"x\n.bin", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainCatalogFileName(QString::fromUtf8(c.name)), c.accepted) << c.name;
}
