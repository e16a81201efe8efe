#pragma once
// The state a manual section or procedure window keeps besides its text, as
// a model without widgets: which version is shown (master or own), the
// document-control fields (Issue, Date, Authorized by) with their sample
// values, whether the fields can be edited, and the change state (DataChanged
// and the Save tool's enabled state). The field row and the version switch
// are bound to it; the windows configure it.

#include <QObject>
#include <QString>

// The signatory of the sample fields.
inline const char *const SampleSignatory = "Helen M. Corrigan";

// The Mode tool's texts by version.
QString modeCaption(bool ownVersion);
QString modeToolTip(bool ownVersion);

class DocumentControlModel : public QObject
{
    Q_OBJECT
public:
    // `resetDate` is the sample date a reset writes ("99/3/31" in the
    // manual, "99/03/31" in the procedures); Load writes "99/03/31".
    explicit DocumentControlModel(const QString &resetDate, QObject *parent = nullptr);

    // ---- version ----
    // -1 while the own version is shown, 0 for the master version.
    qint32 IsOwnVersion() const { return m_own ? -1 : 0; }
    bool ownVersion() const { return m_own; }
    void setOwnVersion(bool own);
    // The version a print request passes: 2 own, 1 master.
    qint32 printVersion() const { return m_own ? 2 : 1; }

    // ---- change state ----
    bool DataChanged() const { return m_changed; }
    void setDataChanged(bool changed) { m_changed = changed; }
    bool saveEnabled() const { return m_saveEnabled; }
    void setSaveEnabled(bool enabled);
    // A user edit of the text or of a field: changed, Save enabled.
    void noteEdit();
    // Changed flag off and Save disabled (a print request, a switch to master).
    void clearChange();

    // ---- fields ----
    QString issue() const { return m_issue; }
    QString date() const { return m_date; }
    QString authorized() const { return m_authorized; }
    // Set from what the user typed: no echo to the widgets.
    void setIssueFromUser(const QString &text) { m_issue = text; }
    void setDateFromUser(const QString &text) { m_date = text; }
    void setAuthorizedFromUser(const QString &text) { m_authorized = text; }
    bool fieldsEnabled() const { return m_fieldsEnabled; }
    void setFieldsEnabled(bool enabled);

    // Load's values: Issue "1", Date "99/03/31", the sample signatory.
    void loadSamples();
    // The reset: the same with the reset date, then the date shown long.
    void resetFields();
    // The date shown as "March 31, 1999" / "1999/03/31"; a text that is no
    // date stays as it is.
    void showDateLong();
    void showDateForEditing();
    // A date field that is no date (or empty) becomes today's short date.
    void RepairDocumentDate();

signals:
    void fieldsChanged();
    void fieldsEnabledChanged(bool enabled);
    void saveEnabledChanged(bool enabled);
    void versionChanged(bool own);

private:
    void setFields(const QString &issue, const QString &date, const QString &authorized);
    void setDate(const QString &date);

    QString m_resetDate;
    bool m_own = false;
    bool m_changed = false;
    bool m_saveEnabled = false;
    bool m_fieldsEnabled = false;
    QString m_issue, m_date, m_authorized;
};
