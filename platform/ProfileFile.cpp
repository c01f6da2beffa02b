/*
 * Reads and writes one key of an INI-style settings file by loading the whole file into a
 * ProfileText of lines, each with its own terminator, then searching that for a section header and
 * for a key line inside that section. GetString and GetInt only read. WriteString checks the
 * names, loads the file, edits one line with SetKey and writes the whole text back through
 * SaveFile. Load must succeed before SetKey runs, so a file that exists but cannot be read is
 * never overwritten. Bytes are decoded as UTF-8 when valid and as GBK otherwise, and are always
 * written back as UTF-8.
 */
#include "platform/ProfileFile.h"

#include "platform/Crt32.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <utility>
#include <vector>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Settings files hold a few dozen lines.
constexpr qint64 kLargestProfile = qint64(1) << 20;

// One line with its own terminator ("\r\n", "\n", or empty for a last line without one), so lines the
// write does not touch go back byte for byte as text.
struct Line {
    QString text;
    QString eol;
};

struct ProfileText {
    bool bom = false;
    std::vector<Line> lines;

    // New lines copy the first line's terminator; an empty file, or a first line that has no
    // terminator, gives "\r\n".
    QString DefaultEol() const { return lines.empty() || lines.front().eol.isEmpty() ? "\r\n" : lines.front().eol; }
};

// A stateless decoder over the whole buffer reports any invalid sequence through hasError. The
// bytes are then decoded again as GBK instead of keeping the partial UTF-8 result.
QString Decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? TextCodec::FromGbk(bytes) : text;
}

// Splits on "\n" only, and a "\r" just before it becomes part of the terminator, so "a\r\nb\n"
// gives {"a", "\r\n"} and {"b", "\n"}. A trailing newline adds no empty line, an empty text gives
// no lines, and a lone "\r" stays in the text.
std::vector<Line> SplitLines(const QString& text) {
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype newline = text.indexOf(u'\n', start);
        if (newline < 0) {
            lines.push_back({text.mid(start), QString()});
            break;
        }
        const bool crlf = newline > start && text[newline - 1] == u'\r';
        const qsizetype end = crlf ? newline - 1 : newline;
        lines.push_back({text.mid(start, end - start), crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = newline + 1;
    }
    return lines;
}

// False only when the file exists and cannot be read; a missing file gives no lines.
bool Load(const QString& path, ProfileText& out) {
    RegularFile::Status status = RegularFile::Status::Opened;
    std::optional<QByteArray> read = RegularFile::Read(path, kLargestProfile, &status);
    // Only a Missing status counts as an empty profile; any other failure to read returns false.
    if (status == RegularFile::Status::Missing)
        return true;
    if (!read)
        return false;
    QByteArray bytes = std::move(*read);
    // The mark is stripped before decoding and remembered so that Serialize can put it back.
    out.bom = bytes.startsWith(Utf8Bom);
    if (out.bom)
        bytes.remove(0, Utf8Bom.size());
    out.lines = SplitLines(Decode(bytes));
    return true;
}

// A header is a trimmed line that starts with "[" and has a "]" somewhere. Text after the first
// "]" is ignored and the name between them is trimmed, so " [ Main ] ;x" names "Main".
bool ParseSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    const qsizetype close = t.indexOf(u']');
    if (!t.startsWith(u'[') || close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool ParseKey(const QString& line, QString* key, QString* value) {
    // Splits at the first "=", so a value may itself contain "=". A line without one, such as a
    // comment or a blank line, is not a key.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first "[section]" line, or -1.
qsizetype FindSection(const std::vector<Line>& lines, const QString& section) {
    QString name;
    // The first matching header wins, so a later duplicate of the section is never searched.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (ParseSection(lines[i].text, &name) && SameName(name, section))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

// Index after the last line of the section whose header is at `header`.
qsizetype SectionEnd(const std::vector<Line>& lines, qsizetype header) {
    QString name;
    qsizetype i = header + 1;
    // A section runs until the next header line or the end of the file.
    while (i < static_cast<qsizetype>(lines.size()) && !ParseSection(lines[i].text, &name))
        ++i;
    return i;
}

// Index of the first line of the section that holds the key, or -1.
qsizetype FindKey(const std::vector<Line>& lines, qsizetype header, const QString& key) {
    QString name;
    QString value;
    const qsizetype end = SectionEnd(lines, header);
    // Only the first matching section is searched, and the first matching key line in it wins.
    for (qsizetype i = header + 1; i < end; ++i) {
        if (ParseKey(lines[i].text, &name, &value) && SameName(name, key))
            return i;
    }
    return -1;
}

bool HasLineBreak(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

// Rejects names that would be parsed differently on the next read: a "]" in the section would end
// its header early, an "=" in the key would move the split point, and a key starting with "["
// could read as a header.
bool WritableNames(const QString& section, const QString& key, const QString& value) {
    return !section.isEmpty() && !key.isEmpty() && !HasLineBreak(section) && !HasLineBreak(key) &&
           !HasLineBreak(value) && !section.contains(u']') && !key.contains(u'=') && !key.startsWith(u'[');
}

// Gives a last line without a terminator one, before something is appended after it.
void TerminateLine(ProfileText& profile, qsizetype index, const QString& eol) {
    // index is -1 when there are no lines, so an empty profile needs no terminating.
    if (index >= 0 && profile.lines[index].eol.isEmpty())
        profile.lines[index].eol = eol;
}

void SetKey(ProfileText& profile, const QString& section, const QString& key, const QString& value) {
    const QString eol = profile.DefaultEol();
    std::vector<Line>& lines = profile.lines;
    const qsizetype header = FindSection(lines, section);
    // A missing section is appended with its key at the end of the file, after the old last line
    // gets a terminator so that the header starts a line of its own.
    if (header < 0) {
        TerminateLine(profile, static_cast<qsizetype>(lines.size()) - 1, eol);
        lines.push_back({QLatin1Char('[') + section + QLatin1Char(']'), eol});
        lines.push_back({key + QLatin1Char('=') + value, eol});
        return;
    }
    const qsizetype found = FindKey(lines, header, key);
    if (found >= 0) {
        QString fileKey;
        QString oldValue;
        // The line is rebuilt with the key spelled as it already is in the file, so only the value
        // changes. Any blanks around the key and the "=" are dropped.
        ParseKey(lines[found].text, &fileKey, &oldValue);
        lines[found].text = fileKey + QLatin1Char('=') + value;
        return;
    }
    // The new key goes after the section's last non-blank line, so blank lines before the next
    // section stay below it. With a header at 0 followed by "a=1", "" and "[B]", last starts at 2,
    // steps back to 1, and the key is inserted at 2.
    qsizetype last = SectionEnd(lines, header) - 1;
    while (last > header && lines[last].text.trimmed().isEmpty())
        --last;
    TerminateLine(profile, last, eol);
    lines.insert(lines.begin() + last + 1, Line{key + QLatin1Char('=') + value, eol});
}

QByteArray Serialize(const ProfileText& profile) {
    QString text;
    // Each line is written back with the terminator it was read with, so lines that were not
    // edited keep their line endings.
    for (const Line& line : profile.lines)
        text += line.text + line.eol;
    return (profile.bom ? Utf8Bom : QByteArray()) + text.toUtf8();
}

QString TrimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

bool ProfileFile::Exists() const {
    return QFileInfo(m_path).isFile();
}

QString ProfileFile::GetString(const QString& section, const QString& key, const QString& defaultValue) const {
    // This stays the result unless a key line is found, in which case ParseKey overwrites it.
    QString result = TrimRight(defaultValue);
    ProfileText profile;
    if (Load(m_path, profile)) {
        const qsizetype header = FindSection(profile.lines, section.trimmed());
        const qsizetype line = header >= 0 ? FindKey(profile.lines, header, key.trimmed()) : -1;
        QString name;
        if (line >= 0) {
            ParseKey(profile.lines[line].text, &name, &result);
            // One pair of enclosing quotes is not part of the value.
            if (result.size() >= 2 && (result.front() == u'"' || result.front() == u'\'') &&
                result.back() == result.front())
                result = result.sliced(1, result.size() - 2);
        }
    }
    // The cut applies to the file's value and to the default alike.
    return result.left(MaxValueLength);
}

int32_t ProfileFile::GetInt(const QString& section, const QString& key, int32_t defaultValue) const {
    const QString value = GetString(section, key);
    // An empty value and a missing key both end here, since GetString's own default is empty.
    if (value.isEmpty())
        return defaultValue;
    // The "0x" prefix is looked for after an optional sign, so "-0x1F" selects base 16. Only the
    // base is chosen here; the whole string, sign and prefix included, goes to StrToL.
    const qsizetype sign = value.startsWith(u'-') || value.startsWith(u'+') ? 1 : 0;
    const bool hex = value.mid(sign, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0;
    return Crt32::StrToL(value, hex ? 16 : 10);
}

bool ProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (!WritableNames(sectionName, keyName, value))
        return false;
    ProfileText profile;
    // A file that exists but cannot be read is left as it is, rather than replaced by a file that
    // holds only the new key.
    if (!Load(m_path, profile))
        return false;
    SetKey(profile, sectionName, keyName, value);
    return SaveFile::WriteBytes(m_path, Serialize(profile));
}
