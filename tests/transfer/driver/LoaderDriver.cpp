// Loaded into a started transfer utility under test (LD_PRELOAD) when TESSARO_DRIVER_REPORT names a report file:
// it uses the loader window as a user does, through Qt's public interface only. It presses the browse button,
// types the package path of TESSARO_DRIVER_PACKAGE into the file dialog and presses Enter, presses the start
// button, answers every message box with Yes (or OK), and once the start button is enabled again writes what it
// saw to the report and closes the window with Esc. The program itself runs as shipped.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString kBrowse = QStringLiteral("c1264");
const QString kStart = QStringLiteral("c1247");
const QString kPath = QStringLiteral("c1304");

enum class Step { Browse, ChooseFile, Start, Transfer, Done };

template <class T> T* VisibleWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QDialog* LoaderWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && dialog->findChild<QPushButton*>(kBrowse))
            return dialog;
    return nullptr;
}

// A click that opens a modal window runs its own event loop: it is posted, so the driver's turn returns first.
void PostClick(QAbstractButton* button) {
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

class LoaderDriver : public QObject {
public:
    LoaderDriver(QString report, QString package)
        : QObject(qApp), m_report(std::move(report)), m_package(std::move(package)) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &LoaderDriver::Turn);
        poll->start(20);
    }

private:
    void Turn() {
        QDialog* loader = LoaderWindow();
        if (loader == nullptr || m_step == Step::Done)
            return;
        if (auto* box = VisibleWindow<QMessageBox>()) {
            Answer(*box);
            return;
        }
        auto* start = loader->findChild<QPushButton*>(kStart);
        switch (m_step) {
        case Step::Browse:
            PostClick(loader->findChild<QPushButton*>(kBrowse));
            m_step = Step::ChooseFile;
            break;
        case Step::ChooseFile:
            if (auto* files = VisibleWindow<QFileDialog>()) {
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    ChooseFile(*name);
            } else if (!loader->findChild<QLineEdit*>(kPath)->text().isEmpty()) {
                m_step = Step::Start;
            }
            break;
        case Step::Start:
            m_shownPath = loader->findChild<QLineEdit*>(kPath)->text();
            if (start != nullptr) {
                QTimer::singleShot(0, start, [this, start] {
                    QTest::mouseClick(start, Qt::LeftButton);
                    m_started = true;
                });
                m_step = Step::Transfer;
            }
            break;
        case Step::Transfer:
            if (m_started && start->isEnabled()) {
                WriteReport();
                m_step = Step::Done;
                QTimer::singleShot(0, loader, [loader] { QTest::keyClick(loader, Qt::Key_Escape); });
            }
            break;
        case Step::Done:
            break;
        }
    }

    // Types the path into the file name field and presses Enter, turn after turn until the dialog has taken it.
    // While the field's completion list is open it has the keyboard, and Enter closes it first.
    void ChooseFile(QLineEdit& name) {
        if (name.text() != m_package) {
            QTest::keyClick(&name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(&name, m_package);
        }
        QWidget* keyboard = &name;
        if (QCompleter* completer = name.completer(); completer && completer->popup()->isVisible())
            keyboard = completer->popup();
        QTest::keyClick(keyboard, Qt::Key_Return);
    }

    void Answer(QMessageBox& box) {
        if (m_answered == &box)
            return;
        m_answered = &box;
        m_messages << box.text();
        QAbstractButton* button = box.button(QMessageBox::Yes);
        if (button == nullptr)
            button = box.button(QMessageBox::Ok);
        if (button != nullptr)
            PostClick(button);
    }

    // One "key=value" line per fact, whole or not at all: the test reads it as soon as it is there.
    void WriteReport() const {
        QStringList lines{QStringLiteral("path=") + m_shownPath};
        for (const QString& message : m_messages)
            lines << QStringLiteral("message=") + QString(message).replace(u'\n', u' ');
        QFile report(m_report + QStringLiteral(".part"));
        if (report.open(QIODevice::WriteOnly) && report.write((lines.join(u'\n') + u'\n').toUtf8()) > 0) {
            report.close();
            report.rename(m_report);
        }
    }

    QString m_report;
    QString m_package;
    Step m_step = Step::Browse;
    QString m_shownPath;
    QStringList m_messages;
    QPointer<QMessageBox> m_answered;
    bool m_started = false;
};

void StartDriver() {
    const QString report = qEnvironmentVariable("TESSARO_DRIVER_REPORT");
    if (!report.isEmpty())
        new LoaderDriver(report, qEnvironmentVariable("TESSARO_DRIVER_PACKAGE"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
