// The symbol table window offscreen with 1,000 and 100,000 rows: opening it (document, view, grid and the
// first rendering of its viewport), whose cost per row shows whether opening is linear, and scrolling one page
// down and rendering the viewport again, which should cost the same at both sizes.
#include "bench/common/WidgetBenchMain.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableDoc.h"
#include "project/symboleditor/CSymbolTableView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr QSize kWindow(800, 600);

// A project with one user table of `rows` filled rows.
class TableProject {
public:
    explicit TableProject(int rows) {
        table = document.GetSymbolTables().AddUserSymbolTable();
        table->RemoveAll();
        for (int i = 0; i < rows; ++i)
            table->AddNode(std::make_unique<CSymbolNode>(
                QStringLiteral("D%1").arg(i), QStringLiteral("Symbol%1").arg(i), QStringLiteral("注释 %1").arg(i)));
    }

    CProjectManager document;
    CSymbolTable* table = nullptr;
};

struct Window {
    Window(ResourceLibrary& resources, TableProject& project) {
        doc.SetTable(&project.document, project.table);
        view = std::make_unique<CSymbolTableView>(resources, doc);
        view->resize(kWindow);
        view->show();
    }
    void Render(QImage& image) {
        QPainter painter(&image);
        view->GetGrid()->viewport()->render(&painter);
    }

    CSymbolTableDoc doc;
    std::unique_ptr<CSymbolTableView> view;
};

void BM_Open(benchmark::State& state) {
    TableProject project(int(state.range(0)));
    ResourceLibrary resources;
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Window window(resources, project);
        window.Render(image);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScrollPage(benchmark::State& state) {
    TableProject project(int(state.range(0)));
    ResourceLibrary resources;
    Window window(resources, project);
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = window.view->GetGrid()->verticalScrollBar();
    window.Render(image);
    for (auto _ : state) {
        // Down one page, back to the top at the end: every page is one of the table's.
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        window.Render(image);
    }
}

} // namespace

BENCHMARK(BM_Open)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPage)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
