// The method's page: the module takes the step-by-step merge over, which the
// page already shows at the first example's start. The page's view lives as
// long as the page: the module's runtime never exits.
#include "web/method/MethodPage.h"

int main()
{
    static mergedemo::web::MethodPage page;
    return 0;
}
