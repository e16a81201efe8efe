#pragma once
// The document-control row (pnlBottom): Issue, Date and Authorized by, each
// a label and a text field, bound to the document-control model. What the
// user types goes to the model and counts as an edit; what the model sets
// shows in the fields. The Date field shows "yyyy/mm/dd" while it has the
// focus and the long form otherwise, except while a pop-up menu holds the
// focus.

#include "core/DocumentLayout.h"

#include <QWidget>

class DocumentControlModel;
class QLabel;
class QLineEdit;

class DocumentFieldRow : public QWidget
{
    Q_OBJECT
public:
    DocumentFieldRow(DocumentControlModel *model, QWidget *parent = nullptr);

    QLabel *lblIssue, *lblDate, *lblAuthorized;
    QLineEdit *txtIssue, *txtDate, *txtAuthorized;

    // Takes the row's place and its controls' places; parts the layout
    // leaves out keep theirs.
    void applyLayout(const DocumentLayout &layout);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showModel();

    DocumentControlModel *m_model;
};
