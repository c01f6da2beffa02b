#pragma once
#include "ladder/CVisualEntity.h"
#include "platform/ColorRef.h"

#include <QFont>
#include <QString>
#include <memory>

class CParaType;

// A text of a ladder program: an operand of a node, a network title or comment, or a program unit title.
// Its owner (node, network or unit) is its parent. Stored: kind, text, edit style and position code.
class CTextBox : public CVisualEntity {
    DECLARE_SERIAL_CLASS(CTextBox)

public:
    enum Kind { Operand = 1, NetworkTitle = 2, NetworkComment = 3, UnitTitle = 4 };
    // The fonts boxes are drawn in; every box of a kind shares the one font.
    enum FontKind : quint8 { TextFont, NetworkNumberFont };
    // The place, size and colours a box starts with. A network's title and comment start with those of their
    // role, shared by every network until the box is laid out or changed, so that the many networks of a large
    // project that were never shown hold no placement for them.
    enum Preset : quint8 { NoPreset, NetworkTitlePreset, NetworkCommentPreset };

    CTextBox();

    const CVisualModel* GetModel() const override;
    void Serialize(CArchive& ar) override;

    QString GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    // The first parameter type of a node just inserted, for the operand editor. The box shares it (see
    // CLadderNodeType::ShareParam), so a reload of the catalogs cannot leave it dangling.
    const CParaType* GetParaType() const;
    void SetParaType(std::shared_ptr<const CParaType> paraType);
    // Width, height and colours are layout and drawing data: 1, 1 and white until set.
    int GetWidth() const;
    void SetWidth(int width);
    int GetHeight() const;
    void SetHeight(int height);
    quint32 GetEditStyle() const { return m_editStyle; }
    void SetEditStyle(quint32 style) { m_editStyle = style; }
    // Low two bits: 0 left, 1 centred, 2 right.
    int GetPositionCode() const { return m_positionCode; }
    void SetPositionCode(int code) { m_positionCode = code; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    COLORREF GetBackColor() const;
    void SetBackColor(COLORREF color);
    COLORREF GetTextColor() const;
    void SetTextColor(COLORREF color);
    const QFont& GetFont() const;
    void SetFontKind(FontKind kind) { m_fontKind = kind; }
    void SetPreset(Preset preset) { m_preset = preset; }

protected:
    std::unique_ptr<Placement> NewPlacement() const override;
    const Placement* DefaultPlacement() const override;
    // Also a parameter type, and the size of a box with a preset when it is not the preset's: layout measures
    // only the others.
    bool HoldsSettings() const override;

private:
    // The box's size and colours, held in its placement. The parameter type is there too: only the operands of a
    // node just inserted have one, and they are laid out and shown for their entry.
    struct BoxPlacement : Placement {
        int width = kDefaultSize;
        int height = kDefaultSize;
        COLORREF backColor = kDefaultColor;
        COLORREF textColor = kDefaultColor;
        std::shared_ptr<const CParaType> paraType;
    };
    static constexpr int kDefaultSize = 1;
    static constexpr COLORREF kDefaultColor = 0xFFFFFF;

    // The bytes first, so that they fill the padding at the end of the base.
    FontKind m_fontKind = TextFont;
    Preset m_preset = NoPreset;
    int m_kind = 0;
    int m_positionCode = 1;
    quint32 m_editStyle = 0;
    QString m_text = QStringLiteral("CTextBox");
};
