// The contract suites against the wx adapter, on a real GTK display (the
// ctest entry runs them on a private Xvfb).
#include "contract/ComboBoxContract.h"
#include "contract/DocumentContract.h"
#include "contract/TimerContract.h"
#include "contract/WindowContract.h"
#include "contract/wx/WxWorld.h"

namespace sorvane::contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Wx, ComboBoxContract, WxWorld);
INSTANTIATE_TYPED_TEST_SUITE_P(Wx, TimerContract, WxWorld);
INSTANTIATE_TYPED_TEST_SUITE_P(Wx, WindowContract, WxWorld);
INSTANTIATE_TYPED_TEST_SUITE_P(Wx, DocumentContract, WxWorld);

} // namespace sorvane::contract
