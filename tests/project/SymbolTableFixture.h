/*
 * Provides a base for symbol-collection tests. It points the program folder at the symbols fixture
 * directory for the test's lifetime and gives device types for the folders "alpha", "beta" and
 * "gamma". It also holds an empty collection. Static helpers make a device type from a folder
 * name, list the collection's table names, and add a user table built from rows of address, symbol
 * and comment.
 */
#pragma once
#include "platform/ProgramFolder.h"
#include "project/CDeviceType.h"
#include "project/CSymbolTableCollection.h"

#include <QStringList>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

// A program folder whose model folders "alpha" and "beta" hold a "SystemSymbol.xml"; "gamma" holds none.
class SymbolTableFixture : public ::testing::Test {
protected:
    // Only Path is set, naming the model folder under the program folder.
    static CDeviceType Model(const char* folder) {
        CDeviceType model;
        model.Path = QString::fromLatin1(folder);
        return model;
    }

    static QStringList TableNames(const CSymbolTableCollection& symbols) {
        QStringList names;
        for (const CSymbolTable* table : symbols.GetTables())
            names << table->Name() + (table->IsSystem() ? QStringLiteral(" (system)") : QString());
        return names;
    }

    static CSymbolTable* UserTable(CSymbolTableCollection& symbols, const QString& name,
                                   std::initializer_list<std::array<const char*, 3>> rows) {
        auto table = std::make_unique<CSymbolTable>();
        table->SetName(name);
        for (const auto& row : rows)
            table->AddNode(std::make_unique<CSymbolNode>(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]),
                                                         QString::fromUtf8(row[2])));
        // The collection takes the table; the returned pointer is the one AddTable gives back.
        return symbols.AddTable(std::move(table));
    }

    // Declared before the collection, so the folder override is in place when m_symbols is built
    // and still in place when it is destroyed.
    ProgramFolder::ScopedOverride m_folder{TestPaths::Source(u"/tests/project/fixtures/symbols")};
    const CDeviceType m_alpha = Model("alpha");
    const CDeviceType m_beta = Model("beta");
    const CDeviceType m_gamma = Model("gamma");
    CSymbolTableCollection m_symbols;
};
