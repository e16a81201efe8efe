#pragma once

#include <QByteArray>
#include <QTextEdit>

namespace platform {

// What the standard view (RichTextBox) and the editing view (VelRich) share:
// RTF in and out, plain text, the selection in characters, a right margin in
// twips and the selection-change report. The two views stay distinct classes
// because the Edit menu treats them differently.
class RichTextView : public QTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QByteArray TextRTF READ TextRTF WRITE setTextRTF)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
public:
    explicit RichTextView(QWidget *parent = nullptr);

    // The whole text as one RTF document. Setting replaces the whole previous
    // text; it leaves nothing to undo, raises no change report and puts the
    // caret at the start. Bytes that are no RTF are shown as plain text.
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray &rtf);

    // The plain text, never interpreted as markup; set like setTextRTF.
    QString Text() const;
    void setTextPlain(const QString &text);

    // Selection in characters of the plain text (a paragraph break counts one).
    // Setting the start collapses the selection there; setting the length
    // keeps the start. Both clamp to the text.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);

    // Moves the view and sets its wrap position in twips (see setWrapTwips)
    // for the width it is given before it has it: the text is laid out at
    // that width once, not at the old width first.
    void placeWrapped(const QRect &geometry, int twips);

    // True while a text is being loaded by the program, not typed.
    bool isLoading() const { return m_loading; }

signals:
    // The caret moved or the selection changed; raised once per change.
    void SelChange();

protected:
    // Wrap position in twips from the left edge, never wider than the view;
    // 0 or less wraps at the view's width.
    void setWrapTwips(int twips);
    int wrapTwips() const { return m_wrapTwips; }
    void applyWrap();

    // Read-only keeps mouse and keyboard selection so that Copy still works.
    void setEditable(bool editable);

    void resizeEvent(QResizeEvent *event) override;
    // A paste with nothing usable on the clipboard pastes nothing: Qt's text
    // control does not survive being handed data without any content.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void applyWrapFor(int viewportWidth);
    template <typename Load>
    void loadQuietly(Load &&load);
    void noteSelection();

    bool m_loading = false;
    int m_wrapTwips = 0;
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
};

} // namespace platform
