// The Management Procedures window as its user and the tour see it: where it
// differs from the manual window (the same checks run on both), its
// sections, the own version's Save, its print request and printout, and
// closing back to the Command Center.
#include "core/DocumentControl.h"
#include "core/DocumentDates.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/printing/PrintControl.h"
#include "platform/richtext/VelRich.h"
#include "platform/settings/Settings.h"
#include "print/frmPrint.h"
#include "tour/frmDemo.h"
#include "viewers/common/DocumentFieldRow.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/manual/frmEMMain.h"
#include "viewers/procedures/frmMPMain.h"

#include "tests/support/PdfCheck.h"
#include "tests/support/WindowTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {
// Drives one Management Procedures window through its bar tools, the way the user and the tour do,
// and checks what it shows, which page codes it asks for, and what it prints. Before each slot,
// init starts the main window through the WindowTestRecorder, deletes the settings file, pins the
// document clock to kToday and opens a fresh window into w. The recorder collects page requests in
// rec.pages and message boxes in rec.boxes, which the slots compare after every action. The free
// helpers in the anonymous namespace read a window's state, so the difference table can observe a
// manual window and a procedures window the same way.
const QString kTitle = u"Emergency Planning"_s;
// The window's Tag and the name of its entry in the main Window menu. observe cuts the part before
// " - " out of a Tag like this to get the key prefix.
const QString kKey = u"[Management Procedures] - Emergency Planning"_s;
// Kept in the order of the page bar's band. sectionBar walks it backwards and printedProcedure
// expects the printed headings in exactly this order.
const QStringList kSections = {u"Aim"_s, u"Responsibility"_s, u"Method"_s, u"Records"_s, u"References"_s};
// Handed to setDocumentClock in init, so every date the window repairs becomes this known day.
const QDate kToday(2026, 12, 13);

// Looks a tool up by name in the main window's Window menu band. The slots treat a null result as
// "no entry", as after Close.
BarTool *windowEntry(const QString &name)
{
    // Every window adds its menu entry to the same main window.
    return DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(name);
}

BarTool *linkTool(VersionedDocumentWindow *w, const char *band, const char *name)
{
    // Takes the band and tool names as C strings so callers can pass literals.
    return w->mnuLinks->Bands(QLatin1String(band))->Tools(QLatin1String(name));
}

// The tools of the page bar that choose a page, in band order.
QList<BarTool *> pageTools(VersionedDocumentWindow *w)
{
    QList<BarTool *> out;
    // Tools with code 0 are dropped, so only the section tools remain. That is five for the
    // procedures and three for the manual, as the navigation bar row of the difference table
    // expects.
    for (BarTool *t : w->mnuNav->Bands("Nav")->Tools())
        if (t->ToolCode() != 0)
            out << t;
    return out;
}

QString firstLine(VersionedDocumentWindow *w)
{
    // The shown section starts with its heading line, so the first line of the plain text names
    // the section, e.g. "Aim" in a new window.
    return w->rtfData->Text().section(QLatin1Char('\n'), 0, 0);
}

DocumentFieldRow *row(VersionedDocumentWindow *w)
{
    // The Issue, Date and Authorized fields live in the bottom panel.
    return w->panes->pnlBottom;
}

// Typed as a user types: the field takes the focus first.
void typeInto(QWidget *field, const QString &text)
{
    // Focus comes first so the field sees the same focus change a user's click gives it.
    field->setFocus();
    // Selecting all first makes the keys replace the value: Issue "1" typed over with "2" reads
    // "2", not "12".
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QTest::keyClicks(field, text);
}

void typeIntoText(VersionedDocumentWindow *w, const QString &text)
{
    w->rtfData->setFocus();
    // The text goes in at the end, so the heading stays on the first line and firstLine checks
    // still hold after an edit.
    w->rtfData->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->rtfData, text);
}

QString flags(VersionedDocumentWindow *w)
{
    // Gives e.g. "changed on, save off". The difference table compares this exact wording.
    return u"changed %1, save %2"_s.arg(w->DataChanged() ? u"on"_s : u"off"_s,
                                        linkTool(w, "mnuRelated", "Save")->Enabled() ? u"on"_s : u"off"_s);
}

QString writePdf(frmPrint *preview, const QString &path)
{
    QPdfWriter writer(path);
    // The resolution only sets how finely the pages are drawn. The text read back does not depend
    // on it.
    writer.setResolution(300);
    // All pages from 1 to pageCount are written. An empty string on failure lets printedProcedure
    // catch it with a single isEmpty check.
    return preview->vs->renderPages(writer, 1, preview->vs->pageCount()) ? path : QString();
}

QStringList wordsOf(const QString &text)
{
    // Runs of blanks and line breaks count as one separator, so comparing words ignores how the
    // PDF lays out the header.
    return text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
}
} // namespace

// Each slot works on the window that init opened into w, except where it unloads that window or
// opens others.
class TestProcedureWindow : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    // Holds the PDF that printedProcedure writes. initTestCase checks that it exists.
    QTemporaryDir dir;
    // Set by open and cleared by cleanup. differencesFromTheManual clears it itself after
    // unloading the window.
    frmMPMain *w = nullptr;

    BarTool *nav(const QString &name) { return w->mnuNav->Bands("Nav")->Tools(name); }
    BarTool *link(const char *band, const char *name) { return linkTool(w, band, name); }
    BarTool *mode() { return link("mnuRelated", "Mode"); }
    BarTool *save() { return link("mnuRelated", "Save"); }
    // Walks every Nav tool, arrows included. The slots expect exactly one name back, the section
    // that is shown.
    QStringList checkedSections()
    {
        QStringList out;
        for (BarTool *t : w->mnuNav->Bands("Nav")->Tools())
            if (t->Checked())
                out << t->Name();
        return out;
    }
    void open()
    {
        // Page code 311 opens the procedure on its Aim section.
        OpenManagementProcedures(kTitle, u"311"_s);
        const QList<frmMPMain *> windows = loadedWith<frmMPMain>();
        // Exactly one procedures window must be loaded. A failure here ends only this helper, and
        // the slot that called it carries on.
        QCOMPARE(windows.size(), 1);
        w = windows.first();
        // The pages asked for while opening are dropped, so each slot sees only the requests of
        // its own actions.
        rec.pages.clear();
    }

    // One window of either set, fresh, as the difference table runs it.
    VersionedDocumentWindow *openOf(const QString &set)
    {
        // The manual opens on the page its row expects, 219.
        if (set == u"manual")
            OpenEnvironmentManual(u"Emergency Preparedness and Response"_s, u"219"_s);
        else
            OpenManagementProcedures(kTitle, u"311"_s);
        const QList<VersionedDocumentWindow *> windows = loadedWith<VersionedDocumentWindow>();
        rec.pages.clear();
        // The newest loaded window is the one just opened. A null return makes the caller's
        // QVERIFY fail.
        return windows.isEmpty() ? nullptr : windows.last();
    }

    // What a window shows or does for one point of the difference table.
    QString observe(VersionedDocumentWindow *v, const QString &point)
    {
        BarTool *vMode = linkTool(v, "mnuRelated", "Mode");
        // Switching to the own version asks for a page of its own (302 for the procedures, 201 for
        // the manual). Those requests are cleared so each point reports only what it caused.
        auto own = [&] {
            v->mnuLinks_Click(vMode);
            rec.pages.clear();
        };
        if (point == u"header")
            return v->panes->header->numberCaption() + u" / "_s + v->panes->header->headingCaption();
        // For the procedures window kKey gives "[Management Procedures]", and windowKind adds
        // "MP".
        if (point == u"key and kind")
            return v->Tag().section(u" - "_s, 0, 0) + u" "_s + v->windowKind();
        if (point == u"navigation bar") {
            QStringList tools;
            for (BarTool *t : pageTools(v))
                tools << t->Name() + u" "_s + QString::number(t->ToolCode());
            return tools.join(u", "_s);
        }
        // Two Mode clicks go there and back, then Close. Each click records one code, e.g. "302
        // 302 307".
        if (point == u"Mode and Close") {
            v->mnuLinks_Click(vMode);
            v->mnuLinks_Click(vMode);
            v->mnuLinks_Click(linkTool(v, "mnuRelated", "Close"));
            return rec.pages.join(u" "_s);
        }
        // Only visible tools are listed, each with its caption and code, and " disabled" where it
        // is off.
        if (point == u"print tools") {
            QStringList tools;
            for (BarTool *t : v->mnuLinks->Bands("subPrint")->Tools())
                if (t->Visible())
                    tools << u"%1 %2%3"_s.arg(t->Caption()).arg(t->ToolCode()).arg(t->Enabled() ? "" : " disabled");
            return tools.join(u", "_s);
        }
        if (point == u"print request") {
            v->mnuLinks_Click(linkTool(v, "subPrint", "prtPartial"));
            frmPrint *preview = LoadedInstance<frmPrint>();
            // With no preview loaded the set reads 0, so a missing preview shows up in the
            // compared string.
            return rec.pages.join(u" "_s) + u" / set "_s + QString::number(preview ? preview->PrintedSet : 0);
        }
        // An edit in the own version, a date that cannot be read, then a click on the third
        // section tool. The procedures are expected to clear the change and put today's date back,
        // while the manual keeps the change.
        if (point == u"click in own version") {
            own();
            typeIntoText(v, u"x"_s);
            v->panes->model->setDateFromUser(u"soon"_s);
            v->mnuNav_Click(pageTools(v).at(2));
            return flags(v) + u", date "_s + row(v)->txtDate->text();
        }
        if (point == u"fields on a click") {
            own();
            typeInto(row(v)->txtIssue, u"2"_s);
            // A section tool and the Last arrow. The procedures keep the typed Issue "2", while
            // the manual goes back to "1".
            v->mnuNav_Click(pageTools(v).at(1));
            v->mnuNav_Click(v->mnuNav->Bands("Nav")->Tools(u"Last"_s));
            return u"Issue "_s + row(v)->txtIssue->text();
        }
        if (point == u"Save") {
            own();
            typeInto(row(v)->txtIssue, u"2"_s);
            // The model date is set directly, so Save has a date it cannot read to deal with.
            v->panes->model->setDateFromUser(u"soon"_s);
            v->mnuLinks_Click(linkTool(v, "mnuRelated", "Save"));
            return flags(v) + u", date "_s + v->panes->model->date();
        }
        if (point == u"QuitSaveData") {
            own();
            typeIntoText(v, u"x"_s);
            // invokeMethod returns false when the object has no invokable member of that name.
            // That is how the manual reports "none".
            const bool called = QMetaObject::invokeMethod(v, "QuitSaveData");
            return (called ? u"called, "_s : u"none, "_s) + flags(v);
        }
        if (point == u"related links") {
            QStringList out;
            // Each subRelated tool opens its own sub band. A disabled menu is listed by name, and
            // an enabled one is listed as the codes of its tools.
            for (BarTool *menu : v->mnuLinks->Bands("subRelated")->Tools()) {
                if (!menu->Enabled()) {
                    out << menu->Name() + u" disabled"_s;
                    continue;
                }
                for (BarTool *t : v->mnuLinks->Bands(menu->SubBand())->Tools())
                    out << QString::number(t->ToolCode());
            }
            return out.join(u", "_s);
        }
        // A point name that is spelled wrong fails as a plain string mismatch, not a crash.
        return u"unknown point"_s;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init()
    {
        rec.startWithMainWindow(9135, 5850);
        // Deleting the settings file keeps a company saved by an earlier slot from reaching the
        // next printout.
        QFile::remove(settingsFile(u"Draftwell"_s));
        // A fixed clock makes every repaired date equal kToday.
        setDocumentClock([] { return kToday; });
        open();
    }
    void cleanup()
    {
        // An empty function gives the document dates their normal clock back.
        setDocumentClock({});
        w = nullptr;
        rec.stop();
    }

    // The points where the two versioned windows differ, each checked the
    // same way on a fresh window of either set.
    void differencesFromTheManual_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("procedures");
        // Must match kToday written in the long form that the Date field shows.
        const QString today = u"December 13, 2026"_s;
        QTest::newRow("header") << "header"
                                << "Section 4.4.7 / Emergency Preparedness and Response"
                                << "C11 / Emergency Planning";
        QTest::newRow("key prefix, window kind") << "key and kind"
                                                 << "[Environmental Manual] EM"
                                                 << "[Management Procedures] MP";
        QTest::newRow("navigation bar") << "navigation bar"
                                        << "Commitment 219, Procedures 202, References 203"
                                        << "Aim 311, Responsibility 303, Method 304, Records 305, References 306";
        QTest::newRow("codes of Mode and Close") << "Mode and Close"
                                                 << "201 201 207"
                                                 << "302 302 307";
        QTest::newRow("print tools") << "print tools"
                                     << "Print Current Page 205, Print Module 2 disabled"
                                     << "Print Current Page 1";
        QTest::newRow("print request") << "print request"
                                       << "205 / set 2"
                                       << "1 310 / set 3";
        QTest::newRow("navigation click in the own version") << "click in own version"
                                                             << "changed on, save off, date March 31, 1999"
                                                             << "changed off, save off, date " + today;
        QTest::newRow("fields on a navigation click") << "fields on a click"
                                                      << "Issue 1"
                                                      << "Issue 2";
        QTest::newRow("Save tool") << "Save"
                                   << "changed on, save on, date soon"
                                   << "changed off, save off, date " + shortDocumentDate(kToday);
        QTest::newRow("extra public member") << "QuitSaveData"
                                             << "none, changed on, save on"
                                             << "called, changed off, save off";
        QTest::newRow("related links") << "related links"
                                       << "127, mnuEM disabled, 311, 406, 511"
                                       << "127, 219, mnuMP disabled, 406, 511";
    }
    void differencesFromTheManual()
    {
        QFETCH(QString, point);
        QFETCH(QString, manual);
        QFETCH(QString, procedures);
        // The window from init is unloaded, so the last loaded window is always the one openOf
        // just opened.
        QVERIFY(w->Unload());
        w = nullptr;
        settle();
        for (const QString &set : {u"manual"_s, u"procedures"_s}) {
            VersionedDocumentWindow *v = openOf(set);
            QVERIFY(v);
            // The set named in both, so that a failure says which window.
            QCOMPARE(set + u": "_s + observe(v, point), set + u": "_s + (set == u"manual" ? manual : procedures));
            // Unloading everything and showing the main window again gives the next set the same
            // clean frame.
            FormBase::unloadAll();
            settle();
            DefaultInstance<mdiMain>()->Show();
        }
    }

    void newWindowShowsTheMasterAim()
    {
        QCOMPARE(w->Tag(), kKey);
        QCOMPARE(w->Caption(), kTitle);
        QCOMPARE(firstLine(w), u"Aim"_s);
        settle();
        // The layout settles first so the scroll bar has its real range. Value 0 is the top of the
        // text.
        QCOMPARE(w->rtfData->verticalScrollBar()->value(), 0);
        QCOMPARE(row(w)->txtIssue->text(), u"1"_s);
        QCOMPARE(row(w)->txtDate->text(), u"March 31, 1999"_s);
        QCOMPARE(row(w)->txtAuthorized->text(), QString::fromLatin1(SampleSignatory));
        for (QLineEdit *e : {row(w)->txtIssue, row(w)->txtDate, row(w)->txtAuthorized})
            QVERIFY(!e->isEnabled());
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        // 0 stands for the master version. versionRoundTripKeepsTheSection sees -1 for the own
        // one.
        QCOMPARE(w->IsOwnVersion(), 0);
        QVERIFY(w->rtfData->isReadOnly());
        // The caption keeps its leading and trailing blanks.
        QCOMPARE(mode()->Caption(), u" Go to Own "_s);
        QCOMPARE(mode()->ToolTipText(), u"Go to Own Version"_s);
        QCOMPARE(checkedSections(), QStringList{u"Aim"_s});
        // The section captions keep their blanks; the bar has one band.
        QStringList captions;
        for (BarTool *t : pageTools(w))
            captions << t->Caption();
        QCOMPARE(captions,
                 (QStringList{u"          Aim...         "_s, u"  Responsibility... "_s, u"        Method...      "_s,
                              u"     Records...    "_s, u"   References..."_s}));
        QCOMPARE(w->mnuNav->BandCount(), 1);
        QVERIFY(w->mnuLinks->Bands("mnuRelated")->Visible());
        // The Print Options pop-up shows Print Current Page alone.
        QStringList shown;
        // Separators and hidden actions are skipped, so only what the pop-up menu shows is
        // counted.
        for (QAction *a : w->mnuLinks->menuWidget(u"subPrint"_s)->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->text();
        QCOMPARE(shown, QStringList{u"Print Current Page"_s});
        QVERIFY(windowEntry(kKey));
        // Opening the window puts its set's name into the main window's caption.
        QCOMPARE(DefaultInstance<mdiMain>()->Caption(), u"marlven (Management Procedures)"_s);
    }

    // Each section tool asks for its page and shows its section; the arrows
    // move nothing and ask for no page.
    void sectionBar()
    {
        // Going backwards changes the section on every click and ends on Aim, which the arrow
        // checks below rely on.
        for (int i = kSections.size() - 1; i >= 0; --i) {
            rec.pages.clear();
            // The Click signal is emitted here, so the bar's connection to the window is tested as
            // well as the handler.
            emit w->mnuNav->Click(nav(kSections.at(i)));
            QCOMPARE(rec.pages, QStringList{QString::number(nav(kSections.at(i))->ToolCode())});
            QCOMPARE(checkedSections(), QStringList{kSections.at(i)});
            QCOMPARE(firstLine(w), kSections.at(i));
        }
        // The RTF is kept to prove that an arrow leaves the text exactly as it was.
        const QByteArray before = w->rtfData->TextRTF();
        for (const char *arrow : {"First", "Prev", "Next", "Last"}) {
            rec.pages.clear();
            w->mnuNav_Click(nav(arrow));
            // An arrow asks for page "0" and changes neither the checked section nor the text.
            QCOMPARE(rec.pages, QStringList{u"0"_s});
            QCOMPARE(checkedSections(), QStringList{u"Aim"_s});
            QCOMPARE(w->rtfData->TextRTF(), before);
        }
        // In the master version a click changes the text only.
        QCOMPARE(row(w)->txtIssue->text(), u"1"_s);
        QVERIFY(!save()->Enabled());
    }

    // In the own version a section click saves: the date repaired, the
    // change cleared; the fields keep what was typed; the text is the
    // section's own again.
    void sectionClickInTheOwnVersionAfterAnEdit()
    {
        // In the own version the text and fields can be edited, and each edit turns Save on.
        w->mnuLinks_Click(mode());
        typeIntoText(w, u" edited"_s);
        typeInto(row(w)->txtIssue, u"2"_s);
        // "soon" is not a date, so the click below has to repair it.
        typeInto(row(w)->txtDate, u"soon"_s);
        QVERIFY(save()->Enabled());
        QVERIFY(w->DataChanged());
        rec.pages.clear();

        // The section click saves first and only then loads Method, so the edit is gone while the
        // typed Issue stays.
        w->mnuNav_Click(nav(u"Method"_s));
        QCOMPARE(rec.pages, QStringList{u"304"_s});
        QCOMPARE(firstLine(w), u"Method"_s);
        QVERIFY(!w->rtfData->Text().contains(u"edited"_s));
        QCOMPARE(row(w)->txtIssue->text(), u"2"_s);
        // The unreadable date has been replaced by kToday in its long form.
        QCOMPARE(row(w)->txtDate->text(), u"December 13, 2026"_s);
        for (QLineEdit *e : {row(w)->txtIssue, row(w)->txtDate, row(w)->txtAuthorized})
            QVERIFY(e->isEnabled());
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        QVERIFY(!w->rtfData->isReadOnly());

        // An arrow saves too, and moves nothing.
        typeInto(row(w)->txtAuthorized, u"R. Vance"_s);
        QVERIFY(save()->Enabled());
        w->mnuNav_Click(nav(u"Next"_s));
        QCOMPARE(checkedSections(), QStringList{u"Method"_s});
        QVERIFY(!save()->Enabled());
        QCOMPARE(row(w)->txtAuthorized->text(), u"R. Vance"_s);
        // None of this shows a message box.
        QVERIFY(rec.boxes.isEmpty());
    }

    // Save stores nothing: it repairs the date and clears the change; what
    // was typed stays on screen until the next switch.
    void saveKeepsTheEditsOnScreen()
    {
        w->mnuLinks_Click(mode());
        typeIntoText(w, u" edited"_s);
        typeInto(row(w)->txtIssue, u"3"_s);
        // The field and the model are both emptied, so Save has to repair the date from the clock.
        row(w)->txtDate->setText(QString());
        w->panes->model->setDateFromUser(QString());
        rec.pages.clear();
        w->mnuLinks_Click(save());
        // Save asks for page "0" and loads no other section.
        QCOMPARE(rec.pages, QStringList{u"0"_s});
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        QVERIFY(w->rtfData->Text().contains(u"edited"_s));
        QCOMPARE(row(w)->txtIssue->text(), u"3"_s);
        QCOMPARE(parseDocumentDate(row(w)->txtDate->text()), std::optional(kToday));
        // An edit after it enables Save again.
        typeIntoText(w, u"!"_s);
        QVERIFY(save()->Enabled());
        // Back to master: the sample values and the section's own text.
        w->mnuLinks_Click(mode());
        QCOMPARE(checkedSections(), QStringList{u"Aim"_s});
        QVERIFY(!w->rtfData->Text().contains(u"edited"_s));
        QCOMPARE(row(w)->txtIssue->text(), u"1"_s);
        QCOMPARE(row(w)->txtDate->text(), u"March 31, 1999"_s);
        QVERIFY(!row(w)->txtIssue->isEnabled());
        QVERIFY(!save()->Enabled());
    }

    // Own and back keeps the checked section and shows its text again.
    void versionRoundTripKeepsTheSection()
    {
        // A section other than Aim is chosen so that keeping it proves something.
        w->mnuNav_Click(nav(u"Records"_s));
        rec.pages.clear();
        w->mnuLinks_Click(mode());
        // Only the version's page is requested, with no section page.
        QCOMPARE(rec.pages, QStringList{u"302"_s});
        QCOMPARE(w->IsOwnVersion(), -1);
        QCOMPARE(mode()->Caption(), u"Go to Master"_s);
        QCOMPARE(mode()->ToolTipText(), u"Go to Master Version"_s);
        QCOMPARE(firstLine(w), u"Records"_s);
        QVERIFY(!save()->Enabled());
        w->mnuLinks_Click(mode());
        QCOMPARE(w->IsOwnVersion(), 0);
        QCOMPARE(checkedSections(), QStringList{u"Records"_s});
        QCOMPARE(firstLine(w), u"Records"_s);
        QCOMPARE(mode()->Caption(), u" Go to Own "_s);
        QVERIFY(w->rtfData->isReadOnly());
    }

    // A link opens its set's document beside this window.
    void linkOpensTheManualSection()
    {
        // Emitting the link's Click should ask for the manual's page 219 and open one manual
        // window, while this window stays loaded.
        emit w->mnuLinks->Click(link("EMLink", "btnEM"));
        QCOMPARE(rec.pages, QStringList{u"219"_s});
        QCOMPARE(loadedWith<frmEMMain>().size(), 1);
        QVERIFY(w->isLoaded());
    }

    // Print Current Page: the tour's pages "1" then "310", the procedures'
    // printout with the version shown, whichever section is shown.
    // A print request after the preview's Close tool hid it brings the
    // preview to the front again, also while another window (the tour's)
    // is the active one.
    void printAfterThePreviewWasClosedShowsItInFront()
    {
        mdiMain *main = DefaultInstance<mdiMain>();
        // The main window is shown so its active child can be checked.
        main->Show();
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        QCOMPARE(main->activeChild(), preview);
        // The preview's Close tool hides the preview. The same object is still loaded and is
        // expected back later.
        preview->mnuPrintPreview_Click(preview->previewTool(u"close"_s));
        settle();
        QVERIFY(!preview->isVisible());
        // The user clicks in another window (the tour's), then asks again.
        QWidget other;
        other.show();
        other.activateWindow();
        // Activation goes through the window system, so the check waits for it.
        QTRY_VERIFY(other.isActiveWindow());
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        settle();
        // The second request brings back the same hidden preview, not a new one.
        QCOMPARE(main->activeChild(), preview);
        QVERIFY(preview->isVisible());
    }

    void printCurrentPageByVersion_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("company");
        QTest::newRow("master, Aim") << false << "Aim" << 1 << "Fenwold Inc";
        QTest::newRow("master, References") << false << "References" << 1 << "Fenwold Inc";
        QTest::newRow("own, Method") << true << "Method" << 2 << "Harbour Mills Ltd";
    }
    void printCurrentPageByVersion()
    {
        QFETCH(bool, own);
        QFETCH(QString, section);
        QFETCH(int, version);
        QFETCH(QString, company);
        // The saved company is expected only in the own version's printout. The master rows expect
        // the company from their data row.
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Harbour Mills Ltd"_s)));
        if (own) {
            w->mnuLinks_Click(mode());
            // The edit makes sure the print request clears the change, as the checks below show.
            typeIntoText(w, u"x"_s);
        }
        w->mnuNav_Click(nav(section));
        rec.pages.clear();
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        // A print request asks for page "1" and then "310", whichever section is shown.
        QCOMPARE(rec.pages, (QStringList{u"1"_s, u"310"_s}));
        QVERIFY(!save()->Enabled());
        QVERIFY(!w->DataChanged());
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        QCOMPARE(preview->PrintedSet, 3);
        // The request names tag "1" and selection 1, not the shown section.
        QCOMPARE(preview->RequestTag, u"1"_s);
        QCOMPARE(preview->RequestSelection, 1);
        QCOMPARE(preview->RequestVersion, version);
        QCOMPARE(preview->SectionNumber, u"C11"_s);
        QCOMPARE(preview->SectionHeading, kTitle);
        QCOMPARE(preview->HeaderCompany, company);
        QCOMPARE(preview->DocTitle, u"Management Procedures"_s);
        QCOMPARE(preview->FooterStyle, 3);
        QVERIFY(rec.boxes.isEmpty());
    }

    // The user details' print request reaches the guide and the manual only.
    void nextClickLeavesTheProcedureAlone()
    {
        DefaultInstance<frmDemo>()->NextClick(u"ml/subPrint/prtPartial"_s);
        QVERIFY(rec.pages.isEmpty());
        QVERIFY(!LoadedInstance<frmPrint>());
    }

    // The printout read back as PDF: the five sections in order under the
    // own version's organisation, none of the own version's edits.
    void printedProcedure()
    {
        // The own version on Responsibility, with words typed that must not appear anywhere in the
        // printout.
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Harbour Mills Ltd"_s)));
        w->mnuLinks_Click(mode());
        w->mnuNav_Click(nav(u"Responsibility"_s));
        typeIntoText(w, u" zebraword"_s);
        typeInto(row(w)->txtAuthorized, u"Quintus Byrne"_s);
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        const int pages = preview->vs->pageCount();
        // At least two pages are expected. The count goes into the failure message.
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString pdf = writePdf(preview, dir.filePath(u"procedure.pdf"_s));
        QVERIFY(!pdf.isEmpty());

        // Every page must start with these words: the saved company, the title, the number and the
        // heading.
        const QStringList header = wordsOf(u"Harbour Mills Ltd Management Procedures C11 Emergency Planning"_s);
        QStringList headings;
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfPageText(pdf, p);
            // Only the first words of each page are compared, so the page body can differ.
            QCOMPARE(wordsOf(text).mid(0, header.size()), header);
            QVERIFY2(!text.contains(u"zebraword"_s) && !text.contains(u"Quintus"_s), qPrintable(text));
            QVERIFY(text.contains(u"Issue:"_s) && text.contains(u"Authorized by:"_s));
            // A line that is exactly a section name after trimming counts as a heading. Across all
            // pages they must give the five sections once each, in order.
            for (const QString &line : text.split(QLatin1Char('\n')))
                if (kSections.contains(line.trimmed()))
                    headings << line.trimmed();
        }
        QCOMPARE(headings, kSections);
    }

    void closeBringsTheHubBack()
    {
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        // The hub sits in an MDI subwindow, which is where its maximized state is read.
        auto *hubSub = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
        QVERIFY(hubSub);
        // Restoring it first means a maximized hub afterwards can only come from Close.
        hubSub->showNormal();
        QVERIFY(!hubSub->isMaximized());
        w->mnuLinks_Click(mode());
        // The unsaved edit and the unreadable date must not stop Close.
        typeIntoText(w, u"x"_s);
        typeInto(row(w)->txtDate, u"soon"_s);
        rec.pages.clear();
        // The guard turns null once the window object is deleted.
        QPointer<frmMPMain> guard = w;
        // Set beforehand so the check below shows that Close clears it.
        gDocWindowOpen = true;
        w->mnuLinks_Click(link("mnuRelated", "Close"));
        // Close asks for page 307 alone.
        QCOMPARE(rec.pages, QStringList{u"307"_s});
        QVERIFY(!gDocWindowOpen);
        QVERIFY(!windowEntry(kKey));
        QVERIFY(!w->isLoaded());
        QVERIFY(!w->DataChanged());
        QVERIFY(!save()->Enabled());
        // Closing also repairs the date in the model to kToday.
        QCOMPARE(parseDocumentDate(w->panes->model->date()), std::optional(kToday));
        QVERIFY(hubSub->isMaximized());
        settle();
        // The window is deleted only after pending events run, so the guard is checked after
        // settle.
        QVERIFY(!guard);
        QVERIFY(loadedWith<frmMPMain>().isEmpty());
    }

    // The layout fills the client from the header down to the link bar.
    void designAndLayout()
    {
        // The field row starts at the client's left edge (the manual's a
        // little before it).
        QCOMPARE(w->panes->pnlBottom->x(), 0);
        const QWidget *links = w->panes->ssMnuLinks;
        // The link bar ends at the client's bottom edge, and each part above it ends one pixel
        // before the next begins.
        QCOMPARE(links->geometry().bottom() + 1, w->panes->client->height());
        QCOMPARE(row(w)->geometry().bottom() + 1, links->y());
        QCOMPARE(w->rtfData->geometry().bottom() + 1, row(w)->y());
        QCOMPARE(w->rtfData->width(), w->panes->client->width());
        // The logo's right edge lines up with the client's right edge.
        QCOMPARE(w->panes->header->logoRect().right() + 1, w->panes->client->width());
    }

    // The tour from the procedure's first section: Next turns its sections,
    // makes it the own version and asks for its printout, then opens the
    // action tool.
    void tourWalksThroughTheProcedure()
    {
        // The tour reads its pages from the program folder under the sources. The slot sets it
        // back to empty at the end.
        setProgramFolder(QStringLiteral(MARLVEN_SOURCE_DIR "/content/program"));
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        // The tour starts on the procedure's first section page.
        ShowDemoPage(u"311"_s);
        // Each step clears the recorded pages and checks the page the tour shows next.
        auto next = [&](const QString &page) {
            rec.pages.clear();
            tour->cmdGoNext_Click();
            QCOMPARE(tour->Tag(), page);
        };
        next(u"303"_s);
        QCOMPARE(checkedSections(), QStringList{u"Responsibility"_s});
        QCOMPARE(firstLine(w), u"Responsibility"_s);
        next(u"304"_s);
        next(u"305"_s);
        next(u"306"_s);
        QCOMPARE(checkedSections(), QStringList{u"References"_s});
        // This step switches the window to the own version and keeps the References section.
        next(u"302"_s);
        QCOMPARE(w->IsOwnVersion(), -1);
        QCOMPARE(firstLine(w), u"References"_s);
        // Back undoes the step: the master version again.
        rec.pages.clear();
        // Back returns to page 306 and to the master version.
        tour->cmdGoBack_Click();
        QCOMPARE(tour->Tag(), u"306"_s);
        QCOMPARE(w->IsOwnVersion(), 0);
        next(u"302"_s);
        next(u"310"_s);
        // The print step asks for pages "1", "310" and "310" again, and the printout is for
        // version 2, the own one.
        QCOMPARE(rec.pages, (QStringList{u"1"_s, u"310"_s, u"310"_s}));
        QVERIFY(LoadedInstance<frmPrint>());
        QCOMPARE(LoadedInstance<frmPrint>()->RequestVersion, 2);
        settle();
        // After settling, the preview is the main window's active child.
        QCOMPARE(DefaultInstance<mdiMain>()->activeChild(), LoadedInstance<frmPrint>());
        // The last step moves the tour on to page 406 and leaves the procedure loaded.
        next(u"406"_s);
        QVERIFY(w->isLoaded());
        setProgramFolder(QString());
    }

    // Pictures of the window on each section in both versions and of its
    // printout, for a person to look at: set MARLVEN_SHOTS to a folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("MARLVEN_SHOTS");
        // Without the folder the slot is skipped, so normal runs write no files.
        if (folder.isEmpty())
            QSKIP("MARLVEN_SHOTS not set");
        mdiMain *main = DefaultInstance<mdiMain>();
        // A fixed window size makes the pictures the same size on every run.
        main->resize(1024, 640);
        settle();
        // Each pass ends with a Mode click, so the second pass shows the own version.
        for (const char *version : {"master", "own"}) {
            for (const QString &section : kSections) {
                w->mnuNav_Click(nav(section));
                settle();
                // The file names are lower-cased, e.g. procedure-own-method.png.
                QVERIFY(main->grab().save(u"%1/procedure-%2-%3.png"_s.arg(folder, version, section).toLower()));
            }
            w->mnuLinks_Click(mode());
        }
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        settle();
        QVERIFY(main->grab().save(folder + u"/procedure-preview.png"_s));
    }
};

QTEST_MAIN(TestProcedureWindow)
#include "tst_procedurewindow.moc"
