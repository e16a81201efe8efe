#include "viewers/common/DocumentFieldRow.h"

#include "core/DocumentControl.h"
#include "platform/forms/Geometry.h"
#include "platform/widgets/WidgetFonts.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

DocumentFieldRow::DocumentFieldRow(DocumentControlModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("pnlBottom"));
    // The labels' design widths hold their texts in a small sans-serif face
    // (8-point bitmap glyphs on the original system, 7.5 points here).
    setFont(platform::arialFont(7.5));
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QLatin1String(text), this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        // Label tops are where the text starts, so that labels of different
        // heights read on one line with the fields.
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto field = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEnabled(false);
        e->installEventFilter(this);
        return e;
    };
    lblIssue = label("lblIssue", "Issue:");
    txtIssue = field("txtIssue");
    lblDate = label("lblDate", "Date:");
    txtDate = field("txtDate");
    lblAuthorized = label("lblAuthorized", "Authorized by:");
    txtAuthorized = field("txtAuthorized");

    // Typed text goes to the model; textEdited is the user's alone.
    connect(txtIssue, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model->setIssueFromUser(t);
        m_model->noteEdit();
    });
    connect(txtDate, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model->setDateFromUser(t);
        m_model->noteEdit();
    });
    connect(txtAuthorized, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model->setAuthorizedFromUser(t);
        m_model->noteEdit();
    });
    connect(model, &DocumentControlModel::fieldsChanged, this, &DocumentFieldRow::showModel);
    connect(model, &DocumentControlModel::fieldsEnabledChanged, this, [this](bool on) {
        for (QLineEdit *e : {txtIssue, txtDate, txtAuthorized})
            e->setEnabled(on);
    });

    showModel();
}

void DocumentFieldRow::showModel()
{
    auto show = [](QLineEdit *e, const QString &text) {
        if (e->text() != text)
            e->setText(text);
    };
    show(txtIssue, m_model->issue());
    show(txtDate, m_model->date());
    show(txtAuthorized, m_model->authorized());
}

void DocumentFieldRow::applyLayout(const DocumentLayout &layout)
{
    auto place = [](QWidget *w, const std::optional<QRectF> &r) {
        if (r)
            w->setGeometry(platform::twipsRect(*r));
    };
    place(this, layout.bottom);
    place(lblIssue, layout.lblIssue);
    place(txtIssue, layout.txtIssue);
    place(lblDate, layout.lblDate);
    place(txtDate, layout.txtDate);
    place(lblAuthorized, layout.lblAuthorized);
    place(txtAuthorized, layout.txtAuthorized);
}

bool DocumentFieldRow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // A key that types (Backspace included) counts as an edit, as a key
        // released in the Date field does.
        if (!static_cast<QKeyEvent *>(event)->text().isEmpty())
            m_model->noteEdit();
        break;
    case QEvent::KeyRelease:
        if (watched == txtDate)
            m_model->noteEdit();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A context menu taking the focus is no move to another control:
        // the text the user is editing stays as it stands.
        if (watched == txtDate && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn)
                m_model->showDateForEditing();
            else
                m_model->showDateLong();
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
