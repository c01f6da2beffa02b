#pragma once
#include <QString>
#include <QStringView>

class QValidator;
class QObject;

// Dotted IPv4 text of an address held with its first octet in the most significant byte.
namespace IpAddressText {

// "192.168.100.120" for 0xC0A86478.
QString Format(quint32 address);
// The address of a dotted text of up to four fields of 0..255; missing or blank fields count as 0, as in an
// IP-address control. Text the validator below refuses gives 0.
quint32 Parse(QStringView text);
// Lets an edit box take only such text.
QValidator* NewValidator(QObject* parent);

} // namespace IpAddressText
