/*
 * Drives the rich text views through their public interface with QTest key and mouse events, and
 * checks the resulting text, selection or spied signal arguments. Areas covered are RTF and plain
 * loading, selection by start and length, the SelChange, Click, MouseUp and MouseMove signals,
 * context menus, change reporting and undo after program loads, the lock and edit switches, and
 * the right margin that limits wrapping. Positions and margins are in twips, at 15 per pixel, as
 * the margin cases show. Checks that depend on layout wait for the window to be exposed and
 * process pending events before reading widths.
 */
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/VelRich.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using platform::RichTextBox;
using platform::VelRich;

namespace {

// Both paragraphs use \fs24, which is 12 points in half-point units. The second run of the first
// paragraph is bold, and rtfRoundTrip checks both the bold flag and the 12.0 size.
const QByteArray kTwoParagraphs =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
    "\\pard\\plain\\f0\\fs24 Hello \\plain\\f0\\fs24\\b bold\\par \\plain\\f0\\fs24 World\\par }";

// Returns the selection as QTextCursor reports it, so a paragraph break appears as
// QChar::ParagraphSeparator rather than \n.
QString selectedText(const QTextEdit &view)
{
    return view.textCursor().selectedText();
}

} // namespace

class TestRichText : public QObject
{
    Q_OBJECT
private slots:
    void rtfRoundTrip();
    void textThatIsNoRtfShowsAsPlainText();
    void selection_data();
    void selection();
    void selChangeOncePerMoveOrSelection();
    void mouseReportsInTwips_data();
    void mouseReportsInTwips();
    void moveReportsWithoutButton();
    void standardViewHasNoContextMenu();
    void programLoadRaisesNoChangeAndLeavesNoUndo();
    void typingRaisesChange();
    void switchesDecideEditing_data();
    void switchesDecideEditing();
    void lockedStandardViewCopiesButKeepsText();
    void rightMarginClampedToView();
    void placedWithMarginWrapsAsMovedThenMargined_data();
    void placedWithMarginWrapsAsMovedThenMargined();
};

void TestRichText::rtfRoundTrip()
{
    RichTextBox first;
    first.setTextRTF(kTwoParagraphs);
    QCOMPARE(first.Text(), QString("Hello bold\nWorld\n")); // the last mark leaves an empty paragraph

    VelRich second;
    // Feeds the first view's RTF output into a VelRich, so the check covers writing as well as
    // reading: both the text and the character formats must survive.
    second.setTextRTF(first.TextRTF());
    QCOMPARE(second.Text(), first.Text());
    const QTextBlock block = second.document()->firstBlock();
    QTextCursor c(block);
    // Offsets count from the block start: H is 0, the space is 5 and b is 6, so 7 falls on the o
    // of bold and 2 falls on the first l of Hello.
    c.setPosition(block.position() + 7); // inside "bold"
    QVERIFY(c.charFormat().font().bold());
    c.setPosition(block.position() + 2); // inside "Hello"
    QVERIFY(!c.charFormat().font().bold());
    QCOMPARE(c.charFormat().font().pointSizeF(), 12.0);
}

void TestRichText::textThatIsNoRtfShowsAsPlainText()
{
    // The tour hands over "(none)" for a page without a body.
    RichTextBox view;
    view.setTextRTF("(none)");
    QCOMPARE(view.Text(), QString("(none)"));
}

void TestRichText::selection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("wantStart");
    QTest::addColumn<int>("wantLength");
    QTest::addColumn<QString>("wantText");
    // "Hello" + paragraph break + "World": the break counts one character.
    QTest::newRow("within a paragraph") << 1 << 3 << 1 << 3 << "ell";
    QTest::newRow("across the break") << 3 << 4 << 3 << 4 << QString("lo") + QChar::ParagraphSeparator + "W";
    QTest::newRow("caret only") << 6 << 0 << 6 << 0 << "";
    // The text has 11 characters (Hello, one break, World), so positions run from 0 to 11. A start
    // of 8 with a length of 50 is cut back to 3, which selects r, l and d.
    QTest::newRow("length past the end") << 8 << 50 << 8 << 3 << "rld";
    // A start beyond 11 lands at the end, with nothing selected.
    QTest::newRow("start past the end") << 99 << 2 << 11 << 0 << "";
    // A negative start is raised to 0, and the length then applies from there.
    QTest::newRow("negative start") << -4 << 2 << 0 << 2 << "He";
    QTest::newRow("negative length") << 2 << -1 << 2 << 0 << "";
}

void TestRichText::selection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, wantStart);
    QFETCH(int, wantLength);
    QFETCH(QString, wantText);

    RichTextBox view;
    view.setTextPlain("Hello\nWorld");
    view.setSelLength(2); // an earlier selection must not survive a new start
    view.setSelStart(start);
    // A length of 0 right after setSelStart shows that the new start collapsed the earlier
    // 2-character selection. Only then is the new length applied.
    QCOMPARE(view.SelLength(), 0);
    view.setSelLength(length);
    QCOMPARE(view.SelStart(), wantStart);
    QCOMPARE(view.SelLength(), wantLength);
    QCOMPARE(selectedText(view), wantText);
}

void TestRichText::selChangeOncePerMoveOrSelection()
{
    RichTextBox view;
    view.setTextPlain("Hello World");
    view.show();
    // The spy is attached after loading, so setTextPlain is not counted. Each caret move,
    // extension or programmatic change below must add exactly one report.
    QSignalSpy spy(&view, &RichTextBox::SelChange);

    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(view.SelLength(), 1);
    // A plain Right while a selection is active collapses the one-character selection, which
    // counts as one change.
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(spy.count(), 3);

    view.setSelStart(5);
    QCOMPARE(spy.count(), 4);
    view.setSelStart(5); // no change, no report
    QCOMPARE(spy.count(), 4);
    view.setSelLength(3);
    QCOMPARE(spy.count(), 5);
}

void TestRichText::mouseReportsInTwips_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("wantButton");
    QTest::addColumn<int>("wantShift");
    QTest::addColumn<bool>("wantClick");
    // Expected button codes are 1 for left, 2 for right and 4 for middle. The shift code is 1 for
    // Shift alone and 6 for Ctrl with Alt. Only the left button, with or without Shift, is
    // expected to raise Click.
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << 1 << 0 << true;
    QTest::newRow("left with shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << 1 << true;
    QTest::newRow("right with ctrl+alt") << Qt::RightButton
                                         << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << 2 << 6
                                         << false;
    QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << 4 << 0 << false;
}

void TestRichText::mouseReportsInTwips()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, wantButton);
    QFETCH(int, wantShift);
    QFETCH(bool, wantClick);

    RichTextBox view;
    view.resize(300, 200);
    view.setTextPlain("Hello World");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy up(&view, &RichTextBox::MouseUp);
    QSignalSpy click(&view, &RichTextBox::Click);
    int caretAtRelease = -1;
    // Records the caret at the moment MouseUp is delivered, to prove the press and release have
    // already moved the caret by then.
    connect(&view, &RichTextBox::MouseUp, &view, [&] { caretAtRelease = view.SelStart(); });

    // The point is 44 by 9 pixels in viewport coordinates, so at 15 twips per pixel the report
    // carries 660 and 135.
    const QPoint at(44, 9);
    QTest::mouseClick(view.viewport(), button, modifiers, at);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), wantButton);
    QCOMPARE(up.at(0).at(1).toInt(), wantShift);
    QCOMPARE(up.at(0).at(2).toDouble(), 660.0);
    QCOMPARE(up.at(0).at(3).toDouble(), 135.0);
    QCOMPARE(click.count(), wantClick ? 1 : 0);
    if (button == Qt::LeftButton && !modifiers) // the click has placed the caret before the report
        QVERIFY(caretAtRelease > 0);
}

void TestRichText::moveReportsWithoutButton()
{
    RichTextBox view;
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy move(&view, &RichTextBox::MouseMove);
    // Built by hand with Qt::NoButton, so the report gives both button and shift as 0. The
    // position (10, 20) in pixels becomes 150 and 300 twips.
    QMouseEvent event(QEvent::MouseMove, QPointF(10, 20), view.viewport()->mapToGlobal(QPointF(10, 20)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0), (QList<QVariant>{0, 0, 150.0, 300.0}));
}

void TestRichText::standardViewHasNoContextMenu()
{
    // Sends a context menu request to the viewport and reports whether a popup appeared. A menu's
    // exec runs its own event loop, so the zero timer fires inside it, records the popup and
    // closes it, which lets sendEvent return. With no menu, the timer fires during processEvents
    // and finds nothing.
    auto menuShownOn = [](QTextEdit &view) {
        view.resize(200, 100);
        view.show();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view.viewport(), &event);
        QCoreApplication::processEvents();
        return shown;
    };
    QTextEdit plain; // the fixture does raise a menu on a widget that has one
    QVERIFY(menuShownOn(plain));
    RichTextBox view;
    QVERIFY(!menuShownOn(view));
}

void TestRichText::programLoadRaisesNoChangeAndLeavesNoUndo()
{
    VelRich view;
    view.show();
    QSignalSpy change(&view, &VelRich::Change);
    // Typing first gives the document an undo history and raises Change. The load must then clear
    // that history and raise no Change of its own.
    QTest::keyClicks(&view, "typed");
    QVERIFY(view.document()->isUndoAvailable());
    // Discards the Change reports from typing, so only the loads are counted.
    change.clear();

    view.setTextRTF(kTwoParagraphs); // replaces the edit entirely
    QCOMPARE(view.Text(), QString("Hello bold\nWorld\n"));
    QCOMPARE(change.count(), 0);
    QVERIFY(!view.document()->isUndoAvailable());
    QCOMPARE(view.SelStart(), 0);

    view.setTextPlain("plain");
    QCOMPARE(change.count(), 0);
    QVERIFY(!view.document()->isUndoAvailable());
    QTest::keySequence(&view, QKeySequence::Undo); // nothing to undo: the load stays
    QCOMPARE(view.Text(), QString("plain"));
}

void TestRichText::typingRaisesChange()
{
    VelRich view;
    view.setTextPlain("text");
    view.show();
    QSignalSpy change(&view, &VelRich::Change);
    // A load leaves the caret at 0, as the load test checks, so the X key lands before the text
    // and gives xtext.
    QTest::keyClick(&view, Qt::Key_X);
    QCOMPARE(change.count(), 1);
    QCOMPARE(view.Text(), QString("xtext"));
}

void TestRichText::switchesDecideEditing_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("editable");
    // Only an unlocked view with edit on accepts changes. Either a lock or edit off on its own
    // keeps the text read-only.
    QTest::newRow("own version") << false << true << true;
    QTest::newRow("master version") << true << false << false;
    QTest::newRow("locked, edit on") << true << true << false;
    QTest::newRow("unlocked, edit off") << false << false << false;
}

void TestRichText::switchesDecideEditing()
{
    QFETCH(bool, lock);
    QFETCH(bool, edit);
    QFETCH(bool, editable);

    VelRich view;
    view.setRichLockFlag(lock);
    view.setRichEditFlag(edit);
    view.setTextPlain("Hello");
    // RichUpdate is called after both switches and the load, before the view is shown, and the
    // expectations rely on the switches being in force by the time of the key events.
    view.RichUpdate();
    view.show();
    // Clearing the clipboard first means the later comparison proves this view's copy, not a
    // leftover value.
    QGuiApplication::clipboard()->clear();
    QSignalSpy change(&view, &VelRich::Change);

    view.selectAll();
    QTest::keySequence(&view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Hello")); // copy works in every state

    // When editable, Cut empties the text and typing then gives ab. Otherwise both are ignored,
    // Hello stays and no Change is raised.
    QTest::keySequence(&view, QKeySequence::Cut);
    QTest::keyClicks(&view, "ab");
    QCOMPARE(view.Text(), editable ? QString("ab") : QString("Hello"));
    QCOMPARE(change.count() > 0, editable);
}

void TestRichText::lockedStandardViewCopiesButKeepsText()
{
    RichTextBox view;
    view.setLocked(true);
    view.setTextPlain("Hello");
    view.show();
    QGuiApplication::clipboard()->clear();
    // The caret is at 1, then two shifted steps select the e and the first l, so the copy gives
    // el.
    view.setSelStart(1);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier); // keyboard selection still works
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view.SelLength(), 2);
    QTest::keySequence(&view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("el"));
    // Both Cut and the typed Z are refused while the view is locked.
    QTest::keySequence(&view, QKeySequence::Cut);
    QTest::keyClick(&view, Qt::Key_Z);
    QCOMPARE(view.Text(), QString("Hello"));

    view.setLocked(false);
    // Once unlocked, the selection el is still active, so Z replaces it: H plus z plus lo gives
    // Hzlo.
    QTest::keyClick(&view, Qt::Key_Z);
    QCOMPARE(view.Text(), QString("Hzlo"));
}

void TestRichText::rightMarginClampedToView()
{
    VelRich view;
    // The vertical bar stays off, so the long text cannot add a scroll bar and narrow the viewport
    // after viewWidth has been read.
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(300, 200);
    view.setTextPlain(QString("word ").repeated(200));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const qreal viewWidth = view.viewport()->width();
    // Processes events first, so any pending resize or margin relayout has happened before the
    // width is read.
    auto textWidth = [&] {
        QCoreApplication::processEvents();
        return view.document()->textWidth();
    };

    // The margin is given in twips, at 15 per pixel.
    view.setRichRightMargin(1500); // 100 px
    QCOMPARE(textWidth(), 100.0);

    // 30000 twips is 2000 px, more than the 300 px view, so the width falls back to the viewport's
    // own.
    view.setRichRightMargin(30000); // wider than the view: the view's width
    QCOMPARE(textWidth(), viewWidth);
    // A zero maximum means the text never scrolls sideways.
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);

    view.setRichRightMargin(3000); // 200 px, then the view shrinks below it
    QCOMPARE(textWidth(), 200.0);
    // At 150 px wide, the 200 px margin no longer fits, so the text width follows the viewport.
    view.resize(150, 200);
    QCOMPARE(textWidth(), qreal(view.viewport()->width()));
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    view.resize(400, 200); // and grows again: the margin holds
    QCOMPARE(textWidth(), 200.0);
}

// Moving the view with its margin in one step wraps the text as moving it
// and then setting the margin does, whichever way the width goes and
// whether or not the margin fits.
void TestRichText::placedWithMarginWrapsAsMovedThenMargined_data()
{
    QTest::addColumn<QList<QRect>>("places");
    QTest::addColumn<QList<int>>("margins");
    const QRect small(0, 0, 200, 150), large(0, 0, 500, 300), narrow(0, 0, 90, 300);
    // Margins are in twips: 6000 is 400 px, which fits the 500 px view but not the 90 px one, and
    // 0 drops the margin.
    QTest::newRow("grows past the margin") << QList<QRect>{small, large} << QList<int>{0, 6000};
    QTest::newRow("shrinks below the margin") << QList<QRect>{large, narrow} << QList<int>{6000, 6000};
    // The repeated place with a new margin changes only the margin: 2000 is about 133 px and 7000
    // about 467 px.
    QTest::newRow("grows, margin kept") << QList<QRect>{small, large, large} << QList<int>{2000, 2000, 7000};
    QTest::newRow("margin dropped") << QList<QRect>{large, small} << QList<int>{6000, 0};
}

void TestRichText::placedWithMarginWrapsAsMovedThenMargined()
{
    QFETCH(QList<QRect>, places);
    QFETCH(QList<int>, margins);
    // Both views share one host, so their geometry is relative to it and they start with identical
    // sizes and text.
    QWidget host;
    host.resize(600, 400);
    VelRich placed(&host), stepwise(&host);
    for (VelRich *v : {&placed, &stepwise}) {
        v->setTextPlain(QString("word ").repeated(400));
        v->setGeometry(places.first());
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int i = 0; i < places.size(); ++i) {
        // placed does the move and the margin in one call, stepwise in two. After events are
        // processed, the wrap mode, text width, stored margin and geometry must agree at each
        // step.
        placed.placeWrapped(places.at(i), margins.at(i));
        stepwise.setGeometry(places.at(i));
        stepwise.setRichRightMargin(margins.at(i));
        QCoreApplication::processEvents();
        QCOMPARE(placed.lineWrapMode(), stepwise.lineWrapMode());
        QCOMPARE(placed.document()->textWidth(), stepwise.document()->textWidth());
        QCOMPARE(placed.RichRightMargin(), margins.at(i));
        QCOMPARE(placed.geometry(), places.at(i));
    }
}

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
