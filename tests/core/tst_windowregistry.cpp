// The core's registry of windows it cannot see: a set without a window
// creates nothing, a registered factory is asked each time, a later
// registration replaces the earlier, and the print window comes from its
// provider.
#include "core/WindowRegistry.h"
#include "platform/forms/Form.h"

#include <QtTest>

namespace {
class Plain : public platform::Form
{
public:
    Plain() : platform::Form(QStringLiteral("Plain")) {}
};

class Printer : public PrintRequestWindow
{
public:
    QStringList requests;
    void PrintPreview(qint32 set, const QString &tag, qint32 selection, qint32 version, const QString &section,
                      const QString &title) override
    {
        requests
            << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(set).arg(tag).arg(selection).arg(version).arg(section, title);
    }
    void PrintRecord(const platform::Picture &pic1, const platform::Picture &pic2) override
    {
        requests << QStringLiteral("record %1 %2").arg(pic1.size().width()).arg(pic2.isNull() ? 1 : 2);
    }
};
} // namespace

class tst_windowregistry : public QObject
{
    Q_OBJECT
private slots:
    void documentWindowsByRegisteredFactory()
    {
        // Before anything is registered for the set there is no factory, so nothing is created.
        QCOMPARE(createDocumentWindow(DocumentSet::Records), nullptr);
        int made = 0;
        // The factory counts its calls and returns a new window each time; the unique_ptrs below
        // own and delete what it returns.
        registerDocumentWindow(DocumentSet::Records, [&made]() -> platform::FormBase * {
            ++made;
            return new Plain;
        });
        std::unique_ptr<platform::FormBase> a(createDocumentWindow(DocumentSet::Records));
        std::unique_ptr<platform::FormBase> b(createDocumentWindow(DocumentSet::Records));
        // Two calls giving two distinct windows show that the registry asks the factory each time
        // and keeps no instance.
        QVERIFY(a && b && a != b);
        QCOMPARE(made, 2);
        QCOMPARE(createDocumentWindow(DocumentSet::ActionTools), nullptr);
        // An empty function replaces the factory, after which the set again creates nothing.
        registerDocumentWindow(DocumentSet::Records, {});
        QCOMPARE(createDocumentWindow(DocumentSet::Records), nullptr);
    }

    void printRequestsReachTheProvidersWindow()
    {
        QCOMPARE(printRequestWindow(), nullptr);
        Printer printer;
        // The provider hands out the address of the local Printer; it is cleared again before the
        // test returns and printer is destroyed.
        registerPrintRequestWindow([&printer] { return &printer; });
        printRequestWindow()->PrintPreview(2, QStringLiteral("1"), 1, 2, QStringLiteral("Section 4.4.7"),
                                           QStringLiteral("Heading"));
        QImage page(30, 20, QImage::Format_RGB32);
        // A 30-pixel-wide image and a null Picture are passed, so Printer records "record 30 1".
        printRequestWindow()->PrintRecord(page, platform::Picture());
        QCOMPARE(printer.requests,
                 (QStringList{QStringLiteral("2 1 1 2 Section 4.4.7 Heading"), QStringLiteral("record 30 1")}));
        registerPrintRequestWindow({});
        QCOMPARE(printRequestWindow(), nullptr);
    }
};

QTEST_MAIN(tst_windowregistry)
#include "tst_windowregistry.moc"
