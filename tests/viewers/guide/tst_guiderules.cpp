// The guide window's own rules, alone: which action point a caret chooses,
// the pointer over the text, and the layout for a client size.
#include "core/DocumentText.h"
#include "platform/rtf/RtfReader.h"
#include "viewers/guide/GuideRules.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QString implementationView()
{
    return platform::RtfReader::plainText(GuideViewText(u"Implementation"_s));
}

// Nine points, one more than the advice texts there are.
QString nineMarkers()
{
    QStringList lines;
    for (int n = 1; n <= 9; ++n)
        lines << u"%1.\t%2 and more"_s.arg(n).arg(QChar(u'A' + n - 1));
    return lines.join(u'\n');
}

// A client of 12000 x 7000 twips after its first layout, the link strip
// docked below it, the pane hidden, every part where a layout left it.
DocumentLayoutInput laidOut()
{
    DocumentLayoutInput in;
    in.design = guideDesign();
    in.lastWidth = 12000;
    in.ownWidth = 12000;
    in.ownHeight = 7000;
    in.dockedLinksHeight = 375;
    in.outerWidth = 12120;
    in.menuNow = QRectF(0, 375, 12000, 420);
    in.textNow = QRectF(240, 795, 11780, 6205);
    in.adviceTitleNow = QRectF(0, 5035, 12000, 330);
    in.rightMarginNow = 11690;
    return in;
}
} // namespace

class TestGuideRules : public QObject
{
    Q_OBJECT
private slots:
    // The caret a click left against the point chosen: the full stop of a
    // point's marker must lie before the caret.
    void caretChoosesThePoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("anchor"); // the caret is placed this far into the text...
        QTest::addColumn<int>("offset");     // ...plus this
        QTest::addColumn<int>("caret");      // -1: where it was placed
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("verb");
        const QString view = implementationView();
        QTest::newRow("at the start") << view << "" << 0 << 2 << 1 << "Assign";
        QTest::newRow("after the first digit") << view << "" << 1 << 2 << 1 << "Assign";
        QTest::newRow("on point 3's number") << view << "3.\t" << 0 << -1 << 2 << "Write";
        QTest::newRow("before point 3's full stop") << view << "3.\t" << 1 << -1 << 2 << "Write";
        QTest::newRow("between point 3's stop and TAB") << view << "3.\t" << 2 << -1 << 3 << "Design";
        QTest::newRow("in point 3's text") << view << "3.\tDesign" << 12 << -1 << 3 << "Design";
        QTest::newRow("in point 7's text") << view << "7.\tTest" << 8 << -1 << 7 << "Test";
        QTest::newRow("at the end") << view << "\x01" << 0 << -1 << 7 << "Test";
        // Nothing to choose: the advice stays as it is.
        QTest::newRow("empty document") << ""
                                        << "" << 0 << 0 << 0 << "";
        QTest::newRow("no marker") << "Plain words, no points."
                                   << "" << 10 << 10 << 0 << "";
        // Never beyond the seven advice texts.
        QTest::newRow("beyond a seventh point") << nineMarkers() << "\x01" << 0 << -1 << 7 << "G";
        QTest::newRow("caret beyond the text") << u"1.\tAssign"_s << "" << 50 << 9 << 1 << "Assign";
        QTest::newRow("comma in the verb") << u"1.\tYes, then"_s << "" << 8 << 8 << 1 << "Yes";
    }
    void caretChoosesThePoint()
    {
        QFETCH(QString, text);
        QFETCH(QString, anchor);
        QFETCH(int, offset);
        QFETCH(int, caret);
        QFETCH(int, point);
        QFETCH(QString, verb);
        int at = anchor == u"\x01"_s ? int(text.size()) : anchor.isEmpty() ? 0 : int(text.indexOf(anchor));
        QVERIFY(at >= 0);
        at += offset;
        const ActionPointChoice choice = actionPointAtCaret(text, at);
        QCOMPARE(choice.caret, caret < 0 ? at : caret);
        QCOMPARE(choice.point, point);
        QCOMPARE(choice.verb, verb);
    }

    void pointerByPositionAndView_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("pointer");
        QTest::newRow("Implementation, left edge") << "Implementation" << 0.0 << 14;
        QTest::newRow("Implementation, just inside 2000") << "Implementation" << 1999.0 << 14;
        QTest::newRow("Implementation, at 2000") << "Implementation" << 2000.0 << 1;
        QTest::newRow("Implementation, far right") << "Implementation" << 9000.0 << 1;
        QTest::newRow("Requirement") << "Requirement" << 100.0 << 1;
        QTest::newRow("Procedure") << "Procedure" << 100.0 << 1;
        QTest::newRow("Tips") << "Tips" << 100.0 << 1;
        QTest::newRow("nothing checked") << "" << 100.0 << 1;
    }
    void pointerByPositionAndView()
    {
        QFETCH(QString, view);
        QFETCH(double, x);
        QFETCH(int, pointer);
        QCOMPARE(guideTextPointer(view, x), pointer);
    }

    void codeValues()
    {
        QCOMPARE(documentCodeValue(u"127"_s), 127);
        QCOMPARE(documentCodeValue(u" 104"_s), 104);
        QCOMPARE(documentCodeValue(u"105a"_s), 105);
        QCOMPARE(documentCodeValue(u"abc"_s), 0);
        QCOMPARE(documentCodeValue(QString()), 0);
    }

    // Only the height changed and the pane is hidden: the text's height
    // follows, nothing else moves.
    void heightAloneMovesOnlyTheText()
    {
        DocumentLayoutInput in = laidOut();
        in.ownHeight = 6000;
        const DocumentLayout out = layoutGuideWindow(in);
        QCOMPARE(out.height, 6375);
        QCOMPARE(*out.text, QRectF(240, 795, 11780, 6000 - 795));
        QCOMPARE(out.menu, in.menuNow);
        QCOMPARE(out.rightMargin, 11690.0);
        QVERIFY(!out.logo && !out.heading && !out.gradient && !out.adviceTitle && !out.adviceText);
    }

    // A width change, or any change with the pane shown, lays out in full.
    void fullLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shown");
        QTest::newRow("narrower, pane hidden") << 10000 << false;
        QTest::newRow("same width, pane shown") << 12000 << true;
        QTest::newRow("wider, pane shown") << 15000 << true;
    }
    void fullLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, shown);
        DocumentLayoutInput in = laidOut();
        in.ownWidth = width;
        in.outerWidth = width + 120;
        in.adviceShown = shown;
        const DocumentLayout out = layoutGuideWindow(in);
        const double H = 7000 + 375; // the docked strip is part of the window's client
        QCOMPARE(out.width, width);
        QCOMPARE(out.menu, QRectF(0, 375, width, 420));
        // The text under the page strip, from 240 to 20 beyond the client.
        QCOMPARE(out.text->top(), 795.0);
        QCOMPARE(out.text->left(), 240.0);
        QCOMPARE(out.text->right(), width + 20.0);
        QCOMPARE(out.rightMargin, width + 120 - 430.0);
        // The advice text on the link strip, its title bar on it, the close
        // button 45 from the bar's top and 38 from its right end.
        QCOMPARE(*out.adviceText, QRectF(0, H - 375 - 1935, width, 1935));
        QCOMPARE(*out.adviceTitle, QRectF(0, out.adviceText->top() - 330, width, 330));
        QCOMPARE(*out.adviceClose, QRectF(width - 38 - 255, 45, 255, 255));
        // Down to the link strip, or a strip's height above the title bar.
        QCOMPARE(out.text->bottom(), shown ? out.adviceTitle->top() - 375 : H - 375);
        QCOMPARE(*out.logo, QRectF(width - 1500, 0, 1500, 420));
        QCOMPARE(*out.number, QRectF(0, 0, 1455, 375));
        QCOMPARE(*out.heading, QRectF(1680, 0, width - 1500 - 1455, 375));
        QCOMPARE(*out.gradient, QRectF(0, 0, width - 1500, 375));
    }

    // The first layout takes the main window's published client size, which
    // already holds the link strip.
    void firstLayoutTakesThePublishedSize()
    {
        DocumentLayoutInput in = laidOut();
        const DocumentDesign d = guideDesign();
        in.lastWidth = 0;
        in.publishedWidth = 9000;
        in.publishedHeight = 6000;
        in.menuNow = d.menu;
        in.textNow = d.text;
        in.adviceTitleNow = d.adviceTitle;
        const DocumentLayout out = layoutGuideWindow(in);
        QCOMPARE(out.width, 9000);
        QCOMPARE(out.height, 6000);
        QCOMPARE(*out.text, QRectF(240, 795, 8780, 6000 - 795 - 375));
        QCOMPARE(out.adviceText->bottom(), 6000.0 - 375);
        // At the design width with the pane hidden, only the height follows.
        in.publishedWidth = 8250;
        const DocumentLayout design = layoutGuideWindow(in);
        QCOMPARE(*design.text, QRectF(240, 1080, 7455, 6000 - 1080 - 375));
        QVERIFY(!design.logo);
    }

    // Minimised: the text's height and the page strip's width, nothing more.
    void minimisedMovesTheStripAndTheTextHeight()
    {
        DocumentLayoutInput in = laidOut();
        in.minimised = true;
        in.ownWidth = 3000;
        in.ownHeight = 300;
        in.adviceShown = true;
        const DocumentLayout out = layoutGuideWindow(in);
        QCOMPARE(out.menu.width(), 3000.0);
        QCOMPARE(*out.text, QRectF(240, 795, 11780, 5035 - 795 - 375));
        QVERIFY(!out.logo && !out.adviceTitle);
    }

    // A client too small for the layout gives parts of no size, never a
    // negative one.
    void tinyClientGivesNoNegativeSizes()
    {
        DocumentLayoutInput in = laidOut();
        in.ownWidth = 150;
        in.ownHeight = 90;
        in.outerWidth = 270;
        for (bool shown : {false, true}) {
            in.adviceShown = shown;
            const DocumentLayout out = layoutGuideWindow(in);
            for (const std::optional<QRectF> &r : {out.text, out.heading, out.gradient, out.adviceText, out.adviceTitle,
                                                   std::optional<QRectF>(out.menu)}) {
                QVERIFY(r);
                QVERIFY(r->width() >= 0 && r->height() >= 0);
            }
        }
    }
};

QTEST_MAIN(TestGuideRules)
#include "tst_guiderules.moc"
