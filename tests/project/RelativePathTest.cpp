/*
 * Checks IsContainedRelativePath against paths that stay in or leave a folder. A ".." component
 * with either separator, absolute paths and drive letters are refused, while ".." inside a name,
 * "." and an empty path are accepted.
 */
#include "project/base/RelativePath.h"

#include <QString>
#include <gtest/gtest.h>

TEST(RelativePath, RefusesPathsLeavingTheFolder) {
    const struct {
        const char16_t* path;
        bool contained;
    } cases[] = {
        {u"models/TX16", true},   {u"TX16", true},           {u"", true},
        {u"a..b/c", true},        {u"./TX16", true},         {u"../TX16", false},
        {u"models/../..", false}, {u"models\\..\\x", false}, {u"..", false},
        {u"/etc", false},         {u"\\share", false},       {u"C:\\models", false},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf16(c.path);
        EXPECT_EQ(IsContainedRelativePath(path), c.contained) << path.toStdString();
    }
}
