/*
 * Keeps a window's document-control state and reports changes to bound widgets through signals.
 * The version, Save and editability setters signal only on a real change, but every write through
 * setFields or setDate raises fieldsChanged. Date reformatting goes through the DocumentDates
 * parsers, so a text that is no date is kept as typed.
 */
#include "core/DocumentControl.h"

#include "core/DocumentDates.h"

QString modeCaption(bool ownVersion)
{
    return ownVersion ? QStringLiteral("Go to Master") : QStringLiteral(" Go to Own ");
}

QString modeToolTip(bool ownVersion)
{
    return ownVersion ? QStringLiteral("Go to Master Version") : QStringLiteral("Go to Own Version");
}

DocumentControlModel::DocumentControlModel(const QString &resetDate, QObject *parent)
    : QObject(parent), m_resetDate(resetDate)
{}

void DocumentControlModel::setOwnVersion(bool own)
{
    if (m_own == own)
        return;
    m_own = own;
    emit versionChanged(own);
}

void DocumentControlModel::setSaveEnabled(bool enabled)
{
    if (m_saveEnabled == enabled)
        return;
    m_saveEnabled = enabled;
    emit saveEnabledChanged(enabled);
}

void DocumentControlModel::noteEdit()
{
    // m_changed is set on every edit, but saveEnabledChanged fires only on the first edit after
    // Save was disabled.
    m_changed = true;
    setSaveEnabled(true);
}

void DocumentControlModel::clearChange()
{
    m_changed = false;
    setSaveEnabled(false);
}

void DocumentControlModel::setFieldsEnabled(bool enabled)
{
    if (m_fieldsEnabled == enabled)
        return;
    m_fieldsEnabled = enabled;
    emit fieldsEnabledChanged(enabled);
}

void DocumentControlModel::loadSamples()
{
    setFields(QStringLiteral("1"), QStringLiteral("99/03/31"), QLatin1String(SampleSignatory));
}

void DocumentControlModel::resetFields()
{
    // Two fieldsChanged signals can follow: one from setFields, and one from showDateLong when the
    // long form differs, as "99/3/31" becoming "March 31, 1999".
    setFields(QStringLiteral("1"), m_resetDate, QLatin1String(SampleSignatory));
    showDateLong();
}

void DocumentControlModel::showDateLong()
{
    setDate(asLongDocumentDate(m_date));
}

void DocumentControlModel::showDateForEditing()
{
    setDate(asEditDocumentDate(m_date));
}

void DocumentControlModel::RepairDocumentDate()
{
    // Only a text that fails to parse is replaced, so a valid date keeps whatever accepted form it
    // was typed in.
    if (!parseDocumentDate(m_date))
        setDate(shortDocumentDate(documentToday()));
}

void DocumentControlModel::setFields(const QString &issue, const QString &date, const QString &authorized)
{
    m_issue = issue;
    m_date = date;
    m_authorized = authorized;
    emit fieldsChanged();
}

void DocumentControlModel::setDate(const QString &date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit fieldsChanged();
}
