// The tests' hook after each spooled page.
#pragma once

namespace print {

void RunPageHook(int page);

}  // namespace print
