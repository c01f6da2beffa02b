/*
 * Points the program folder at the fictional catalogs for each test's lifetime. Load builds a
 * model record from a folder and a hardware file name and loads its system configuration into the
 * fixture's collection.
 */
#pragma once
#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceType.h"

#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

// A program folder of small fictional models (tests/project/fixtures/catalogs) and a collection to load
// them into.
class ModelCatalogFixture : public ::testing::Test {
protected:
    static CDeviceType Model(const char* folder, const char* hardware = "hardware.xml") {
        CDeviceType model;
        model.Path = QString::fromLatin1(folder);
        model.HardwareConfig = QString::fromLatin1(hardware);
        return model;
    }

    bool Load(const char* folder, const char* hardware = "hardware.xml") {
        return m_catalogs.LoadSystemConfig(Model(folder, hardware));
    }

    // Declared before m_catalogs, so it is set up first and undone last.
    ProgramFolder::ScopedOverride m_override{TestPaths::Source(u"/tests/project/fixtures/catalogs")};
    CConfigCollection m_catalogs;
};
