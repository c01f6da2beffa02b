#pragma once
#include "ladder/CCommandManager.h"
#include "ladder/CNetwork.h"
#include "ladder/CTextBox.h"
#include "ladder/LaidOutNetworks.h"
#include "ladder/NetworkSequence.h"
#include "project/base/PasswordLock.h"

#include <QList>
#include <QString>

class CFindInfo;
class CReplaceInfo;

// A program unit: the main program, a subroutine or an interrupt program, as a list of networks under a
// program title, with its own undo history and an optional password lock (whose SetPassword does not keep the
// password). It owns its networks; the selected networks, the networks whose elements the rubber band selected,
// the found network and the active child only refer to networks of the list.
class CLogicProg : public CVisualEntity, public PasswordLock {
    DECLARE_SERIAL_CLASS(CLogicProg)

public:
    enum UnitType { MainProgram = 0, Subroutine = 1, InterruptProgram = 2 };
    static constexpr quint32 kTitleEditStyle = 0x40001104;

    CLogicProg();

    // The project's CLogicProgModel, or null without a ladder host.
    const CVisualModel* GetModel() const override;

    // The unit stream of the project file being read (or of the current format when writing).
    void Serialize(CArchive& ar) override;
    void Serialize(CArchive& ar, int formatVersion);

    // A unit without networks gets its title text and four empty networks; one with networks is left alone.
    void InitNew();
    // Appends an empty network; records no undo.
    CNetwork* AddNetwork();
    // Inserts an empty network in front of `before` (at the front when it is not in the list) and records its
    // insertion. False, with the unit unchanged, when the record cannot be taken.
    bool InsertNetwork(CNetwork* before);
    // Deletes the network and makes its successor (or, for the last one, its predecessor) active. Refuses with
    // message 559 to delete the only network. False when nothing was deleted.
    bool DeleteNetwork(CNetwork* network);
    // Rebuilds the operand boxes of every node of the type from its current parameters.
    void RefreshNodesOfType(int nodeTypeId);
    // Deletes every element of the type from the networks; true when any went.
    bool RemoveNodesOfType(int nodeTypeId);

    // Writes the selected networks to the clipboard as "NetworkList".
    bool CopyNetworks();
    // Inserts the clipboard's "NetworkList" in front of the active network, with one undo record. False, with
    // nothing pasted, when the clipboard has no such data. A network that does not read whole (or could not be
    // stored) ends the list: the networks before it are pasted.
    bool PasteNetworks();

    void SetScale(double x, double y) override;
    // Selects the laid-out networks the rectangle meets (placing them first); a single one selects the elements
    // the rectangle meets in it.
    bool SelectInRect(CRect rect) override;

    // Searches from the selection (the active network's active node, or the first network) to the end of the
    // unit. The match becomes the selection and the found network, and sets the found flag; the flag is
    // cleared first.
    bool FindNext(const CFindInfo& criteria);
    // Replaces the found operand, or finds the next match and replaces it; a search reaching the end asks
    // message 583 whether to start again and then replaces nothing. Each replacement is one undo step 466. False
    // when the found element is gone or the network cannot be recorded.
    bool ReplaceOne(const CReplaceInfo& criteria);
    // Replaces every match from the first network on, one undo step each; false when a match's element is not
    // in place.
    bool ReplaceAll(const CReplaceInfo& criteria);

    // The networks in display order, and list access by 0-based index. Positions outside the list answer null.
    const NetworkSequence& GetNetworks() const { return m_networks; }
    qsizetype GetNetworkCount() const { return m_networks.GetCount(); }
    CNetwork* GetNetworkAt(qsizetype index) const { return m_networks.GetAt(index); }
    // The 1-based position of the network in the list; 0 when it is not in it.
    int GetNetworkNumber(const CNetwork* network) const { return int(m_networks.IndexOf(network) + 1); }
    // Inserts in front of the network at `index`, or appends when there is none; the unit becomes its parent.
    CNetwork* InsertNetworkAt(qsizetype index, std::unique_ptr<CNetwork> network);
    // Takes the network at `index` out of the list and clears every reference the unit keeps to it; null when
    // there is none.
    std::unique_ptr<CNetwork> TakeNetworkAt(qsizetype index);

    // Appends the command to the undo list, empties the redo list and marks the project modified.
    void RecordCommand(std::unique_ptr<CEditCommand> command);
    CCommandManager& GetCommandManager() { return m_commands; }
    // Visits the operands of the networks and of the undo and redo steps.
    void VisitOperandTexts(const OperandTextVisit& visit);
    // Undo and redo of the last step; true when a step ran (the project is then marked modified).
    bool Undo();
    bool Redo();

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The label for the three unit types, empty for any other type value.
    QString GetAddressLabel() const;
    void SetAddressLabel(const QString& label) { m_addressLabel = label; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    qint32 GetIntData() const { return m_intData; }
    void SetIntData(qint32 value) { m_intData = value; }
    CTextBox& GetTitle() { return m_title; }
    const CTextBox& GetTitle() const { return m_title; }
    // The networks of the rubber-band selection, each with selection state 2.
    QList<CNetwork*>& GetSelectedNetworks() { return m_selected; }
    // Empties the rubber-band selection: the selected networks, the elements the band selected in a network and
    // the active network's selection state.
    void ClearMultiSelection();
    bool IsFound() const { return m_found != 0; }
    CNetwork* GetFoundNetwork() const { return m_foundNetwork; }
    void SetFound(CNetwork* network);
    // What the mouse is doing in the unit's diagrams: 0 nothing, 1 drawing a parallel link from a junction,
    // 2 the button went down on a junction, 3 it went down elsewhere.
    enum MouseMode { MouseIdle = 0, MouseLinking = 1, MouseOnJunction = 2, MouseElsewhere = 3 };
    int GetMouseMode() const { return m_mouseMode; }
    void SetMouseMode(int mode) { m_mouseMode = mode; }
    // The last mouse point and the rubber band's corners, in the unit's own coordinates.
    const CPoint& GetMousePoint() const { return m_mousePoint; }
    void SetMousePoint(const CPoint& point) { m_mousePoint = point; }
    const CPoint& GetBandAnchor() const { return m_bandAnchor; }
    void SetBandAnchor(const CPoint& point) { m_bandAnchor = point; }
    const CPoint& GetBandCorner() const { return m_bandCorner; }
    void SetBandCorner(const CPoint& point) { m_bandCorner = point; }

    // Which networks are sized and laid out, and which of them are marked for layout again.
    LaidOutNetworks& GetLaidOutNetworks() { return m_laidOut; }
    const LaidOutNetworks& GetLaidOutNetworks() const { return m_laidOut; }
    // A network of the list was marked for layout.
    void NetworkNeedsLayout(CNetwork& network);
    // Puts the network at `index` where the networks in front of it stack it, below the origin, in document
    // coordinates (see LaidOutNetworks::Shift), and gives its number label (when it has one) its number; the
    // network, or null before the unit is sized.
    CNetwork* PlaceNetwork(qsizetype index);
    // Keeps what the layout found of the network at `index`, to stack the others by.
    void SetNetworkExtent(qsizetype index, const NetworkExtent& extent);
    // Gives every network's extent a change, in list order; the networks are then stacked anew.
    void UpdateNetworkExtents(const std::function<void(CNetwork&, NetworkExtent&)>& update);
    // Whether the network is active, selected, has elements selected or was found last: its layout is in use.
    bool HoldsSelection(const CNetwork& network) const;
    // The network whose height span holds y, in document coordinates; -1 when none does or the unit is not sized.
    qsizetype LaidOutNetworkAt(int y) const;

private:
    void AdoptChildren();
    void ForgetNetwork(CNetwork* network);
    // The node of the last match with its network, or null when that element is no longer in place.
    CLadderNode* FoundNode(CNetwork*& network) const;
    // The node's first operand box in selection state 1, or null.
    static CTextBox* SelectedOperand(CLadderNode& node);
    // Records the network for undo and gives the operand the new text.
    bool ReplaceOperand(CNetwork& network, CTextBox& operand, const QString& text);
    static std::unique_ptr<CNetwork> MakeNetwork();

    QString m_name;
    QString m_addressLabel;
    qint32 m_intData = 0;
    int m_type = MainProgram;
    CCommandManager m_commands;
    NetworkSequence m_networks;
    QList<CNetwork*> m_selected;
    // The networks whose elements the rubber band selected (at most a few).
    QList<CNetwork*> m_elementSelections;
    qint32 m_found = 0;
    CNetwork* m_foundNetwork = nullptr;
    CTextBox m_title;
    int m_mouseMode = MouseIdle;
    CPoint m_mousePoint;
    CPoint m_bandAnchor;
    CPoint m_bandCorner;
    LaidOutNetworks m_laidOut;
};
