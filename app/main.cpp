// merge-demo: start-up and end. The program reads no command line, file or
// setting of its own; it runs until its window is closed.
#include <QApplication>

#include "Platform.h"
#include "MainWindow.h"
#include "logic/FloatingPoint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The toolkit and its plug-ins are loaded; the core needs the x87 unit
    // rounding to 64 bits on this thread.
    mergedemo::RestoreX87Precision();
    mergedemo::StartApplication(app);

    mergedemo::MainWindow Form1;
    Form1.show();
    return app.exec();
}
