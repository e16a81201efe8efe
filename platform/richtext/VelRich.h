#pragma once

#include "platform/richtext/RichTextView.h"

namespace platform {

// The editing view of the manual and procedure windows. The text can be
// changed only while the read-only switch is off and the edit switch is on;
// otherwise it can still be selected and copied.
class VelRich : public RichTextView
{
    Q_OBJECT
    Q_PROPERTY(bool RichLockFlag READ RichLockFlag WRITE setRichLockFlag)
    Q_PROPERTY(bool RichEditFlag READ RichEditFlag WRITE setRichEditFlag)
    Q_PROPERTY(int RichRightMargin READ RichRightMargin WRITE setRichRightMargin)
public:
    explicit VelRich(QWidget *parent = nullptr);

    bool RichLockFlag() const { return m_lock; }
    void setRichLockFlag(bool lock);
    bool RichEditFlag() const { return m_edit; }
    void setRichEditFlag(bool edit);

    // Wrap position in twips from the left edge (see RichTextView).
    int RichRightMargin() const { return wrapTwips(); }
    void setRichRightMargin(int twips) { setWrapTwips(twips); }

    // Brings the view up to date with its switches and margin and redraws it.
    void RichUpdate();

signals:
    // The user changed the text; a text set by the program raises none.
    void Change();

private:
    void applySwitches();

    bool m_lock = false;
    bool m_edit = true;
};

} // namespace platform
