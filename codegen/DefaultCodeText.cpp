/*
 * Chooses the starting text of a new code file by its name. Only the exact names "USER.H" and
 * "USER.C" have one, taken from the model's template file when it can be read and otherwise from
 * the built-in constants.
 */
#include "codegen/DefaultCodeText.h"

#include "codegen/CCodeProg.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

namespace {

// A template is a page of C; a larger file is no template.
constexpr qint64 kLargestTemplate = qint64(1) << 20;

// The blanks at the ends of the first lines belong to the texts.
constexpr char16_t kUserH[] = u"#include \"sys_include.h\"   \n"
                              u"#ifndef USER_H  \n"
                              u"#define USER_H  \n"
                              u"//在此添加相关的结构体、函数等相关定义\n"
                              u"void example();//在所有的自定义指令中都能访问到函数example()\n"
                              u"\n"
                              u"\n"
                              u"\n"
                              u"#endif\n";

constexpr char16_t kUserC[] = u"#include \"sys_include.h\"   \n"
                              u"#include \"USER.H\"   \n"
                              u"//在此添加函数的实现\n"
                              u"void example()//此处是函数example()的实现\n"
                              u"{\n"
                              u"}\n"
                              u"\n"
                              u"\n";

} // namespace

QString DefaultCodeText(const CCodeProg& prog, const QString& modelPath) {
    const QString& name = prog.GetName();
    // The comparison is case-sensitive, so "user.h" gets no starting text.
    const char16_t* builtIn = name == u"USER.H" ? kUserH : name == u"USER.C" ? kUserC : nullptr;
    if (!builtIn)
        return {};
    std::optional<QByteArray> read = RegularFile::Read(
        ProgramFolder::Path() + QLatin1Char('/') + modelPath + QStringLiteral("/template/") + name, kLargestTemplate);
    // When the read yields nothing, for example when the model has no template file, the built-in
    // text is used.
    if (!read)
        return QString::fromUtf16(builtIn);
    QByteArray bytes = std::move(*read);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return TextCodec::FromAnsi(bytes);
}
