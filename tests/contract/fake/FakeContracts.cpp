// The contract suites against the fake platform, in the unit test program
// (and so under the sanitizers too).
#include "contract/ComboBoxContract.h"
#include "contract/DocumentContract.h"
#include "contract/TimerContract.h"
#include "contract/WindowContract.h"
#include "contract/fake/FakeWorld.h"

namespace sorvane::contract {

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ComboBoxContract, FakeWorld);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, TimerContract, FakeWorld);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, WindowContract, FakeWorld);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, DocumentContract, FakeWorld);

} // namespace sorvane::contract
