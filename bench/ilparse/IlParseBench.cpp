// Tokenises and parses generated IL texts of typical one- and two-operand statements; reports lines per
// second for 100,000 and 1,000,000 lines, so growth per line can be compared.
#include "codegen/IlParseTree.h"
#include "project/CInstType.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct BenchInst {
    const char* name;
    int operands;
};

// The mnemonics the text uses, first; the rest only fill the table to the size of a model's catalog.
constexpr BenchInst UsedInsts[] = {{"LD", 1},  {"LDI", 1}, {"AND", 1}, {"ANI", 1}, {"OR", 1},  {"OUT", 1},
                                   {"SET", 1}, {"RST", 1}, {"MOV", 2}, {"INC", 1}, {"ORB", 0}, {"ANB", 0}};
constexpr int CatalogSize = 150;

void FillCatalog(CInstTypeTable& table) {
    int id = 1;
    const auto add = [&](const QString& name, int operands) {
        auto type = std::make_unique<CInstType>();
        type->ID = id++;
        type->Name = name;
        for (int i = 0; i < operands; ++i)
            type->Params.push_back(std::make_unique<CParaType>());
        table.Add(std::move(type));
    };
    for (const BenchInst& inst : UsedInsts)
        add(QString::fromLatin1(inst.name), inst.operands);
    while (id <= CatalogSize)
        add(QStringLiteral("FNC%1").arg(id), 2);
}

// One statement of the generated text: the mnemonic and the prefixes of its one or two operands.
struct BenchLine {
    const char* inst;
    const char* first;
    const char* second;
};

QString GenerateText(int lines) {
    static constexpr BenchLine Pattern[] = {{"LD", "X", nullptr}, {"AND", "M", nullptr}, {"ANI", "X", nullptr},
                                            {"OR", "Y", nullptr}, {"OUT", "Y", nullptr}, {"LDI", "M", nullptr},
                                            {"MOV", "K", "D"},    {"SET", "M", nullptr}, {"LD", "X", nullptr},
                                            {"MOV", "D", "D"},    {"INC", "D", nullptr}, {"RST", "M", nullptr}};
    QString text;
    text.reserve(qsizetype(lines) * 12);
    for (int line = 0; line < lines; ++line) {
        const BenchLine& statement = Pattern[line % std::size(Pattern)];
        const int n = line % 997;
        text += QLatin1String(statement.inst) + QLatin1Char(' ') + QLatin1String(statement.first) + QString::number(n);
        if (statement.second)
            text += QLatin1Char(' ') + QLatin1String(statement.second) + QString::number(n + 100);
        text += QLatin1String("\r\n");
    }
    return text;
}

void BM_ParseIl(benchmark::State& state) {
    const int lines = int(state.range(0));
    CInstTypeTable catalog;
    FillCatalog(catalog);
    const QString text = GenerateText(lines);
    for (auto _ : state) {
        IlParseTree tree(text, catalog);
        benchmark::DoNotOptimize(tree.Parse());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["ns/line"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ParseIl)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
