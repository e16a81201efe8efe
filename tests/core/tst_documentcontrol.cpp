// The document-control model without widgets: dates, fields, versions and
// the change state; and the layout of the manual and procedure windows.
#include "core/DocumentControl.h"
#include "core/DocumentDates.h"
#include "core/DocumentLayout.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Tests dates, fields, change state and window layout through free functions and the model; tests
// that change the clock or the default locale rely on cleanup to undo it.
class TestDocumentControl : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function, so a clock or locale set by one test cannot
    // reach the next.
    void cleanup()
    {
        // Passes an empty clock to setDocumentClock, and the default locale goes back to C.
        setDocumentClock({});
        QLocale::setDefault(QLocale::c());
    }

    // Each text is run under both C and de_DE and must give the same result; an invalid QDate
    // means the text must not parse.
    void parsing_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: no date
        const QDate sample(1999, 3, 31);
        // Two-digit years pivot between 29 and 30: "3/4/29" is 2029 and "3/4/30" is 1930.
        // 2000/02/29 is valid and 1900/02/29 is not, since 1900 is not a leap year. Both
        // month-first and day-first slash forms of the sample read as March 31. A time, a German
        // month name, a misspelt month or a missing year all give no date.
        const QList<std::pair<const char *, QDate>> cases = {
            {"99/03/31", sample},
            {"99/3/31", sample},
            {"1999/03/31", sample},
            {"1999-03-31", sample},
            {"March 31, 1999", sample},
            {"  march 31 1999 ", sample},
            {"Mar 31, 99", sample},
            {"31 March 1999", sample},
            {"31-Mar-1999", sample},
            {"3/31/99", sample},
            {"31/3/99", sample},
            {"31.03.1999", sample},
            {"3/4/29", QDate(2029, 3, 4)},
            {"3/4/30", QDate(1930, 3, 4)},
            {"2000/02/29", QDate(2000, 2, 29)},
            {"1900/02/29", QDate()},
            {"99/02/30", QDate()},
            {"1999/13/01", QDate()},
            {"999/1/1", QDate()},
            {"1999", QDate()},
            {"12", QDate()},
            {"2.5", QDate()},
            {"", QDate()},
            {"31 March", QDate()},
            {"Marchh 31 1999", QDate()},
            {"Mar 31, 1999 10:00", QDate()},
            {"März 31, 1999", QDate()},
            {"soon", QDate()},
        };
        // The same results whatever the user's locale.
        for (const char *locale : {"C", "de_DE"})
            for (const auto &[text, date] : cases)
                QTest::addRow("%s %s", locale, text) << QString::fromLatin1(locale) << QString::fromUtf8(text) << date;
    }
    // Sets the default locale for this row, then checks parseDocumentDate both for whether it
    // found a date and for which one.
    void parsing()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QLocale::setDefault(QLocale(locale));
        const auto parsed = parseDocumentDate(text);
        QCOMPARE(parsed.has_value(), date.isValid());
        if (parsed)
            QCOMPARE(*parsed, date);
        // A text that is no date is never rewritten by a reformatting.
        if (!date.isValid()) {
            // Both reformatting functions must return a text that does not parse exactly as given.
            QCOMPARE(asLongDocumentDate(text), text);
            QCOMPARE(asEditDocumentDate(text), text);
        }
    }

    // Runs formats() once per locale to show the output does not follow the default locale.
    void formats_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *locale : {"C", "de_DE"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void formats()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // Month names stay English even under de_DE.
        QCOMPARE(longDocumentDate(QDate(1999, 3, 31)), QStringLiteral("March 31, 1999"));
        QCOMPARE(longDocumentDate(QDate(2001, 1, 5)), QStringLiteral("January 5, 2001"));
        QCOMPARE(editDocumentDate(QDate(2001, 1, 5)), QStringLiteral("2001/01/05"));
        QCOMPARE(shortDocumentDate(QDate(2001, 12, 5)), QStringLiteral("2001-12-05"));
        // Each format reads back as the date it shows.
        for (const QDate d : {QDate(1930, 1, 1), QDate(2029, 12, 31), QDate(2026, 12, 13)}) {
            QCOMPARE(*parseDocumentDate(longDocumentDate(d)), d);
            QCOMPARE(*parseDocumentDate(editDocumentDate(d)), d);
            QCOMPARE(*parseDocumentDate(shortDocumentDate(d)), d);
        }
    }

    // The field's text through focus changes and repairs, with a set clock.
    void dateField_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focused");  // after focus in
        QTest::addColumn<QString>("left");     // after focus out
        QTest::addColumn<QString>("repaired"); // after the repair
        for (const char *locale : {"C", "de_DE"}) {
            // Adds a row tagged with the locale and the case name, pushes the locale column first
            // and returns the row so the remaining columns chain onto it.
            auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale);
            };
            row("sample") << u"99/3/31"_s << u"1999/03/31"_s << u"March 31, 1999"_s << u"March 31, 1999"_s;
            row("typed date") << u"4/1/2000"_s << u"2000/04/01"_s << u"April 1, 2000"_s << u"April 1, 2000"_s;
            row("no date") << u"soon"_s << u"soon"_s << u"soon"_s << u"2026-12-13"_s;
            row("bare number") << u"17"_s << u"17"_s << u"17"_s << u"2026-12-13"_s;
            row("empty") << QString() << QString() << QString() << u"2026-12-13"_s;
        }
    }
    // A field typed by the user goes through focus in, which shows the edit form, focus out, which
    // shows the long form, and a repair that replaces anything that is no date with the clock's
    // date in the short form; a real date survives each step.
    void dateField()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, focused);
        QFETCH(QString, left);
        QFETCH(QString, repaired);
        QLocale::setDefault(QLocale(locale));
        // A fixed clock makes the repaired value predictable: 2026-12-13.
        setDocumentClock([] { return QDate(2026, 12, 13); });
        // The model starts from "99/3/31"; setDateFromUser then replaces that date.
        DocumentControlModel model(QStringLiteral("99/3/31"));
        model.setDateFromUser(typed);
        model.showDateForEditing();
        QCOMPARE(model.date(), focused);
        model.showDateLong();
        QCOMPARE(model.date(), left);
        model.RepairDocumentDate();
        QCOMPARE(model.date(), repaired);
    }

    // Samples load the date as stored ("99/03/31"); once shown long, resetFields restores the
    // samples and keeps the long form, and fieldsChanged fires at least three times in all.
    void samplesAndReset()
    {
        DocumentControlModel model(QStringLiteral("99/3/31"));
        QSignalSpy fields(&model, &DocumentControlModel::fieldsChanged);
        model.loadSamples();
        QCOMPARE(model.issue(), QStringLiteral("1"));
        QCOMPARE(model.date(), QStringLiteral("99/03/31"));
        QCOMPARE(model.authorized(), QString::fromLatin1(SampleSignatory));
        model.showDateLong();
        QCOMPARE(model.date(), QStringLiteral("March 31, 1999"));
        model.setIssueFromUser(QStringLiteral("7"));
        model.setAuthorizedFromUser(QStringLiteral("Me"));
        model.setDateFromUser(QStringLiteral("x"));
        model.resetFields();
        QCOMPARE(model.issue(), QStringLiteral("1"));
        QCOMPARE(model.date(), QStringLiteral("March 31, 1999"));
        QCOMPARE(model.authorized(), QString::fromLatin1(SampleSignatory));
        QVERIFY(fields.count() >= 3);
    }

    // noteEdit marks the data changed and enables save, and clearChange undoes both;
    // saveEnabledChanged fires exactly twice, once on and once off.
    void changeState()
    {
        DocumentControlModel model(QStringLiteral("99/03/31"));
        QSignalSpy save(&model, &DocumentControlModel::saveEnabledChanged);
        QVERIFY(!model.DataChanged());
        QVERIFY(!model.saveEnabled());
        model.noteEdit();
        QVERIFY(model.DataChanged());
        QVERIFY(model.saveEnabled());
        model.clearChange();
        QVERIFY(!model.DataChanged());
        QVERIFY(!model.saveEnabled());
        QCOMPARE(save.count(), 2);

        // Own-version state reads 0 or -1, and the printed version 1 or 2.
        QCOMPARE(model.IsOwnVersion(), 0);
        QCOMPARE(model.printVersion(), 1);
        model.setOwnVersion(true);
        QCOMPARE(model.IsOwnVersion(), -1);
        QCOMPARE(model.printVersion(), 2);
        // Captions and tooltips are compared exactly, spaces around " Go to Own " included.
        QCOMPARE(modeCaption(false), QStringLiteral(" Go to Own "));
        QCOMPARE(modeCaption(true), QStringLiteral("Go to Master"));
        QCOMPARE(modeToolTip(false), QStringLiteral("Go to Own Version"));
        QCOMPARE(modeToolTip(true), QStringLiteral("Go to Master Version"));
    }

    // Sizes are in twips. In each row the text area fills the space between the menu's bottom
    // (765) and the bottom strip, which sits over the 375-high links bar; e.g. 6960 - 375 = 6585
    // links top, 6585 - 420 = 6165 bottom top, 6165 - 765 = 5400 text height. The logo stands 1500
    // from the right edge, and the gradient's width equals the logo's left edge.
    void layout_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<QSize>("published");
        QTest::addColumn<QSize>("own");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<QSize>("used");
        QTest::addColumn<QRectF>("text");
        QTest::addColumn<QRectF>("links");
        QTest::addColumn<QRectF>("bottom");
        QTest::addColumn<QRectF>("txtIssue");
        QTest::addColumn<QRectF>("txtDate");
        QTest::addColumn<QRectF>("txtAuthorized");
        QTest::addColumn<QRectF>("heading");
        QTest::addColumn<QRectF>("logo");
        QTest::addColumn<double>("gradientWidth");

        // The first layout takes the main window's client size.
        QTest::newRow("design size, first layout")
            << 0 << QSize(9180, 6960) << QSize(300, 300) << false << QSize(9180, 6960) << QRectF(0, 765, 9180, 5400)
            << QRectF(0, 6585, 9180, 375) << QRectF(-15, 6165, 9180, 420) << QRectF(595, 45, 1361, 285)
            << QRectF(2471, 45, 1816, 285) << QRectF(5312, 45, 2657, 285) << QRectF(1800, 0, 5880, 375)
            << QRectF(7680, -30, 1500, 420) << 7680.0;
        // With a last width set, the own size is used: 8000 - 375 = 7625, 7625 - 420 = 7205, 7205
        // - 765 = 6440.
        QTest::newRow("own size after the first")
            << 9180 << QSize(9180, 6960) << QSize(12000, 8000) << false << QSize(12000, 8000)
            << QRectF(0, 765, 12000, 6440) << QRectF(0, 7625, 12000, 375) << QRectF(-15, 7205, 12000, 420)
            << QRectF(595, 45, 1925, 285) << QRectF(3035, 45, 2380, 285) << QRectF(6440, 45, 3785, 285)
            << QRectF(1800, 0, 8700, 375) << QRectF(10500, -30, 1500, 420) << 10500.0;
        // Too small: sizes that cannot be become none; places follow the rules.
        QTest::newRow("small") << 9180 << QSize(9180, 6960) << QSize(1200, 600) << false << QSize(1200, 600)
                               << QRectF(0, 765, 1200, 0) << QRectF(0, 225, 1200, 375) << QRectF(-15, -195, 1200, 420)
                               << QRectF(595, 45, 0, 285) << QRectF(1110, 45, 220, 285) << QRectF(2355, 45, 0, 285)
                               << QRectF(1800, 0, 0, 375) << QRectF(-300, -30, 1500, 420) << 0.0;
    }
    // For every row the menu lies at y 360, 405 high and full width, and the right margin is the
    // width less 430.
    void layout()
    {
        QFETCH(int, last);
        QFETCH(QSize, published);
        QFETCH(QSize, own);
        QFETCH(bool, minimised);
        QFETCH(QSize, used);
        DocumentLayoutInput in;
        in.lastWidth = last;
        in.publishedWidth = published.width();
        in.publishedHeight = published.height();
        in.ownWidth = own.width();
        in.ownHeight = own.height();
        in.minimised = minimised;
        // The remaining rectangles are optionals, read through * and compared with QTEST against
        // the row's column of the same name.
        const DocumentLayout out = layoutDocumentWindow(in);
        QCOMPARE(QSize(out.width, out.height), used);
        QCOMPARE(out.menu, QRectF(0, 360, used.width(), 405));
        QCOMPARE(out.rightMargin, used.width() - 430.0);
        QTEST(*out.text, "text");
        QTEST(*out.links, "links");
        QTEST(*out.bottom, "bottom");
        QTEST(*out.txtIssue, "txtIssue");
        QTEST(*out.txtDate, "txtDate");
        QTEST(*out.txtAuthorized, "txtAuthorized");
        QTEST(*out.heading, "heading");
        QTEST(*out.logo, "logo");
        // The heading must end by the logo's left edge unless it has shrunk to nothing; in the
        // small row the heading starts at 1800 with width 0 while the logo starts at -300.
        QVERIFY(out.heading->right() <= std::max(out.logo->left(), out.heading->left()));
        QTEST(out.gradient->width(), "gradientWidth");
        // Every label stands 10 twips before its field.
        QCOMPARE(out.lblDate->left(), out.txtIssue->right() + 10);
        QCOMPARE(out.txtDate->left(), out.lblDate->right() + 10);
        QCOMPARE(out.lblAuthorized->left(), out.txtDate->right() + 10);
        QCOMPARE(out.txtAuthorized->left(), out.lblAuthorized->right() + 10);
    }

    // A minimised window still lays out the menu at its own width, but gives no text, links,
    // bottom, logo, heading, gradient or fields.
    void layoutMinimised()
    {
        DocumentLayoutInput in;
        in.lastWidth = 9180;
        in.ownWidth = 4000;
        in.ownHeight = 3000;
        in.minimised = true;
        const DocumentLayout out = layoutDocumentWindow(in);
        QCOMPARE(out.menu, QRectF(0, 360, 4000, 405));
        QCOMPARE(out.width, 4000);
        QVERIFY(!out.text && !out.links && !out.bottom && !out.logo && !out.heading && !out.gradient);
        QVERIFY(!out.txtIssue && !out.txtDate && !out.txtAuthorized);
    }

    // No size is ever negative, down to an empty client area.
    void layoutNeverNegative()
    {
        // 21 widths by 21 heights, from an empty area up to the design size; a nonzero last width
        // makes the own size the one used.
        for (int w = 0; w <= 9180; w += 459)
            for (int h = 0; h <= 6960; h += 348) {
                DocumentLayoutInput in;
                in.lastWidth = 1;
                in.ownWidth = w;
                in.ownHeight = h;
                const DocumentLayout out = layoutDocumentWindow(in);
                // Each rectangle must be present as well as free of negative sizes; the menu is
                // wrapped in an optional to join the same check.
                for (const auto &r : {out.gradient, out.number, out.heading, out.logo, out.text, out.bottom, out.links,
                                      out.lblIssue, out.txtIssue, out.lblDate, out.txtDate, out.lblAuthorized,
                                      out.txtAuthorized, std::optional<QRectF>(out.menu)})
                    QVERIFY2(r && r->width() >= 0 && r->height() >= 0,
                             qPrintable(QStringLiteral("%1 x %2").arg(w).arg(h)));
            }
    }
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(TestDocumentControl)
#include "tst_documentcontrol.moc"
