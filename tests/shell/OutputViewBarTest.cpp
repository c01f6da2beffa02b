// The output bar: its tab, adding and continuing lines, the horizontal extent, the context menu and commands,
// lines from worker threads.
#include "platform/TextMeasurerFixed.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/base/OutputLines.h"
#include "shell/COutputList.h"
#include "shell/COutputViewBar.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Every character is this wide in the fixed metrics, so a line of n characters measures n * 7
// pixels; 200 'b's give 1400.
constexpr int kCharWidth = 7;

// Fixed metrics that count how often a text is measured.
class CountingMeasurer : public TextMeasurerFixed {
public:
    // Lines are 12 high. `count` is held by reference, so the fixture's `measured` field sees
    // every call.
    explicit CountingMeasurer(int& count) : TextMeasurerFixed(kCharWidth, 12), m_count(count) {}
    CSize TextSize(const QFont& font, const QString& text) const override {
        ++m_count;
        return TextMeasurerFixed::TextSize(font, text);
    }

private:
    int& m_count;
};

class OutputViewBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddPelmira();
        // The library's error string is streamed so that a failed load says why.
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira"))) << resources.ErrorString().toStdString();
        frame.resize(600, 300);
        // The bar is parented to `frame`, which deletes it, and it owns the measurer. `bar` and
        // `list` are only pointers into that tree.
        bar = new COutputViewBar(resources, &frame, std::make_unique<CountingMeasurer>(measured));
        frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
        frame.show();
        list = &bar->GetOutputList();
    }

    QStringList Lines() const {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    void Fill(const QStringList& lines) {
        for (const QString& line : lines)
            bar->AddLine(line);
    }
    // The centre of a row in viewport coordinates, used both for clicks and for visibility checks.
    QPoint RowCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }

    ShellTestFolder folder;
    ResourceLibrary resources;
    QMainWindow frame;
    COutputViewBar* bar = nullptr;
    COutputList* list = nullptr;
    int measured = 0;
};

} // namespace

TEST_F(OutputViewBarTest, IsBar32804WithOneTab) {
    EXPECT_EQ(bar->objectName(), QStringLiteral("bar32804"));
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("输出"));
    // The tab window has exactly one page, and that page is the output list itself.
    ASSERT_EQ(bar->GetTabWindow().count(), 1);
    EXPECT_EQ(bar->GetTabWindow().tabText(0), QStringLiteral("通用输出"));
    EXPECT_EQ(bar->GetTabWindow().widget(0), list);
}

TEST_F(OutputViewBarTest, AddLineSelectsAndShowsTheNewestLine) {
    // After 200 lines the newest row must be current and selected. Events are then processed until
    // scrolling brings it into the visible area.
    for (int i = 0; i < 200; ++i)
        bar->AddLine(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(list->count(), 200);
    EXPECT_EQ(list->currentRow(), 199);
    EXPECT_TRUE(list->item(199)->isSelected());
    EXPECT_TRUE(ProcessEventsUntil([this] { return list->viewport()->rect().contains(RowCentre(199)); }));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("line 0"));
}

TEST_F(OutputViewBarTest, AppendTextContinuesTheLineAtTheCaret) {
    // A click on `click` (-1: none) before appending `text`.
    struct Step {
        int click;
        const char* text;
        bool newLine;
    };
    const struct {
        QStringList start;
        std::vector<Step> steps;
        QStringList lines;
    } cases[] = {
        {{"a", "b"}, {{-1, "c", false}, {-1, "d", false}}, {"a", "bcd"}},
        {{"a", "b"}, {{-1, "c", true}, {-1, "d", false}}, {"a", "b", "cd"}},
        // An older line clicked moves to the end, extended.
        {{"a", "b", "c"}, {{1, "x", false}, {-1, "y", false}}, {"a", "c", "bxy"}},
        // On the first line the text starts a line of its own.
        {{"a", "b"}, {{0, "x", false}}, {"a", "b", "x"}},
        {{"start"}, {{-1, "ab", false}, {-1, "cd", false}}, {"start", "abcd"}},
        {{}, {{-1, "p", false}, {-1, "q", false}, {-1, "r", false}}, {"p", "qr"}},
    };
    // Starting empty, "p" becomes row 0. "q" then starts a line of its own, and "r" continues it,
    // giving p, qr.
    for (const auto& c : cases) {
        // Each case starts from an empty list.
        list->DeleteAllLines();
        Fill(c.start);
        for (const Step& step : c.steps) {
            if (step.click >= 0)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(step.click));
            bar->AppendText(QString::fromUtf8(step.text), step.newLine);
        }
        EXPECT_EQ(Lines(), c.lines) << c.start.join(QLatin1Char('|')).toStdString();
        // After every case the last row must be current, whatever row was clicked.
        EXPECT_EQ(list->currentRow(), list->count() - 1);
    }
}

TEST_F(OutputViewBarTest, HorizontalExtentFollowsTheWidestLineMeasuredOnce) {
    // The extent is first adjusted on the empty list, so it starts from 0.
    bar->AdjustHorzScroll();
    Fill({QString(10, u'a'), QString(200, u'b'), QString(25, u'c')});
    // Each of the three adds measures its line once, so the count is 3.
    EXPECT_EQ(measured, 3);
    // Lines added later count from the next resize on.
    EXPECT_EQ(list->GetHorizontalExtent(), 0);
    bar->resize(bar->width() - 20, bar->height());
    EXPECT_EQ(list->GetHorizontalExtent(), 200 * kCharWidth);
    QCoreApplication::processEvents();
    // The scroll range must reach the widest line less the visible width. The item rect widens
    // too, so the long line can be drawn to its end.
    EXPECT_GE(list->horizontalScrollBar()->maximum(), 200 * kCharWidth - list->viewport()->width());
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(list->visualItemRect(list->item(0)).width(), 200 * kCharWidth);

    // Resizes reuse the stored widths instead of measuring again, so the count stays at 3.
    for (int i = 0; i < 5; ++i)
        bar->resize(bar->width() + 10, bar->height());
    EXPECT_EQ(measured, 3);

    // Continuing a line measures the new line only.
    bar->AppendText(QString(10, u'd'), false);
    EXPECT_EQ(measured, 4);
    bar->AdjustHorzScroll();
    EXPECT_EQ(list->GetHorizontalExtent(), 200 * kCharWidth);

    // Clearing through the list's command drops the stored widths, so the next adjustment gives 0.
    list->OnCmdMsg(COutputList::kClearCommand, CmdMsg::Command, nullptr);
    bar->AdjustHorzScroll();
    EXPECT_EQ(list->GetHorizontalExtent(), 0);
}

TEST_F(OutputViewBarTest, ContextMenuOffersClearOnly) {
    Fill({"a", "b"});
    const std::unique_ptr<QMenu> menu = list->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("清除&C"));
    EXPECT_TRUE(menu->actions().front()->isEnabled());

    // A right click shows it; choosing the entry empties the list.
    QStringList shown;
    // The popup opened by sendEvent blocks until it closes, so the inspection is queued on a zero
    // timer and runs inside the popup's loop. It records the entries, triggers the first one and
    // closes the popup to let sendEvent return. An ASSERT in the lambda ends only the lambda.
    QTimer::singleShot(0, [&shown] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            shown << action->text();
        popup->actions().front()->trigger();
        popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, RowCentre(0), list->viewport()->mapToGlobal(RowCentre(0)));
    QApplication::sendEvent(list->viewport(), &event);
    EXPECT_EQ(shown, QStringList{QStringLiteral("清除&C")});
    EXPECT_EQ(list->count(), 0);
}

TEST_F(OutputViewBarTest, CopyOnlySaysSoAndHideHidesTheBar) {
    Fill({"a", "b"});
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    ScriptedPrompts prompts;
    // The prompt is answered with IDOK ahead of time so that the copy command's message box does
    // not wait for a user.
    prompts.AnswerMessageBox(IDOK);
    EXPECT_TRUE(list->OnCmdMsg(COutputList::kCopyCommand, CmdMsg::Command, nullptr));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().front().text, QStringLiteral("Copy output"));
    // Copy only shows the message: the clipboard keeps "kept" and both lines stay.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(list->count(), 2);

    ASSERT_TRUE(bar->isVisible());
    // Hide hides the whole bar without clearing its lines.
    EXPECT_TRUE(list->OnCmdMsg(COutputList::kHideBarCommand, CmdMsg::Command, nullptr));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(list->count(), 2);
}

TEST_F(OutputViewBarTest, LinesFromWorkersKeepTheirOrder) {
    // Four threads each send 2500 numbered lines. Lines from different threads may interleave, but
    // each thread's own counters must arrive as 0, 1, 2 and so on.
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2500;
    const auto send = [](auto add) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t, add] {
                for (int i = 0; i < kPerThread; ++i)
                    add(QStringLiteral("%1 %2").arg(t).arg(i));
            });
        for (std::thread& thread : threads)
            thread.join();
    };
    // Each line is split into a thread number and a counter; `next` holds the counter expected
    // next from each thread.
    const auto checkOrder = [this] {
        ASSERT_EQ(list->count(), kThreads * kPerThread);
        std::vector<int> next(kThreads, 0);
        for (const QString& line : Lines()) {
            const int thread = line.section(QLatin1Char(' '), 0, 0).toInt();
            EXPECT_EQ(line.section(QLatin1Char(' '), 1).toInt(), next[thread]++) << line.toStdString();
        }
    };

    // Through the output-line routine, which queues the lines for the GUI thread.
    {
        // The sink routes AddOutputLine to the bar only while this scope lasts, and it is reset
        // before the second round.
        const ScopedOutputLineSink sink([this](const QString& line) { bar->AddLine(line); });
        // The senders run on a worker, so every line must be queued. Events are then processed
        // until all 10000 have arrived.
        ASSERT_TRUE(RunOnWorker([&] { send([](const QString& line) { AddOutputLine(line); }); }));
        ASSERT_TRUE(ProcessEventsUntil([this] { return list->count() == kThreads * kPerThread; }));
    }
    checkOrder();

    // Straight to the bar, which queues the lines.
    list->DeleteAllLines();
    // This time the workers call AddLine directly, so the bar itself must queue the lines in
    // order.
    ASSERT_TRUE(RunOnWorker([&] { send([this](const QString& line) { bar->AddLine(line); }); }));
    ASSERT_TRUE(ProcessEventsUntil([this] { return list->count() == kThreads * kPerThread; }));
    checkOrder();
    // The last row must also end up scrolled into view.
    EXPECT_TRUE(ProcessEventsUntil([this] { return list->viewport()->rect().contains(RowCentre(list->count() - 1)); }));
}

TEST_F(OutputViewBarTest, AppendTextFromAWorkerRunsOnTheGuiThread) {
    Fill({"start", "PLC:"});
    // Appends made from a worker are applied on the GUI thread in order: "a", "b" and "c" continue
    // "PLC:", and "next" starts a third line.
    ASSERT_TRUE(RunOnWorker([this] {
        for (const char* piece : {"a", "b", "c"})
            bar->AppendText(QString::fromLatin1(piece), false);
        bar->AppendText(QStringLiteral("next"), true);
    }));
    ASSERT_TRUE(ProcessEventsUntil([this] { return list->count() == 3; }));
    EXPECT_EQ(Lines(), (QStringList{"start", "PLC:abc", "next"}));
}

TEST_F(OutputViewBarTest, RendersTheFrameAndTheFarEndOfALongLine) {
    // A short line, then a long one whose only ink is at its far end.
    Fill({"a", QString(150, u' ') + QStringLiteral("END")});
    bar->AdjustHorzScroll();
    // Events are processed until the long line has produced a horizontal range, then the list is
    // scrolled to its far end.
    ASSERT_TRUE(ProcessEventsUntil([this] { return list->horizontalScrollBar()->maximum() > 0; }));
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    const QImage image = list->grab().toImage();
    const QRgb shadow = list->palette().color(QPalette::Dark).rgb();
    // The left-edge and top-edge pixels of the grabbed list must be the palette's Dark colour of
    // the frame.
    EXPECT_EQ(image.pixel(0, image.height() / 2), shadow);
    EXPECT_EQ(image.pixel(image.width() / 2, 0), shadow);

    // Only the visible part of row 1 is grabbed. Its pixel (1, 1) is taken as the background, and
    // any pixel that differs shows that END was drawn after scrolling.
    const QRect row = list->visualItemRect(list->item(1)).intersected(list->viewport()->rect());
    const QImage viewport = list->viewport()->grab(row).toImage();
    const QColor background = viewport.pixelColor(1, 1);
    bool inked = false;
    for (int y = 0; y < viewport.height() && !inked; ++y)
        for (int x = 0; x < viewport.width() && !inked; ++x)
            inked = viewport.pixelColor(x, y) != background;
    EXPECT_TRUE(inked);
}
