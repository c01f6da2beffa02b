/*
 * Parses UTF-8 string tables of lines "id<TAB>text" into the id-to-text map, skipping blank lines
 * and lines starting with #. Each bad line is reported as "file:line: problem" and skipped while
 * the rest are still read, so one call returns every problem of the file at once.
 */
#include "platform/StringTableResource.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<QString> Unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape and fails the line.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

QStringList StringTableResource::AddFile(const QByteArray& utf8, const QString& fileName) {
    QStringList problems;
    const QString content = QString::fromUtf8(utf8);
    // Splitting at \n and then chopping a trailing \r reads both Unix and Windows line ends.
    const QStringList lines = content.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto where = QStringLiteral("%1:%2: ").arg(fileName).arg(n + 1);
        const qsizetype tab = line.indexOf(u'\t');
        // With no tab, indexOf gives -1 and left(0) is empty, so the line fails as non-numeric;
        // "12\tOpen" gives the digits "12".
        const QStringView digits = line.left(std::max<qsizetype>(tab, 0));
        // Five digits at most keep toInt from overflowing; kMaxId is checked after.
        const bool numeric = !digits.isEmpty() && digits.size() <= 5 &&
                             std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int id = numeric ? digits.toInt() : 0;
        if (id < 1 || id > kMaxId) {
            problems << where + QStringLiteral("expected an id from 1 to %1, a tab and the text").arg(kMaxId);
            continue;
        }
        const std::optional<QString> text = Unescape(line.mid(tab + 1));
        if (!text) {
            problems << where + QStringLiteral("only \\n, \\t and \\\\ may follow a backslash");
            continue;
        }
        // A duplicate id, also one from a file added earlier, keeps the first text.
        if (m_texts.contains(id)) {
            problems << where + QStringLiteral("string %1 is already defined").arg(id);
            continue;
        }
        m_texts.insert(id, *text);
    }
    return problems;
}

QList<int> StringTableResource::Ids() const {
    QList<int> ids = m_texts.keys();
    // Sorted so that callers get the ids in ascending order, whatever order the map keeps.
    std::sort(ids.begin(), ids.end());
    return ids;
}
