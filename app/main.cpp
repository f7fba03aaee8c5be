// merge-demo: start-up and end. The program reads no command line, file or
// setting of its own; it runs until its window is closed.
#include <QApplication>

#include "window/Application.h"
#include "window/Unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartApplication(app);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
