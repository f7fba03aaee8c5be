// merge-demo in the browser, the form's page: the module takes the window
// over, which the page already shows. The window lives as long as the page:
// the module's runtime never exits.
#include "window/web/MainWindow.h"

int main()
{
    static mergedemo::web::MainWindow window;
    return 0;
}
