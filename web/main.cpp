// merge-demo in the browser: one module for both pages of the site. On the
// form's page it takes the window over, which the page already shows; on
// the method's page, the step-by-step merge. The objects live as long as
// the page: the module's runtime never exits.
#include <string>

#include "MainWindow.h"
#include "MethodPage.h"
#include "Platform.h"

int main()
{
    const std::string page = mergedemo::web::PageName();
    if (page == "form")
        static mergedemo::web::MainWindow window;
    else if (page == "method")
        static mergedemo::web::MethodPage method;
    return 0;
}
