// The check marks of the bicycle filter submenu, which follow the filter's flags one for one.
#pragma once

// Checks items 111 to 113 for the bicycles whose flag is set and item 114 when all bicycles are
// admitted; unchecks the others.
void ShowBicycleFilterChecks();
