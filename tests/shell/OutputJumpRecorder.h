#pragma once
#include "codegen/CCodeProg.h"
#include "codegen/CUserInst.h"
#include "shell/CodeEditorOpener.h"
#include "shell/LocateRecordSource.h"

#include <QStringList>
#include <optional>
#include <vector>

// Records the output window's jumps as "file <name>:<line>", "inst <name>:<line>" and "locate <record>" (with
// " no view" when the record's unit has no view).
class OutputJumpRecorder : public CodeEditorOpener, public LocateRecordSource {
public:
    struct Record {
        // None for a record whose unit is gone.
        std::optional<QString> unit;
        bool hasView = true;
    };

    void OpenCodeFileAt(CCodeProg& file, int line) override {
        calls << QStringLiteral("file %1:%2").arg(file.GetName()).arg(line);
    }
    void OpenUserInstSourceAt(CUserInst& inst, int line) override {
        calls << QStringLiteral("inst %1:%2").arg(inst.GetName()).arg(line);
    }

    int GetCount() const override { return static_cast<int>(records.size()); }
    std::optional<QString> UnitName(int index) const override { return records.at(index).unit; }
    bool OpenAndLocate(int index) override {
        const bool hasView = records.at(index).hasView;
        calls << QStringLiteral("locate %1%2").arg(index).arg(hasView ? QString() : QStringLiteral(" no view"));
        return hasView;
    }

    std::vector<Record> records;
    QStringList calls;
};
