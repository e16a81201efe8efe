// The Action Tools window as its user and the tour see it: the action tool's
// text, the link bar's links, print and close, its layout (as a function and
// in the window), and the tool's printout read back from a PDF.
#include "core/ActionToolsLayout.h"
#include "core/DocumentText.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Geometry.h"
#include "platform/printing/PrintControl.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/rtf/RtfReader.h"
#include "platform/settings/Settings.h"
#include "print/PageDecoration.h"
#include "print/PrintedDocuments.h"
#include "print/frmPrint.h"
#include "tour/frmDemo.h"
#include "viewers/actiontools/frmATMain.h"
#include "viewers/common/DocumentHeader.h"

#include "tests/support/PdfCheck.h"
#include "tests/support/WindowTestSupport.h"

#include <QMdiSubWindow>
#include <QPdfWriter>
#include <QScrollBar>
#include <QToolBar>
#include <QtTest>

using namespace platform;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(DocumentLayout)

namespace {
const QString kTitle = u"Emergency Plan Ideas"_s;
const QString kKey = u"[Action Tools] - Emergency Plan Ideas"_s;
const QString kHeading = u"Key Points to Include in Emergency Plans"_s;
const QStringList kKeyElements{u"Types of accident and emergency"_s,
                               u"Responsibility of the Main Controller"_s,
                               u"Responsibility of the Incident Controller"_s,
                               u"Responsibility of the Incident Action Team"_s,
                               u"Content of the site plan"_s,
                               u"Items in the incident control center"_s,
                               u"Items of emergency equipment"_s};

BarTool *windowEntry(const QString &name)
{
    return DefaultInstance<mdiMain>()->mnuMain->Bands("mnuWindow")->Tools(name);
}

// The loaded window whose Tag is this key, or none.
FormBase *windowWithKey(const QString &key)
{
    for (FormBase *f : FormBase::loadedForms())
        if (f->Tag() == key)
            return f;
    return nullptr;
}

int windowsWithKey(const QString &key)
{
    int n = 0;
    for (FormBase *f : FormBase::loadedForms())
        n += f->Tag() == key;
    return n;
}

QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QString describe(const DocumentLayout &l)
{
    auto r = [](const std::optional<QRectF> &rect) {
        return rect ? QStringLiteral("(%1,%2 %3x%4)")
                          .arg(rect->x())
                          .arg(rect->y())
                          .arg(rect->width())
                          .arg(rect->height())
                    : QStringLiteral("-");
    };
    return QStringLiteral("%1x%2 menu=%3 text=%4 margin=%5 logo=%6 heading=%7 gradient=%8")
        .arg(l.width)
        .arg(l.height)
        .arg(r(l.menu), r(l.text), l.plainRightMargin ? QString::number(*l.plainRightMargin) : u"-"_s, r(l.logo),
             r(l.heading), r(l.gradient));
}
} // namespace

class TestActionToolsWindow : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QTemporaryDir dir;
    frmATMain *w = nullptr;

    BarTool *link(const QString &band, const QString &name) { return w->mnuLinks->Bands(band)->Tools(name); }
    QString firstLine() { return w->rtfData->toPlainText().section(QLatin1Char('\n'), 0, 0); }
    void open(const QString &code = u"406"_s)
    {
        OpenActionTools(kTitle, code);
        const QList<frmATMain *> windows = loadedWith<frmATMain>();
        QCOMPARE(windows.size(), 1);
        w = windows.first();
        rec.pages.clear();
    }

private slots:
    void init() { rec.startWithMainWindow(9180, 6960); }
    void cleanup()
    {
        w = nullptr;
        rec.stop();
    }

    // Whatever code it was opened with, the window shows T1.C11 from its
    // first line, with the caption the opener gave.
    void newWindowShowsTheActionTool_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("its own code") << "406";
        QTest::newRow("another code") << "401";
    }
    void newWindowShowsTheActionTool()
    {
        QFETCH(QString, code);
        open(code);
        QCOMPARE(w->Tag(), kKey);
        QCOMPARE(w->Caption(), kTitle);
        QCOMPARE(w->panes->header->numberCaption(), u"T1.C11"_s);
        QCOMPARE(w->panes->header->headingCaption(), kHeading);
        QCOMPARE(w->mPageRtf, ActionToolText());
        QVERIFY(firstLine().startsWith(u"This Action Tool is a checklist"_s));
        settle();
        QCOMPARE(w->rtfData->verticalScrollBar()->value(), 0);
        QVERIFY(w->mnuLinks->Bands("mnuRelated")->Visible());
        QVERIFY(!link("subRelated", "mnuAT")->Enabled());
        QVERIFY(!link("subPrint", "prtComplete")->Enabled());
        QVERIFY(link("subPrint", "prtPartial")->Enabled());
        QVERIFY(windowEntry(kKey));
        QCOMPARE(DefaultInstance<mdiMain>()->Caption(), u"marlven (Action Tools)"_s);
        // The link strip at the window's bottom, the empty page strip below
        // the header.
        auto *strip = qobject_cast<QToolBar *>(w->panes->ssMnuLinks);
        QVERIFY(strip);
        QCOMPARE(w->toolBarArea(strip), Qt::BottomToolBarArea);
        QVERIFY(w->panes->ssMnu && !w->panes->mnuNav);
        QVERIFY(rec.boxes.isEmpty());
    }

    // Each link reports its target's code, opens that document and keeps
    // its link code, so that a second click does the same (bringing the
    // open document forward); the other tools only report their codes.
    void linkBar_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("opens"); // the key of the document opened; empty: none
        QTest::newRow("guide step 17") << "IGLink"
                                       << "btnIG" << 1127 << "127"
                                       << "[Implementation Guide] - STEP 17 - Emergency Preparedness and Response";
        QTest::newRow("manual 4.4.7") << "EMLink"
                                      << "btnEM" << 1219 << "219"
                                      << "[Environmental Manual] - Emergency Preparedness and Response";
        QTest::newRow("procedure C11") << "MPLink"
                                       << "btnmp" << 1311 << "311"
                                       << "[Management Procedures] - Emergency Planning";
        QTest::newRow("record R1.C11") << "RCLink"
                                       << "btnRC" << 1511 << "511"
                                       << "[Records] - Emergency Plan";
        QTest::newRow("Related Topics") << "mnuRelated"
                                        << "RelatedTopics" << 0 << "0"
                                        << "";
        QTest::newRow("Print Options") << "mnuRelated"
                                       << "Print" << 0 << "0"
                                       << "";
        QTest::newRow("Implementation Guide") << "subRelated"
                                              << "mnuIG" << 0 << "0"
                                              << "";
    }
    void linkBar()
    {
        QFETCH(QString, band);
        QFETCH(QString, tool);
        QFETCH(int, code);
        QFETCH(QString, page);
        QFETCH(QString, opens);
        open();
        BarTool *t = link(band, tool);
        QVERIFY(t);
        QCOMPARE(t->ToolCode(), code);
        const int windowsBefore = int(FormBase::loadedForms().size());
        for (int click = 1; click <= 2; ++click) {
            rec.pages.clear();
            w->mnuLinks_Click(t);
            QCOMPARE(rec.pages, QStringList{page});
            QCOMPARE(t->ToolCode(), code);
            QVERIFY(w->isLoaded());
            if (opens.isEmpty()) {
                QCOMPARE(int(FormBase::loadedForms().size()), windowsBefore);
            } else {
                QCOMPARE(windowsWithKey(opens), 1);
                QCOMPARE(windowWithKey(opens)->Caption(), t->Caption());
            }
        }
        QVERIFY(rec.boxes.isEmpty());
    }

    // The tour's link step reaches the window through its link bar.
    void tourLinkStep()
    {
        open();
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        tour->setNextTag(u"406/ml/EMLink/btnEM"_s);
        tour->cmdGoNext_Click();
        QCOMPARE(rec.pages.first(), u"219"_s);
        QVERIFY(windowWithKey(u"[Environmental Manual] - Emergency Preparedness and Response"_s));
        QCOMPARE(link("EMLink", "btnEM")->ToolCode(), 1219);
    }

    void linkCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("restored");
        QTest::newRow("guide link") << 1127 << "127" << 1127;
        QTest::newRow("record link") << 1511 << "511" << 1511;
        QTest::newRow("while its target opens") << 219 << "" << 1219;
        QTest::newRow("Close") << 401 << "" << 1401;
        QTest::newRow("print") << 1 << "" << 11;
        QTest::newRow("pop-up") << 0 << "" << 10;
        QTest::newRow("five digits") << 12345 << "234" << 12345;
    }
    void linkCodes()
    {
        QFETCH(int, code);
        QTEST(linkTargetCode(code), "target");
        QTEST(restoredLinkCode(code), "restored");
    }

    // Print Current Page reports 402 (not its own code), closes an open
    // preview (which reports its own set's page) and loads a fresh one with
    // the action tool, the master version and the window's captions.
    void printFromTheWindow_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("previewOpen");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("no preview open") << "prtPartial" << false << QStringList{"402"};
        QTest::newRow("a preview open") << "prtPartial" << true << QStringList{"402", "206"};
        // Disabled, but a click that reaches the handler prints alike.
        QTest::newRow("Print Module") << "prtComplete" << false << QStringList{"402"};
    }
    void printFromTheWindow()
    {
        QFETCH(QString, tool);
        QFETCH(bool, previewOpen);
        open();
        QVERIFY(bool(SaveSetting(u"Draftwell"_s, u"Registration"_s, u"Company"_s, u"Harbour Mills Ltd"_s)));
        QPointer<frmPrint> before;
        if (previewOpen) {
            before = frmPrint::instance();
            before->PrintPreview(2, u"1"_s, 1, 2, u"4.4.7"_s, u"Emergency Preparedness and Response"_s);
        }
        rec.pages.clear();
        w->mnuLinks_Click(link("subPrint", tool));
        QTEST(rec.pages, "pages");
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        if (previewOpen)
            QVERIFY(preview != before.data() && (!before || !before->isLoaded()));
        QCOMPARE(preview->PrintedSet, 4);
        QCOMPARE(preview->RequestTag, u"1"_s);
        QCOMPARE(preview->RequestSelection, 1);
        QCOMPARE(preview->RequestVersion, 1);
        QCOMPARE(preview->SectionNumber, u"T1.C11"_s);
        QCOMPARE(preview->SectionHeading, kHeading);
        QCOMPARE(preview->HeaderCompany, u"marlven"_s);
        QCOMPARE(preview->DocTitle, u"Action Tools"_s);
        QCOMPARE(preview->FooterStyle, 1);
        QCOMPARE(preview->DocBody, ActionToolsPrintText());
        QVERIFY(w->isLoaded());
        QVERIFY(rec.boxes.isEmpty());
    }

    // The tour window's Print button prints the active action tool.
    void tourPrintButton()
    {
        open();
        DefaultInstance<frmDemo>()->cmdPrint_Click();
        QCOMPARE(rec.pages, QStringList{u"402"_s});
        QVERIFY(LoadedInstance<frmPrint>());
        QCOMPARE(LoadedInstance<frmPrint>()->PrintedSet, 4);
    }

    void closeReturnsToTheCommandCenter()
    {
        open();
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        auto *hubSub = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
        QVERIFY(hubSub);
        hubSub->showNormal();
        rec.pages.clear();
        QPointer<frmATMain> guard = w;
        gDocWindowOpen = true;
        w->mnuLinks_Click(link("mnuRelated", "Close"));
        QCOMPARE(rec.pages, QStringList{u"401"_s});
        QVERIFY(!gDocWindowOpen);
        QVERIFY(!windowEntry(kKey));
        QVERIFY(!w->isLoaded());
        QVERIFY(!w->mnuLinks->Bands(0)->Visible());
        QVERIFY(guard); // deleted once the handler is done
        settle();
        QVERIFY(!guard);
        QVERIFY(hubSub->isMaximized());
    }

    // The close box only unloads: the flag and the Command Center stay.
    void closeBoxOnlyUnloads()
    {
        open();
        frmCommandCentre *hub = DefaultInstance<frmCommandCentre>();
        auto *hubSub = qobject_cast<QMdiSubWindow *>(hub->parentWidget());
        hubSub->showNormal();
        gDocWindowOpen = true;
        rec.pages.clear();
        QVERIFY(w->Unload());
        QVERIFY(rec.pages.isEmpty());
        QVERIFY(gDocWindowOpen);
        QVERIFY(!windowEntry(kKey));
        QVERIFY(!hubSub->isMaximized());
    }

    // The window follows its client on every layout: at Load with the main
    // window's client, and after Load with its own, shrunk or grown.
    void layout_data()
    {
        QTest::addColumn<int>("lastWidth");
        QTest::addColumn<QSize>("published");
        QTest::addColumn<QSize>("own"); // counted with the link strip
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<DocumentLayout>("expected");

        auto laidOut = [](int W, int H) {
            DocumentLayout l;
            l.width = W;
            l.height = H;
            l.menu = QRectF(-15, 360, W, 405);
            l.text = QRectF(240, 780, W - 220, H - 780 - 375);
            l.plainRightMargin = W - 550;
            l.logo = QRectF(W - 1500, 0, 1500, 420);
            l.heading = QRectF(1560, 0, W - 1500 - 1455, 375);
            l.gradient = QRectF(0, 0, W - 1500, 375);
            return l;
        };
        const QSize none;
        QTest::newRow("at Load, a client lower than the design")
            << 0 << QSize(9180, 6000) << none << false << laidOut(9180, 6000);
        QTest::newRow("at Load, a large client") << 0 << QSize(19000, 13000) << none << false << laidOut(19000, 13000);
        // Maximised, then the main window made 900 x 620.
        QTest::newRow("shrunk after Load")
            << 19000 << QSize(19000, 13000) << QSize(13200, 8640) << false << laidOut(13200, 8640);
        QTest::newRow("grown after Load")
            << 10000 << QSize(10000, 6500) << QSize(19000, 13000) << false << laidOut(19000, 13000);
        QTest::newRow("lower only") << 13200 << QSize(13200, 8640) << QSize(13200, 7000) << false
                                    << laidOut(13200, 7000);
        DocumentLayout minimised;
        minimised.width = 9180;
        minimised.height = 6960;
        minimised.menu = QRectF(-15, 360, 9180, 405);
        QTest::newRow("minimised") << 0 << QSize(9180, 6960) << none << true << minimised;

        // A client too small for a control gives it no size, not one that
        // reaches out of the window.
        DocumentLayout narrow = laidOut(100, 7000);
        narrow.text->setWidth(0);
        narrow.plainRightMargin = 0;
        narrow.heading->setWidth(0);
        narrow.gradient->setWidth(0);
        QTest::newRow("narrower than the text's indent") << 100 << none << QSize(100, 7000) << false << narrow;
        DocumentLayout low = laidOut(9000, 900);
        low.text->setHeight(0);
        QTest::newRow("lower than the text's top") << 9000 << none << QSize(9000, 900) << false << low;
    }
    void layout()
    {
        QFETCH(int, lastWidth);
        QFETCH(QSize, published);
        QFETCH(QSize, own);
        QFETCH(bool, minimised);
        QFETCH(DocumentLayout, expected);
        DocumentLayoutInput in;
        in.lastWidth = lastWidth;
        in.publishedWidth = published.width();
        in.publishedHeight = published.height();
        in.ownWidth = own.width();
        in.ownHeight = own.height() - 375;
        in.ownHeightWithStrip = own.height();
        in.minimised = minimised;
        in.design = actionToolsDesign();
        const DocumentLayout out = layoutActionToolsWindow(in);
        QVERIFY2(out == expected, qPrintable(describe(out) + u"\nexpected "_s + describe(expected)));
    }

    // In the window: made smaller and larger after Load, the text fills the
    // client down to the link strip, its scroll bar in sight, and the header
    // runs across with the logo at the right end; scrolled to its end, the
    // last checklist item is in the view.
    void layoutFollowsTheClient_data()
    {
        QTest::addColumn<QSize>("mainWindow");
        QTest::newRow("made smaller") << QSize(900, 620);
        QTest::newRow("made larger") << QSize(1400, 1000);
    }
    void layoutFollowsTheClient()
    {
        QFETCH(QSize, mainWindow);
        open();
        settle();
        DefaultInstance<mdiMain>()->resize(mainWindow);
        settle();
        const int W = pixelsToTwips(w->width());
        const int H = pixelsToTwips(w->height());
        QVERIFY(w->width() <= mainWindow.width() && w->height() < mainWindow.height());
        auto *strip = w->panes->ssMnuLinks;
        QCOMPARE(strip->geometry().bottom() + 1, w->height());
        QCOMPARE(w->rtfData->geometry(), twipsRect(240, 780, W - 220, H - 780 - 375));
        QCOMPARE(w->rtfData->geometry().bottom() + 1, strip->geometry().top());
        QCOMPARE(w->rtfData->RightMargin(), W - 550);
        // The scroll bar stands inside the window but for the view's last
        // twenty twips.
        QVERIFY(w->rtfData->geometry().right() <= w->width());
        QCOMPARE(w->panes->header->logoRect().right() + 1, w->width());
        QCOMPARE(w->panes->header->geometry().width(), w->width());

        QScrollBar *bar = w->rtfData->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const QTextCursor last = w->rtfData->document()->find(u"portable gas detectors"_s);
        QVERIFY(!last.isNull());
        QVERIFY(w->rtfData->viewport()->rect().contains(w->rtfData->cursorRect(last)));
    }

    // The printout: the window's text as one document over as many pages as
    // it takes, each with the same header rows and the page-number footer,
    // the seven sub-headings in order, every word of the body once.
    void printedDocument()
    {
        const QByteArray print = ActionToolsPrintText();
        QVERIFY(print.startsWith(ActionToolText().left(ActionToolText().indexOf("\\deflang1033"))));
        QCOMPARE(print.count("\\deflang1033"), 1);
        QVERIFY(print.endsWith("\\par }"));
        QVERIFY(ActionToolText().contains(" \\par "));
        QVERIFY(!print.contains(" \\par "));
        // The same visible text as the window's, but for blanks at the lines' ends.
        auto lines = [](const QByteArray &rtf) {
            QStringList out;
            for (const QString &line : RtfReader::plainText(rtf).split(QLatin1Char('\n')))
                out << line.trimmed();
            return out;
        };
        QCOMPARE(lines(print), lines(ActionToolText()));
        QCOMPARE(lines(print).count(u"\u2022\tcall out and brief the public emergency services if required"_s), 2);
        QCOMPARE(lines(print).count(u"\u2022\tdirect the evacuation of people and shutdown of plant if required"_s), 2);

        open();
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        frmPrint *preview = LoadedInstance<frmPrint>();
        QVERIFY(preview);
        const int pages = preview->vs->pageCount();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QCOMPARE(preview->vs->documentName(), u"Action Tools"_s);

        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(u"actiontool.pdf"_s);
        {
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            QVERIFY(preview->vs->renderPages(writer, 1, pages));
        }
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), pages);
        const QStringList header = wordsOf(u"marlven Action Tools T1.C11 "_s + kHeading);
        QStringList body;
        QString bodyText;
        for (int p = 1; p <= pages; ++p) {
            QVERIFY(sizes.at(p - 1).height() > sizes.at(p - 1).width());
            const QString text = pdfPageText(pdf, p);
            const QStringList words = wordsOf(text);
            QCOMPARE(words.mid(0, header.size()), header);
            const QStringList footer = wordsOf(QStringLiteral("Page: %1 ").arg(p)
                                               + smallPrintRow().join(QLatin1Char(' ')));
            QCOMPARE(words.mid(words.size() - footer.size()), footer);
            body << words.mid(header.size(), words.size() - header.size() - footer.size());
            bodyText += text;
        }
        QCOMPARE(body, wordsOf(RtfReader::plainText(print)));
        // The seven sub-headings, each on a line of its own, in order after
        // the key-element list.
        qsizetype at = bodyText.indexOf(kKeyElements.last());
        QVERIFY(at > 0);
        for (const QString &element : kKeyElements) {
            const QRegularExpression line(u"\\n\\s*"_s + QRegularExpression::escape(element) + u"\\s*\\n"_s);
            const auto m = line.match(bodyText, at);
            QVERIFY2(m.hasMatch(), qPrintable(element));
            at = m.capturedEnd() - 1;
        }
    }

    // Pictures of the window and its printout, for a person to look at:
    // set MARLVEN_SHOTS to a folder.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("MARLVEN_SHOTS");
        if (folder.isEmpty())
            QSKIP("MARLVEN_SHOTS not set");
        mdiMain *main = DefaultInstance<mdiMain>();
        main->resize(1024, 700);
        settle();
        open();
        settle();
        QVERIFY(main->grab().save(folder + u"/actiontools-window.png"_s));
        w->mnuLinks_Click(link("subPrint", "prtPartial"));
        settle();
        QVERIFY(main->grab().save(folder + u"/actiontools-preview.png"_s));
    }
};

QTEST_MAIN(TestActionToolsWindow)
#include "tst_actiontoolswindow.moc"
