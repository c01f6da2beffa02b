#pragma once
#include "tests/shell/follow/FollowRules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

class CLogicProg;
class CMainFrame;
class CProjectManager;
class CSymbolTable;
class CTextBox;
class CodeProjectExtension;
class PromptRecord;
class RegistryKey;
class ResourceLibrary;
class ScenarioFrame;

// Where the random choices of one scenario come from: a seeded generator, or the bytes of a fuzzer's input.
class FollowChoices {
public:
    virtual ~FollowChoices() = default;
    // A number from 0 to `count` - 1.
    virtual int Pick(int count) = 0;
};

class SeededChoices final : public FollowChoices {
public:
    explicit SeededChoices(uint64_t seed) : m_random(seed) {}
    int Pick(int count) override { return count <= 1 ? 0 : int(m_random() % uint64_t(count)); }

private:
    std::mt19937_64 m_random;
};

class ByteChoices final : public FollowChoices {
public:
    ByteChoices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Zeros once the input is used up.
    int Pick(int count) override;

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A random project in the frame (a main program, subroutines, an interrupt program; user tables whose names and
// addresses meet labels, addresses and the system names; operands in the symbol, address and both forms; watch
// rows; one of the three display modes), then random changes through what the windows call: table cells, row and
// table deletes, the CSV import, operands typed (with the symbol definition dialog for an unknown name), the unit
// dialog's alias, label and type, unit deletes, undo and redo. After each change every operand names what it named
// by the resolution rules (FollowRules), a refused change changed nothing, undo and redo give back the project as it
// was before and after the step, the watch rows show the symbol their address has, the project reads back from
// its saved bytes as it is, and the IL calls what each call names.
class FollowScenario {
public:
    // A frame of its own on the resources, keeping its look in `registry`; files go to `workFolder`.
    FollowScenario(ResourceLibrary& resources, RegistryKey* registry, const QString& workFolder);
    ~FollowScenario();

    // One new project and `changes` changes; what went wrong, each with the changes that led there, or nothing.
    QStringList Run(FollowChoices& choices, int changes);

private:
    struct Operand {
        int nodeTypeId;
        int paramIndex;
        CTextBox* box;
    };
    struct StepOperand {
        int nodeTypeId;
        int paramIndex;
        FollowRules::Meaning meaning;
    };
    // An undo step as the test recorded it: the operands of its network before and after; the project's bytes
    // before the change that last made, undid or redid it, and that change's number. Undo or redo right after that
    // change gives back those bytes, unless the step's making changed more than the operand (a definition).
    struct Step {
        int network;
        std::vector<StepOperand> before;
        std::vector<StepOperand> after;
        QByteArray bytesBack;
        int touchedAt;
        bool bytesHold = true;
    };
    struct History {
        std::vector<Step> undo;
        std::vector<Step> redo;
    };
    // What a change did, as far as the checks need it.
    struct Done {
        bool refused = false;
        // A run of changes, such as an import's lines: an operand that named nothing may come to name something.
        bool run = false;
        // The operand typed over, which names what was typed.
        CTextBox* typed = nullptr;
        // The unit whose network undo or redo exchanged, and which.
        const CLogicProg* exchanged = nullptr;
        int exchangedNetwork = -1;
        bool redo = false;
    };

    void NewProject();
    void FillProject();
    void FillTables();
    void FillUnits();
    void FillWatchRows();
    QString OperandText(int nodeTypeId, int paramIndex);

    Done Change();
    Done TypeCell();
    Done DeleteRows();
    Done DeleteTable();
    Done ImportCsv();
    Done TypeOperand();
    Done ChangeUnit();
    Done DeleteUnit();
    Done UndoOrRedo(bool redo);

    void CheckChange(const Done& done, const FollowRules::World& was, const std::vector<Operand>& operandsWere,
                     const std::vector<QString>& textsWere, const QByteArray& bytesWere);
    void CheckStep(const Done& done, const QByteArray& bytesWere);
    void CheckWatchRows(const FollowRules::World& now);
    void CheckReadBack();
    void CheckCalls(const FollowRules::World& now);
    void CarrySteps(const FollowRules::World& was, const FollowRules::World& now);
    void Fail(const QString& what);

    std::vector<Operand> Operands() const;
    std::vector<Operand> OperandsOf(const CLogicProg& unit, int network) const;
    std::vector<StepOperand> MeaningsOf(const CLogicProg& unit, int network, const FollowRules::World& world) const;
    FollowRules::World WorldNow() const;
    QByteArray Bytes() const;
    CProjectManager& Document() const;
    CodeProjectExtension& Code() const;
    std::vector<CSymbolTable*> UserTables() const;
    std::vector<CLogicProg*> Units(bool mainToo) const;
    // Runs a modal dialog that the product shows through `script`, which presses its buttons.
    void DriveNextDialog(std::function<void(QDialog&)> script);
    int Pick(int count) { return m_choices->Pick(count); }
    template <class T> const T& PickOf(const std::vector<T>& items) { return items[size_t(Pick(int(items.size())))]; }

    ResourceLibrary& m_resources;
    QString m_work;
    std::unique_ptr<ScenarioFrame> m_frame;
    std::unique_ptr<PromptRecord> m_prompts;
    QWidget m_view;
    FollowChoices* m_choices = nullptr;
    std::map<const CLogicProg*, History> m_histories;
    QStringList m_log;
    QStringList m_failures;
    int m_change = 0;
    bool m_dialogRan = false;
    bool m_dialogRefused = false;
};
