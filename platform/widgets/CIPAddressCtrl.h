#pragma once
#include <QFrame>
#include <array>

class QLineEdit;

// An IPv4 address entry of four fields of 0 to 255 between fixed dots. Only digits can be typed, and no field
// takes a value above 255; '.' or a blank moves to the next field, as does a field's third digit, and
// Backspace at the start of a field goes back into the previous one. Addresses hold the first octet in the
// most significant byte.
class CIPAddressCtrl : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFieldCount = 4;

    explicit CIPAddressCtrl(QWidget* parent = nullptr);

    void SetAddress(quint32 address);
    // The address, blank fields counting as 0; returns how many fields are not blank.
    int GetAddress(quint32& address) const;

    // Field 0 to 3, left to right.
    QLineEdit* Field(int index) const { return m_fields.at(static_cast<std::size_t>(index)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(QObject* field) const;
    void MoveTo(int index, bool selectAll, bool atEnd);

    std::array<QLineEdit*, kFieldCount> m_fields{};
};
