#include "app/ProgramWindows.h"
#include "frame/frmSplash.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("marlven"));
    // The program ends only from the tour's Quit; closing the start-up
    // window before the main window shows must not end it.
    app.setQuitOnLastWindowClosed(false);
    registerProgramWindows();
    platform::DefaultInstance<frmSplash>()->Show();
    return app.exec();
}
