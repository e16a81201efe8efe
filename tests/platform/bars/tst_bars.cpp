#include "platform/bars/BarControl.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using platform::BarBand;
using platform::BarControl;
using platform::BarTool;

namespace {

// A menu bar opening one pop-up, a second pop-up repeating a tool name, and a
// tool bar with a button, a combo box and a text box.
const char *const kFixture = R"({ "bands": [
  { "name": "bar", "caption": "Menu", "kind": "menubar", "tools": [
      { "id": 1, "name": "file", "caption": "&File", "subBand": "pop" } ] },
  { "name": "pop", "caption": "File", "tools": [
      { "id": 2, "name": "one", "caption": "&One", "code": 101, "shortcut": "Ctrl+O" },
      { "id": 3, "name": "two", "caption": "T&wo", "beginGroup": true, "enabled": false },
      { "id": 4, "name": "more", "caption": "More", "subBand": "other" } ] },
  { "name": "other", "caption": "Other", "tools": [
      { "id": 5, "name": "two", "caption": "Two again", "checked": true },
      { "id": 6, "name": "three", "caption": "Three && Four " } ] },
  { "name": "tb", "caption": "Tools", "kind": "toolbar", "tools": [
      { "id": 7, "name": "go", "caption": "Go", "code": 7 },
      { "id": 8, "name": "zoom", "kind": "combo", "list": ["100%", "Whole Page"], "text": "75%" },
      { "id": 9, "name": "page", "kind": "textbox", "text": "1", "width": 30 } ] } ] })";

std::unique_ptr<BarControl> makeControl()
{
    auto control = std::make_unique<BarControl>();
    QString error;
    if (!control->loadDefinitionData(kFixture, &error))
        qFatal("fixture: %s", qPrintable(error));
    return control;
}

// The button actions a view shows, separators left out.
QList<QAction *> entries(QWidget *view)
{
    QList<QAction *> out;
    for (QAction *a : view->actions())
        if (!a->isSeparator())
            out << a;
    return out;
}

QAction *entry(QWidget *view, const QString &text)
{
    for (QAction *a : entries(view))
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

class TestBars : public QObject
{
    Q_OBJECT
private slots:
    void bandsAndToolsByNameAndPosition();
    void appendAndRemove();
    void checkStateIsSharedByName();
    void controlListFollowsBandTools();
    void userClickLeavesCheckedAlone_data();
    void userClickLeavesCheckedAlone();
    void popupChoiceReachesOwningControl();
    void handlerMayRemoveClickedTool();
    void menuViewFollowsModel();
    void toolBarViewFollowsModel();
    void barDeletedByItsWindowIsMadeAgain();
    void barRebuiltThenDeletedInOneTurn();
    void popupToolsKeepTheirCaptionsOverUncaptionedSubBands();
    void boxesReportChangesAndKeys();
    void boxShowsItsCaption();
    void textButtonsHoldTheirCaptionsWithoutExtraBlanks();
    void shortcutReachesHostWindow();
    void sharedDefinitionGivesEachControlItsOwnTools();
    void layoutRebuildsViewsOnlyForNewBands();
    void appendedToolJoinsTheEntriesShown();
    void badDefinitionsAreRefused_data();
    void badDefinitionsAreRefused();
};

void TestBars::bandsAndToolsByNameAndPosition()
{
    auto c = makeControl();
    QCOMPARE(c->BandCount(), 4);
    QCOMPARE(c->Bands(1), c->Bands("pop"));
    QCOMPARE(c->Bands("pop")->Caption(), QString("File"));
    QCOMPARE(c->Bands("tb")->kind(), BarBand::ToolBar);
    QVERIFY(!c->Bands("nope"));
    QVERIFY(!c->Bands(4));
    QVERIFY(!c->Bands(-1));

    BarBand *pop = c->Bands("pop");
    QCOMPARE(pop->Tools().Count(), 3);
    QCOMPARE(pop->Tools(1)->Name(), QString("two"));
    QCOMPARE(pop->Tools("one")->ToolCode(), 101);
    QCOMPARE(pop->Tools("one")->ToolID(), 1 + 1);
    QVERIFY(!pop->Tools(3));
    QVERIFY(!pop->Tools("three"));
    QStringList order;
    for (BarTool *t : pop->Tools())
        order << t->Name();
    QCOMPARE(order, QStringList({"one", "two", "more"}));
    // The same name in two bands gives each band its own tool.
    QVERIFY(c->Bands("other")->Tools("two") != pop->Tools("two"));
    QCOMPARE(c->Bands("other")->Tools("two")->Caption(), QString("Two again"));
}

void TestBars::appendAndRemove()
{
    auto c = makeControl();
    BarBand *pop = c->Bands("pop");
    BarTool *added = pop->Tools().Append(35000, "Window A");
    QCOMPARE(pop->Tools().Count(), 4);
    QCOMPARE(pop->Tools(3), added);
    QCOMPARE(added->ToolID(), 35000);
    QCOMPARE(added->ToolCode(), 0);
    QCOMPARE(added->band(), pop);

    // Removing while walking a snapshot of the band: every tool is still
    // reachable through the loop, and the band ends empty.
    for (BarTool *t : pop->Tools()) {
        QVERIFY(!t->Name().isEmpty());
        pop->Tools().Remove(0);
    }
    QCOMPARE(pop->Tools().Count(), 0);
    pop->Tools().Remove(0); // nothing there: no effect
    pop->Tools().Remove(-1);
    QCOMPARE(pop->Tools().Count(), 0);
}

void TestBars::checkStateIsSharedByName()
{
    auto c = makeControl();
    BarTool *inPop = c->Bands("pop")->Tools("two");
    BarTool *inOther = c->Bands("other")->Tools("two");
    BarTool *own = c->Tools()("two");
    QVERIFY(own && own != inPop && own != inOther);
    // "checked" of the second definition holds for every tool of the name.
    QVERIFY(inPop->Checked() && inOther->Checked() && own->Checked());

    own->setChecked(false);
    QVERIFY(!inPop->Checked() && !inOther->Checked());
    inPop->setChecked(true);
    QVERIFY(own->Checked() && inOther->Checked());
    // Other names are untouched.
    QVERIFY(!c->Tools()("one")->Checked());

    // A tool appended under a known name takes the shared state.
    BarTool *again = c->Bands("tb")->Tools().Append(99, "two");
    QVERIFY(again->Checked());
    // A removed tool no longer shares.
    c->Bands("tb")->Tools().Remove(3);
    again->setChecked(false);
    QVERIFY(own->Checked());
}

void TestBars::controlListFollowsBandTools()
{
    auto c = makeControl();
    // One entry per name: file one two more three go zoom page.
    QCOMPARE(c->Tools().Count(), 8);
    QCOMPARE(c->Tools()(0)->Name(), QString("file"));
    QCOMPARE(c->Tools()("three")->Caption(), QString("Three && Four "));
    QVERIFY(!c->Tools()(8));

    BarBand *pop = c->Bands("pop");
    pop->Tools().Append(35000, "entry");
    QVERIFY(c->Tools()("entry"));
    pop->Tools().Remove(3);
    QVERIFY(!c->Tools()("entry"));
    // "two" still lives in band "other": its entry stays, and keeps sharing.
    pop->Tools().Remove(1);
    QVERIFY(c->Tools()("two"));
    c->Tools()("two")->setChecked(false);
    QVERIFY(!c->Bands("other")->Tools("two")->Checked());
}

void TestBars::userClickLeavesCheckedAlone_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("handlerChecks");
    QTest::newRow("checked, handler does nothing") << true << false;
    QTest::newRow("unchecked, handler does nothing") << false << false;
    QTest::newRow("unchecked, handler checks") << false << true;
}

void TestBars::userClickLeavesCheckedAlone()
{
    QFETCH(bool, checked);
    QFETCH(bool, handlerChecks);
    auto c = makeControl();
    BarTool *one = c->Bands("pop")->Tools("one");
    one->setChecked(checked);
    connect(c.get(), &BarControl::Click, c.get(), [&](BarTool *t) {
        if (handlerChecks)
            t->setChecked(true);
    });
    QAction *a = entry(c->menuWidget("pop"), "&One");
    QVERIFY(a);
    QCOMPARE(a->isChecked(), checked);
    a->trigger();
    const bool expected = checked || handlerChecks;
    QCOMPARE(one->Checked(), expected);
    QCOMPARE(a->isChecked(), expected);
    QCOMPARE(c->Tools()("one")->Checked(), expected);
}

void TestBars::popupChoiceReachesOwningControl()
{
    // Two windows, each with its own control of the same bands; window B pops
    // up a band of A's control.
    auto a = makeControl();
    auto b = makeControl();
    QWidget windowB;
    b->toolBarWidget("tb")->setParent(&windowB);
    windowB.show();
    QSignalSpy clickA(a.get(), &BarControl::Click);
    QSignalSpy clickB(b.get(), &BarControl::Click);

    a->Bands("other")->PopupMenu(-1, -1);
    QMenu *menu = a->menuWidget("other");
    QTRY_VERIFY(menu->isVisible());
    QAction *three = entry(menu, "Three && Four ");
    QVERIFY(three);
    three->trigger();
    menu->hide();

    QCOMPARE(clickA.count(), 1);
    QCOMPARE(clickB.count(), 0);
    // The handler gets the band's own tool, not the control's list entry.
    QCOMPARE(clickA.at(0).at(0).value<BarTool *>(), a->Bands("other")->Tools("three"));
}

void TestBars::handlerMayRemoveClickedTool()
{
    auto c = makeControl();
    BarBand *pop = c->Bands("pop");
    QPointer<BarTool> clicked = pop->Tools("one");
    QString seenAfterRemoval;
    connect(c.get(), &BarControl::Click, c.get(), [&](BarTool *t) {
        // Remove the clicked tool and everything else, then keep using it.
        while (pop->Tools().Count() > 0)
            pop->Tools().Remove(0);
        seenAfterRemoval = t->Name() + "/" + t->Caption();
        t->setChecked(true);
    });
    QMenu *menu = c->menuWidget("pop");
    entry(menu, "&One")->trigger();
    QCOMPARE(seenAfterRemoval, QString("one/&One"));
    QVERIFY(entries(menu).isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(clicked.isNull());
    QVERIFY(!c->Tools()("one"));
}

void TestBars::menuViewFollowsModel()
{
    auto c = makeControl();
    QMenu *menu = c->menuWidget("pop");
    QCOMPARE(menu->title(), QString("File"));
    QList<QAction *> shown = entries(menu);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(!shown[1]->isEnabled());
    QCOMPARE(shown[2]->menu<QMenu *>(), c->menuWidget("other"));
    // A separator stands before the group's first tool.
    QVERIFY(menu->actions().at(1)->isSeparator());
    // "&&" shows as one "&" (Qt's shown short text drops the access marks).
    QCOMPARE(entry(c->menuWidget("other"), "Three && Four ")->iconText(), QString("Three & Four"));

    BarTool *one = c->Bands("pop")->Tools("one");
    one->setCaption("&First");
    one->setEnabled(false);
    one->setVisible(false);
    one->setToolTipText("tip");
    c->Tools()("one")->setChecked(true);
    QAction *a = entries(menu).at(0);
    QCOMPARE(a->text(), QString("&First"));
    QVERIFY(!a->isEnabled());
    QVERIFY(!a->isVisible());
    QCOMPARE(a->toolTip(), QString("tip"));
    QVERIFY(a->isChecked());

    c->Bands("pop")->Tools().Append(35000, "win");
    c->Bands("pop")->Tools("win")->setCaption("&1 Window");
    QCOMPARE(entries(menu).size(), 4);
    QCOMPARE(entries(menu).last()->text(), QString("&1 Window"));
    c->Bands("pop")->Tools().Remove(0);
    QCOMPARE(entries(menu).size(), 3);
    QCOMPARE(entries(menu).first()->text(), QString("T&wo"));

    c->Bands("pop")->setCaption("Datei");
    QCOMPARE(menu->title(), QString("Datei"));

    // The menu bar opens the pop-up band's menu.
    QMenuBar *bar = c->menuBarWidget();
    QVERIFY(bar);
    QCOMPARE(entries(bar).size(), 1);
    QCOMPARE(entries(bar).at(0)->menu<QMenu *>(), menu);
    c->RecalcLayout();
    QCOMPARE(entries(menu).size(), 3);
    QCOMPARE(entries(bar).at(0)->menu<QMenu *>(), menu);
}

void TestBars::toolBarViewFollowsModel()
{
    auto c = makeControl();
    QMainWindow window;
    c->attachTo(&window);
    window.show();
    QToolBar *tb = c->toolBarWidget("tb");
    QCOMPARE(tb->parentWidget(), &window);
    QCOMPARE(window.menuBar(), c->menuBarWidget());
    QCOMPARE(entries(tb).size(), 3);
    auto *zoom = qobject_cast<QComboBox *>(qobject_cast<QWidgetAction *>(entries(tb).at(1))->defaultWidget());
    auto *page = qobject_cast<QLineEdit *>(qobject_cast<QWidgetAction *>(entries(tb).at(2))->defaultWidget());
    QVERIFY(zoom && page);
    QCOMPARE(zoom->count(), 2);
    QCOMPARE(zoom->currentText(), QString("75%"));
    QCOMPARE(page->text(), QString("1"));
    QCOMPARE(page->width(), 30);

    BarTool *z = c->Bands("tb")->Tools("zoom");
    z->AddItem("Thumbnails");
    z->setListRows(3);
    z->setText("50%");
    QCOMPARE(z->ListCount(), 3);
    QCOMPARE(zoom->count(), 3);
    QCOMPARE(zoom->maxVisibleItems(), 3);
    QCOMPARE(zoom->currentText(), QString("50%"));
    c->Bands("tb")->Tools("page")->setText("4");
    QCOMPARE(page->text(), QString("4"));

    c->Bands("tb")->setVisible(false);
    QVERIFY(!tb->isVisible());
    c->Bands("tb")->setVisible(true);
    QVERIFY(tb->isVisible());
}

void TestBars::barDeletedByItsWindowIsMadeAgain()
{
    auto c = makeControl();
    {
        QWidget window; // a document window with the bar in it, then closed
        c->toolBarWidget("tb")->setParent(&window);
        c->menuWidget("pop");
    }
    // The model goes on; changes and a layout reach no dead widget.
    c->Bands("tb")->Tools("go")->setCaption("Went");
    c->Bands("tb")->Tools().Append(10, "more");
    c->RecalcLayout();
    QToolBar *again = c->toolBarWidget("tb");
    QVERIFY(again);
    QCOMPARE(entries(again).size(), 4);
    QCOMPARE(entries(again).at(0)->text(), QString("Went"));
    delete again;
}

// A document window dies with its tool bar right after the bar was rebuilt,
// before the event loop ran: the earlier build's links to the tools must not
// outlive the view they were made for.
void TestBars::barRebuiltThenDeletedInOneTurn()
{
    BarControl c;
    QVERIFY(c.loadDefinitionData(R"({ "bands": [ { "name": "nav", "caption": "Nav", "kind": "toolbar",
        "tools": [ { "id": 1, "name": "go", "caption": "Go" } ] } ] })"));
    BarBand *nav = c.Bands("nav");
    {
        QWidget window;
        c.toolBarWidget("nav")->setParent(&window);
        nav->Tools().Append(2, "back");
    }
    c.RecalcLayout();
    nav->Tools("go")->setCaption("Went");
    QToolBar *again = c.toolBarWidget("nav");
    QCOMPARE(entries(again).size(), 2);
    QCOMPARE(entries(again).at(0)->text(), QString("Went"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    nav->Tools("back")->setCaption("Back");
    QCOMPARE(entries(again).at(1)->text(), QString("Back"));
    delete again;
}

void TestBars::popupToolsKeepTheirCaptionsOverUncaptionedSubBands()
{
    // A pop-up band whose tools open bands of their own that have no caption.
    BarControl c;
    QVERIFY(c.loadDefinitionData(R"({ "bands": [
        { "name": "bar", "kind": "toolbar", "tools": [ { "id": 1, "name": "rel", "caption": "Related", "subBand": "sub" } ] },
        { "name": "sub", "caption": "Sub", "kind": "popup", "tools": [
            { "id": 2, "name": "one", "caption": "One", "subBand": "A" },
            { "id": 3, "name": "two", "caption": "Two", "subBand": "B" } ] },
        { "name": "A", "kind": "popup", "tools": [ { "id": 4, "name": "a", "caption": "Alpha" } ] },
        { "name": "B", "kind": "popup", "tools": [] } ] })"));
    QWidget window;
    c.toolBarWidget("bar")->setParent(&window);
    auto captions = [&] {
        QStringList out;
        for (QAction *a : entries(c.menuWidget("sub")))
            out << a->text();
        return out;
    };
    const QStringList expected{"One", "Two"};
    QCOMPARE(captions(), expected);
    // The window fills the sub-bands as it learns its links.
    c.Bands("B")->Tools().Append(5, "b")->setCaption("Beta");
    c.Bands("A")->setCaption(QString());
    c.Bands("A")->setVisible(true);
    QCOMPARE(captions(), expected);
    c.RecalcLayout();
    QCOMPARE(captions(), expected);
    QCOMPARE(entries(c.menuWidget("B")).at(0)->text(), QString("Beta"));
}

void TestBars::boxesReportChangesAndKeys()
{
    auto c = makeControl();
    QWidget host;
    QToolBar *tb = c->toolBarWidget("tb");
    tb->setParent(&host);
    host.show();
    auto *zoom = qobject_cast<QComboBox *>(qobject_cast<QWidgetAction *>(entries(tb).at(1))->defaultWidget());
    auto *page = qobject_cast<QLineEdit *>(qobject_cast<QWidgetAction *>(entries(tb).at(2))->defaultWidget());
    BarTool *z = c->Bands("tb")->Tools("zoom");
    BarTool *p = c->Bands("tb")->Tools("page");

    QString textAtChange;
    connect(c.get(), &BarControl::ComboChange, c.get(), [&](BarTool *t) { textAtChange = t->Text(); });
    QSignalSpy change(c.get(), &BarControl::ComboChange);
    zoom->setCurrentIndex(1);
    emit zoom->activated(1);
    QCOMPARE(change.count(), 1);
    QCOMPARE(change.at(0).at(0).value<BarTool *>(), z);
    QCOMPARE(textAtChange, QString("Whole Page"));

    // Typed text is in the model by the time Enter is reported.
    QString pageAtEnter;
    QList<QPair<int, int>> keys;
    connect(c.get(), &BarControl::KeyDown, c.get(), [&](int code, int shift) {
        keys << qMakePair(code, shift);
        if (code == 13)
            pageAtEnter = p->Text();
    });
    page->selectAll();
    QTest::keyClicks(page, "7");
    QTest::keyClick(page, Qt::Key_Return);
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
    // The box itself gets a user's keys (it has the focus) and hands them on.
    QTest::keyClick(zoom, Qt::Key_Return);
    QCOMPARE(pageAtEnter, QString("7"));
    QCOMPARE(keys, (QList<QPair<int, int>>{{'7', 0}, {13, 0}, {13, 1}, {13, 0}}));
    QCOMPARE(z->Text(), QString("Whole Page"));
}

// A box whose caption is shown has it as a label in front (the access-key
// mark dropped, "&&" one &), and works as a bare box does.
void TestBars::boxShowsItsCaption()
{
    BarControl c;
    QVERIFY(c.loadDefinitionData(R"({ "bands": [ { "name": "tb", "kind": "toolbar", "tools": [
        {"id": 1, "name": "page", "caption": "&Page && Sheet", "kind": "textbox", "width": 30, "captionShown": true},
        {"id": 2, "name": "zoom", "caption": "&Zoom", "kind": "combo", "captionShown": true, "list": ["50%"]} ] } ] })"));
    QWidget host;
    QToolBar *tb = c.toolBarWidget("tb");
    tb->setParent(&host);
    host.show();
    QWidget *holder = qobject_cast<QWidgetAction *>(entries(tb).at(0))->defaultWidget();
    auto *label = holder->findChild<QLabel *>();
    auto *edit = holder->findChild<QLineEdit *>();
    QVERIFY(label && edit);
    QCOMPARE(label->text(), QString("Page & Sheet"));
    QCOMPARE(edit->width(), 30);
    QVERIFY(label->geometry().right() < edit->geometry().left());
    c.Bands("tb")->Tools("page")->setCaption("Sheet");
    c.Bands("tb")->Tools("page")->setEnabled(false);
    QCOMPARE(label->text(), QString("Sheet"));
    QVERIFY(!edit->isEnabled());

    QSignalSpy keys(&c, &BarControl::KeyDown);
    auto *combo = qobject_cast<QWidgetAction *>(entries(tb).at(1))->defaultWidget()->findChild<QComboBox *>();
    QVERIFY(combo);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(keys.count(), 1);
    c.Bands("tb")->Tools("zoom")->setText("50%");
    QCOMPARE(combo->currentText(), QString("50%"));
}

void TestBars::textButtonsHoldTheirCaptionsWithoutExtraBlanks()
{
    auto c = makeControl();
    QMainWindow window;
    c->attachTo(&window);
    window.show();
    QToolBar *tb = c->toolBarWidget("tb");
    BarTool *go = c->Bands("tb")->Tools("go");
    auto *button = qobject_cast<QToolButton *>(tb->widgetForAction(entries(tb).at(0)));
    QVERIFY(button);
    const QFontMetrics fm = button->fontMetrics();
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    // Laid out narrower than Qt's own hint by its two blanks, yet wide enough
    // for the caption and a margin either side, also when the caption grows.
    for (const QString &caption : {QStringLiteral("Go"), QStringLiteral("   Go a good deal further...  ")}) {
        go->setCaption(caption);
        QTRY_COMPARE(button->width(), button->sizeHint().width() - 2 * blank);
        QVERIFY2(button->width() >= fm.size(Qt::TextShowMnemonic, caption).width() + 4, qPrintable(caption));
    }
    // One with an icon keeps Qt's size, and so does one opening a menu: the
    // style draws its arrow in that room.
    go->setIcon(":/no/such/icon.svg");
    QTRY_COMPARE(button->width(), button->sizeHint().width());
    go->setIcon(QString());
    QTRY_COMPARE(button->width(), button->sizeHint().width() - 2 * blank);
    go->setSubBand("pop");
    QTRY_COMPARE(button->width(), button->sizeHint().width());
}

void TestBars::shortcutReachesHostWindow()
{
    auto c = makeControl();
    QWidget host; // a plain window, not a main window
    c->addShortcutsTo(&host);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QSignalSpy click(c.get(), &BarControl::Click);
    QTest::keyClick(&host, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.at(0).at(0).value<BarTool *>()->Name(), QString("one"));
    // A rebuilt band keeps its shortcuts working.
    c->Bands("pop")->Tools().Append(1, "x");
    QTest::keyClick(&host, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(click.count(), 2);
}

// The program's definitions are read once per run: what one window does to
// its bars reaches no other window's, nor a window loaded later.
void TestBars::sharedDefinitionGivesEachControlItsOwnTools()
{
    const QString path = QStringLiteral(":/content/menu/manual-links.json");
    BarControl first, second;
    QString error;
    QVERIFY2(first.loadDefinition(path, &error), qPrintable(error));
    QVERIFY2(second.loadDefinition(path, &error), qPrintable(error));
    QWidget window;
    QToolBar *secondBar = second.toolBarWidget("mnuRelated");
    secondBar->setParent(&window);

    BarBand *band = first.Bands("mnuRelated");
    band->Tools("Mode")->setCaption("Go to Master");
    band->Tools("Save")->setEnabled(false);
    band->Tools("Save")->setChecked(true);
    band->setVisible(true);
    band->Tools().Append(99, "extra");
    first.Bands("subPrint")->Tools().Remove(0);

    BarControl later;
    QVERIFY(later.loadDefinition(path, &error));
    for (BarControl *c : {&second, &later}) {
        BarBand *b = c->Bands("mnuRelated");
        QCOMPARE(b->Tools().Count(), 5);
        QCOMPARE(b->Tools("Mode")->Caption(), QString(" Go to Own "));
        QVERIFY(b->Tools("Save")->Enabled());
        QVERIFY(!b->Tools("Save")->Checked());
        QVERIFY(!c->Tools().Item("Save")->Checked());
        QVERIFY(!b->Visible());
        QCOMPARE(c->Bands("subPrint")->Tools().Count(), 2);
    }
    QCOMPARE(entries(secondBar).size(), 5);
    QVERIFY(entry(secondBar, " Go to Own "));
}

// The views follow their bands' changes as they happen; a layout makes a
// view anew only where a band came since it was made, so that a tool that
// names that band opens it.
void TestBars::layoutRebuildsViewsOnlyForNewBands()
{
    BarControl c;
    QVERIFY(c.loadDefinitionData(R"({ "bands": [ { "name": "nav", "kind": "toolbar",
        "tools": [ { "id": 1, "name": "go", "caption": "Go" },
                   { "id": 2, "name": "more", "caption": "More" } ] } ] })"));
    QWidget window;
    QToolBar *bar = c.toolBarWidget("nav");
    bar->setParent(&window);
    const QList<QAction *> before = entries(bar);
    c.Bands("nav")->Tools("go")->setCaption("Went");
    c.RecalcLayout();
    QCOMPARE(entries(bar), before);
    QCOMPARE(entries(bar).at(0)->text(), QString("Went"));

    // A tool naming a band that does not exist yet opens nothing ...
    c.Bands("nav")->Tools("more")->setSubBand("later");
    QVERIFY(!entry(bar, "More")->menu<QMenu *>());
    // ... until the band is there and the bar laid out.
    c.addBand("later", BarBand::Popup, "Later")->Tools().Append(3, "deep");
    c.RecalcLayout();
    QMenu *menu = entry(bar, "More")->menu<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(entries(menu).size(), 1);
    QCOMPARE(entries(menu).at(0)->text(), QString("deep"));
}

// A band that grows by a tool at a time (the Window menu, as windows open)
// gains one entry in each of its views; the entries shown stay as they are.
void TestBars::appendedToolJoinsTheEntriesShown()
{
    auto c = makeControl();
    QMainWindow window;
    c->attachTo(&window);
    QMenu *menu = c->menuWidget("pop");
    QToolBar *bar = c->toolBarWidget("tb");
    const QList<QAction *> menuBefore = menu->actions();
    const QList<QAction *> barBefore = bar->actions();

    BarTool *win = c->Bands("pop")->Tools().Append(35000, "win");
    c->Bands("tb")->Tools().Append(35001, "next");
    QCOMPARE(menu->actions().size(), menuBefore.size() + 1);
    QCOMPARE(menu->actions().mid(0, menuBefore.size()), menuBefore);
    QCOMPARE(bar->actions().size(), barBefore.size() + 1);
    QCOMPARE(bar->actions().mid(0, barBefore.size()), barBefore);

    // The new entry shows its tool and answers for it like any other.
    win->setCaption("&2 Window");
    win->setChecked(true);
    QAction *added = menu->actions().last();
    QCOMPARE(added->text(), QString("&2 Window"));
    QVERIFY(added->isChecked());
    QCOMPARE(bar->actions().last()->text(), QString("next"));
    QSignalSpy click(c.get(), &BarControl::Click);
    added->trigger();
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.at(0).at(0).value<BarTool *>(), win);

    // Removing one still shows the band as it is now.
    c->Bands("pop")->Tools().Remove(0);
    QCOMPARE(entries(menu).size(), 3);
    QCOMPARE(entries(menu).last()->text(), QString("&2 Window"));
}

void TestBars::badDefinitionsAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("hint");
    QTest::newRow("not json") << QByteArray("{ bands: ") << "not JSON";
    QTest::newRow("bands keyed, not a list") << QByteArray(R"({"bands": {"a": {}}})") << "\"bands\" must be a list";
    QTest::newRow("band twice") << QByteArray(R"({"bands": [{"name": "a"}, {"name": "a"}]})") << "band 1 (a)";
    QTest::newRow("band without name") << QByteArray(R"({"bands": [{"caption": "x"}]})") << "name is required";
    QTest::newRow("misspelt key") << QByteArray(
        R"({"bands": [{"name": "a", "tools": [{"name": "t", "tooltp": "x"}]}]})")
                                  << "unknown key \"tooltp\"";
    QTest::newRow("tool twice in a band")
        << QByteArray(R"({"bands": [{"name": "a", "tools": [{"name": "t"}, {"name": "t"}]}]})") << "used twice";
    QTest::newRow("missing sub-band") << QByteArray(
        R"({"bands": [{"name": "a", "tools": [{"name": "t", "subBand": "b"}]}]})")
                                      << "\"b\"";
    QTest::newRow("fractional code") << QByteArray(
        R"({"bands": [{"name": "a", "tools": [{"name": "t", "code": 1.5}]}]})")
                                     << "\"code\"";
    QTest::newRow("code beyond 32 bits") << QByteArray(
        R"({"bands": [{"name": "a", "tools": [{"name": "t", "code": 4294967296}]}]})")
                                         << "\"code\"";
    QTest::newRow("id beyond any integer")
        << QByteArray(R"({"bands": [{"name": "a", "tools": [{"name": "t"}, {"name": "u", "id": 2e80}]}]})")
        << "band 0 (a), tool 1: \"id\" must be a whole number";
    QTest::newRow("width below any integer")
        << QByteArray(R"({"bands": [{"name": "a", "tools": [{"name": "t", "width": -2e80}]}]})")
        << "band 0 (a), tool 0: \"width\"";
    QTest::newRow("unknown kind") << QByteArray(R"({"bands": [{"name": "a", "kind": "ribbon"}]})") << "ribbon";
    QTest::newRow("caption not text") << QByteArray(
        R"({"bands": [{"name": "a", "tools": [{"name": "t", "caption": 3}]}]})")
                                      << "\"caption\"";
    QTest::newRow("no key") << QByteArray(
        R"({"bands": [{"name": "a", "tools": [{"name": "t", "shortcut": "Ctrl+Nothing"}]}]})")
                            << "shortcut";
}

void TestBars::badDefinitionsAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, hint);
    auto c = makeControl();
    QString error;
    QVERIFY(!c->loadDefinitionData(json, &error));
    QVERIFY2(error.contains(hint), qPrintable(error));
    // The control keeps what it had.
    QCOMPARE(c->BandCount(), 4);
    QCOMPARE(c->Bands("pop")->Tools().Count(), 3);

    QVERIFY(!c->loadDefinition("/nonexistent/bars.json", &error));
    QVERIFY(error.contains("/nonexistent/bars.json"));
}

QTEST_MAIN(TestBars)
#include "tst_bars.moc"
