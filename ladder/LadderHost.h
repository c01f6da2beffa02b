#pragma once
#include <QString>
#include <memory>

class CLadderNode;
class CModelCollection;
class CProgEditorOption;
class OnlineMonitor;

// What the ladder classes need from the layers above them. The extension that the program installs into the
// project document implements it beside ProjectExtension; tests install a stub the same way.
class LadderHost {
public:
    virtual ~LadderHost() = default;

    virtual const CModelCollection& GetModelCollection() const = 0;
    // The project document's online monitor, or null.
    virtual OnlineMonitor* GetOnlineMonitor() const = 0;
    // Splits what the user typed into the address and the symbol that belongs to it.
    virtual void ResolveOperandText(const QString& text, QString& address, QString& symbol) const = 0;

    // The element of the first statement of an instruction-list text, for the element entry. Null when the text
    // makes none; `error` then holds the parser's message for a character the text may not hold, else stays empty.
    virtual std::unique_ptr<CLadderNode> CreateLadderNode(const QString& text, QString& error) const;

    // Whether online monitoring runs: operands then leave room for their values and show them.
    bool IsMonitoring() const;
};

// The installed project document's ladder host; null without a document or without a ladder extension.
const LadderHost* GetLadderHost();
// The installed project document's editor options, or null.
const CProgEditorOption* GetEditorOption();
