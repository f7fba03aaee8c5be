// merge-demo: start-up and end. The program reads no command line, file or
// setting of its own; it runs until its window is closed.
#include <QApplication>

#include "window/qt/MainWindow.h"
#include "window/qt/Platform.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    mergedemo::StartApplication(app);

    mergedemo::MainWindow Form1;
    Form1.show();
    return app.exec();
}
