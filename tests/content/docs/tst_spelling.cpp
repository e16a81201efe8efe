// Every built-in text printed as a user would print it, read back from the
// PDF and spell-checked against the US English dictionary, so that no
// misspelling ships.

#include "BuiltInTexts.h"
#include "platform/rtf/RtfReader.h"
#include "print/PrintedDocuments.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Words the dictionary cannot know: the brand, the product, the web
// address's first part, and "bolded" of a help text that is used as it has
// always stood. Words with a digit in them are document numbers and
// standards ("C11", "R1.C11", "ISO14001"), not words, and are not checked.
const QStringList kAllowed = {"marlven", "Draftwell", "www", "bolded"};

QString run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return QStringLiteral("\x01") + program + " did not start";
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("\x01") + program + " failed: " + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QSet<QString> words(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QSet<QString> found;
    for (auto it = word.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void printedTextIsSpeltRight_data();
    void printedTextIsSpeltRight();

private:
    QString m_pdftotext;
    QString m_hunspell;
    QTemporaryDir m_dir;
};

void TestSpelling::initTestCase()
{
    m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    m_hunspell = QStandardPaths::findExecutable(QStringLiteral("hunspell"));
    if (m_pdftotext.isEmpty() || m_hunspell.isEmpty()) {
        // `make deps` installs both; in CI their absence is a fault.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("pdftotext or hunspell is not installed");
        QSKIP("pdftotext or hunspell is not installed (make deps installs them)");
    }
    // The dictionary must be there too: a known misspelling is reported.
    const QString probe = run(m_hunspell, {"-d", "en_US", "-i", "UTF-8", "-l"}, "environmental enviromental\n");
    QVERIFY2(!probe.startsWith('\x01'), qPrintable(probe));
    QCOMPARE(probe.split('\n', Qt::SkipEmptyParts), QStringList{"enviromental"});
    QVERIFY(m_dir.isValid());
}

void TestSpelling::printedTextIsSpeltRight_data()
{
    QTest::addColumn<QByteArray>("rtf");
    for (const NamedText &text : allBuiltInTexts())
        QTest::newRow(qPrintable(text.name)) << text.rtf;
    // The headings and related topics that exist only in print.
    QTest::newRow("guide printout") << ImplementationGuidePrintText();
}

void TestSpelling::printedTextIsSpeltRight()
{
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    QVERIFY(platform::RtfReader::read(rtf, &doc));

    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        doc.print(&writer);
    }
    // Laid out as printed, so that a word broken after its hyphen is not
    // joined into one.
    const QString printed = run(m_pdftotext, {"-layout", "-enc", "UTF-8", pdf, "-"});
    QVERIFY2(!printed.startsWith('\x01'), qPrintable(printed));

    // The check reads what was printed: every word of the text is there.
    const QSet<QString> shown = words(doc.toPlainText());
    const QSet<QString> read = words(printed);
    QVERIFY(!shown.isEmpty());
    const QSet<QString> lost = shown - read;
    QVERIFY2(lost.isEmpty(), qPrintable(QStringList(lost.values()).join(' ')));

    const QString unknown = run(m_hunspell, {"-d", "en_US", "-i", "UTF-8", "-l"}, printed.toUtf8());
    QVERIFY2(!unknown.startsWith('\x01'), qPrintable(unknown));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    QStringList misspelt;
    for (QString word : unknown.split('\n', Qt::SkipEmptyParts)) {
        if (word.contains(digit))
            continue;
        if (word.endsWith(QLatin1String("'s")))
            word.chop(2);
        if (!kAllowed.contains(word))
            misspelt << word;
    }
    QVERIFY2(misspelt.isEmpty(), qPrintable(misspelt.join(' ')));
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
