#pragma once
#include "ladder/CLadderDiagram.h"
#include "ladder/CNetworkControl.h"
#include "ladder/CTextBox.h"
#include "project/OperandTextVisit.h"

#include <memory>

class NetworkBlock;

// One network (rung) of a program unit: its title, comment, ladder diagram and collapse handle, with the number
// label that the unit's layout writes. Its parent is the unit that holds it.
class CNetwork : public CVisualEntity {
    DECLARE_SERIAL_CLASS(CNetwork)

public:
    static constexpr quint32 kTitleEditStyle = 0x40000100;
    static constexpr quint32 kCommentEditStyle = 0x40001154;

    CNetwork();

    // The project's CNetworkModel, or null without a ladder host.
    const CVisualModel* GetModel() const override;

    // Title, comment, then the diagram. The edit styles of title and comment are reset on the way, so those
    // stored in a file never take effect. A diagram that does not store raises CArchiveException (cause Refused)
    // naming the unit and the network.
    void Serialize(CArchive& ar) override;
    // The diagram alone takes the factors.
    void SetScale(double x, double y) override;
    // A mark is passed on to the unit holding the network.
    void SetNeedsLayout(bool needsLayout) override;
    // The rectangle is in the unit's coordinates; the diagram selects what it meets and becomes active.
    bool SelectInRect(CRect rect) override;
    // Its parts'; a collapse handle in its first state that is not selected goes, and so does the number label.
    // The network keeps its own rectangles and needs layout then. For a network neither selected nor active.
    void ReleaseLayout() override;

    // Writes this network to the clipboard as "Network".
    bool CopyToClipboard();
    // A network read from the clipboard's "Network" data, owned by the caller; null when the clipboard has none
    // or its data does not read whole (the error is shown).
    static std::unique_ptr<CNetwork> PasteFromClipboard();

    CTextBox& GetTitle() { return m_title; }
    const CTextBox& GetTitle() const { return m_title; }
    CTextBox& GetComment() { return m_comment; }
    const CTextBox& GetComment() const { return m_comment; }
    CLadderDiagram& GetDiagram() { return m_diagram; }
    // These two are made on first use: the networks of a large project that are never laid out or listed hold
    // neither.
    CNetworkControl& GetControl();
    CTextBox& GetNumberLabel();
    // Null while not made.
    CTextBox* FindNumberLabel() const { return m_numberLabel.get(); }
    // As the collapse handle says; a network without one is expanded.
    bool IsExpanded() const;
    // The 1-based position in the unit holding the network; 0 when no unit holds it.
    int GetNumber() const;
    // Visits the operands of the diagram's elements; an operand whose text changed, and the network then, need
    // layout. True when a text changed.
    bool VisitOperandTexts(const OperandTextVisit& visit);

private:
    // Raises the refusal that names this network, in place of the diagram's `error` when that is one.
    void NameRefusal(const CArchiveException& error) const;

    friend class NetworkBlock;
    friend class NetworkSequence;

    void ResetEditStyles();

    int m_slot = 0; // first, so that it fills the padding at the end of the base; with the block, where the
                    // unit's sequence keeps the network
    NetworkBlock* m_block = nullptr;
    CTextBox m_comment;
    CTextBox m_title;
    CLadderDiagram m_diagram;
    std::unique_ptr<CNetworkControl> m_control;
    std::unique_ptr<CTextBox> m_numberLabel; // no parent: the unit's layout places it

    // What every NetworkRef to this network follows: made on the first reference, freed with the network.
    friend class NetworkRef;
    std::shared_ptr<CNetwork* const> Anchor();
    std::shared_ptr<CNetwork* const> m_anchor;
};
