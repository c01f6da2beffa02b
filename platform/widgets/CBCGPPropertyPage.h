#pragma once
#include "platform/widgets/TemplateControl.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class ResourceLibrary;

// One page of a property sheet, built from a dialog template of the resource library the first time the sheet
// shows it. A page never shown has no widget: the sheet neither checks it nor runs its OnOK, so it writes
// nothing. Derived pages copy their data in OnInitDialog, check it in DoDataExchange and write it in OnOK.
class CBCGPPropertyPage {
public:
    CBCGPPropertyPage(ResourceLibrary& resources, int templateId);
    virtual ~CBCGPPropertyPage();
    CBCGPPropertyPage(const CBCGPPropertyPage&) = delete;
    CBCGPPropertyPage& operator=(const CBCGPPropertyPage&) = delete;

    int TemplateId() const { return m_templateId; }
    // The template's caption; empty when the library lacks the template.
    QString GetTitle() const;

    bool IsCreated() const { return !m_widget.isNull(); }
    // Null until created.
    QWidget* GetWidget() const { return m_widget; }
    // Builds the page inside parent and runs OnInitDialog; only the first call does anything.
    void Create(QWidget* parent);

    // The page is about to be left (for another page, or for OK): saves and checks its data. False keeps it
    // current.
    virtual bool OnKillActive() { return UpdateData(true); }
    // OK of the sheet, after every created page passed its check.
    virtual void OnOK() {}

    // Runs DoDataExchange; false when a check refused a value (its message has been shown).
    bool UpdateData(bool saveAndValidate = true) { return DoDataExchange(saveAndValidate); }

protected:
    virtual void OnInitDialog() {}
    virtual bool DoDataExchange(bool /*saveAndValidate*/) { return true; }

    ResourceLibrary& Resources() const { return m_resources; }

    // The control "c<id>" of the page; a hidden stand-in (and a warning) when the template lacks it.
    template <class T> T* Control(int id) {
        return TemplateControl::Find<T>(*m_widget, id, [this](const QString& name) { WarnMissing(name); });
    }

private:
    void WarnMissing(const QString& what) const;

    ResourceLibrary& m_resources;
    int m_templateId;
    QPointer<QWidget> m_widget;
};
