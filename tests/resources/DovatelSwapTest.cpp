/*
 * Loads the Chinese Pelmira library and the English Dovatel library from the built program folder
 * and checks that swapping one for the other changes only texts. Take builds a Snapshot of one
 * library: the id lists of every kind in kAllKinds, every string, and an Inspect view of each
 * dialog that loads. The first test compares the two snapshots id by id, string by string and
 * control by control. The second loads both libraries into one ResourceLibrary in turn and checks
 * that the later load fully replaces the earlier one.
 */
#include "platform/ProgramFolder.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/resources/ResourceTestFolders.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// The kinds whose id lists must match between the two libraries. A kind missing from this list
// escapes that comparison.
const ResourceKind kAllKinds[] = {ResourceKind::String,       ResourceKind::Dialog,  ResourceKind::Menu,
                                  ResourceKind::Accelerators, ResourceKind::Toolbar, ResourceKind::Bitmap,
                                  ResourceKind::Icon,         ResourceKind::Cursor,  ResourceKind::EditorSettings};

bool HasChinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}

// What a user reads in a dialog, and what code relies on: its controls by name and class.
struct DialogView {
    // Window title first, then label, button and group box texts in findChildren order. Only the
    // Han check reads texts, so their order does not matter there.
    QStringList texts;
    // Maps object name to class name. As a map, the comparison ignores child order, and a repeated
    // name keeps the class of the last child seen.
    std::map<QString, QString> controls;
};

DialogView Inspect(QWidget& dialog) {
    DialogView view;
    view.texts << dialog.windowTitle();
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        // The first matching cast wins, and each child adds at most one text. Widgets of any other
        // type add no text, but can still add a control entry below.
        if (auto* label = qobject_cast<QLabel*>(child))
            view.texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            view.texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            view.texts << group->title();
        // Unnamed widgets and children whose names start with "qt_" are left out, so only named
        // controls are compared between the libraries.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            view.controls[child->objectName()] = QString::fromLatin1(child->metaObject()->className());
    }
    return view;
}

struct Snapshot {
    std::map<ResourceKind, QList<int>> ids;
    std::map<int, QString> strings;
    std::map<int, DialogView> dialogs;
};

// The override lasts for the whole function, covering LoadString and LoadDialog as well as Load.
// EXPECT is used because googletest's ASSERT macros need a void function; after a failed load the
// snapshot is simply built from whatever the library returns.
Snapshot Take(const QString& name, const QString& programFolder) {
    ProgramFolder::ScopedOverride folder(programFolder);
    ResourceLibrary library;
    EXPECT_TRUE(library.Load(name)) << library.ErrorString().toStdString();
    Snapshot shot;
    for (ResourceKind kind : kAllKinds)
        shot.ids[kind] = library.Ids(kind);
    for (int id : shot.ids[ResourceKind::String])
        shot.strings[id] = library.LoadString(id);
    for (int id : shot.ids[ResourceKind::Dialog]) {
        // The caller owns the widget LoadDialog returns, so unique_ptr deletes it. A dialog that
        // fails to load is left out of the map.
        std::unique_ptr<QWidget> dialog(library.LoadDialog(id));
        if (dialog)
            shot.dialogs[id] = Inspect(*dialog);
    }
    return shot;
}

} // namespace

// Replacing Pelmira by the English library changes every Chinese text and nothing else: the same ids
// of every kind, the same controls in every dialog, the same fields in the document string.
TEST(DovatelSwapTest, SameIdsEveryChineseTextChanged) {
    const Snapshot chinese = Take(QStringLiteral("Pelmira"), BuiltProgramFolder());
    const Snapshot english = Take(QStringLiteral("Dovatel"), BuiltProgramFolder());

    for (ResourceKind kind : kAllKinds)
        EXPECT_EQ(english.ids.at(kind), chinese.ids.at(kind)) << "resource kind " << static_cast<int>(kind);
    ASSERT_FALSE(chinese.strings.empty());

    for (const auto& [id, text] : chinese.strings) {
        // A string missing from the English library compares as an empty QString. It passes the
        // Han check but differs from any Chinese text, so the check below still catches it.
        const QString swapped = english.strings.count(id) ? english.strings.at(id) : QString();
        EXPECT_FALSE(HasChinese(swapped)) << "string " << id << " is not English: " << swapped.toStdString();
        // Strings with no Han character, such as product names, may stay unchanged.
        if (HasChinese(text)) {
            EXPECT_NE(swapped, text) << "string " << id;
        }
    }

    for (const auto& [id, view] : chinese.dialogs) {
        // Only dialogs loaded from the Chinese library are looked up. at() below is reached only
        // after the count check has passed.
        ASSERT_TRUE(english.dialogs.count(id)) << "dialog " << id;
        const DialogView& swapped = english.dialogs.at(id);
        EXPECT_EQ(swapped.controls, view.controls) << "dialog " << id;
        for (const QString& text : swapped.texts)
            EXPECT_FALSE(HasChinese(text)) << "dialog " << id << ": " << text.toStdString();
    }

    // String 129 is the document template. Its fields must be equal in number, and fields 1, 2, 4,
    // 5 and 6 must match, while field 3 (the filter text) must differ. Field 0 is not compared.
    const QStringList chineseFields = chinese.strings.at(129).split(u'\n');
    const QStringList englishFields = english.strings.at(129).split(u'\n');
    ASSERT_EQ(englishFields.size(), chineseFields.size());
    for (int field : {1, 2, 4, 5, 6}) // names, extension and registry type names stay
        EXPECT_EQ(englishFields[field], chineseFields[field]) << "field " << field;
    EXPECT_NE(englishFields[3], chineseFields[3]);
}

// Each Load runs under its own short-lived override. The second Load on the same object must
// replace the first: Name, strings and dialogs all come from Dovatel afterwards.
TEST(DovatelSwapTest, OneLibraryThenTheOther) {
    ResourceLibrary library;
    {
        ProgramFolder::ScopedOverride folder(BuiltProgramFolder());
        ASSERT_TRUE(library.Load(QStringLiteral("Pelmira")));
    }
    EXPECT_EQ(library.LoadString(57345), QStringLiteral("准备好"));
    {
        ProgramFolder::ScopedOverride folder(BuiltProgramFolder());
        ASSERT_TRUE(library.Load(QStringLiteral("Dovatel")));
    }
    EXPECT_EQ(library.Name(), QStringLiteral("Dovatel"));
    EXPECT_EQ(library.LoadString(57345), QStringLiteral("Ready"));
    EXPECT_EQ(library.LoadString(59394), QStringLiteral("Tessaro"));
    std::unique_ptr<QWidget> about(library.LoadDialog(100));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Tessaro"));
}
