/*
 * Raises Change only for edits made outside program loads, and works out whether the view is
 * editable from the lock and edit switches each time either one changes.
 */
#include "platform/richtext/VelRich.h"

namespace platform {

VelRich::VelRich(QWidget *parent) : RichTextView(parent)
{
    connect(this, &QTextEdit::textChanged, this, [this] {
        // textChanged fires during loads too; this check drops those.
        if (!isLoading())
            emit Change();
    });
    applySwitches();
}

void VelRich::setRichLockFlag(bool lock)
{
    m_lock = lock;
    applySwitches();
}

void VelRich::setRichEditFlag(bool edit)
{
    m_edit = edit;
    applySwitches();
}

void VelRich::applySwitches()
{
    setEditable(m_edit && !m_lock);
}

void VelRich::RichUpdate()
{
    applySwitches();
    applyWrap();
    viewport()->update();
}

} // namespace platform
