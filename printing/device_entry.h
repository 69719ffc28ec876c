// The item scanner of the profile's printer entry "device,driver,port".
#pragma once

// Returns the item that starts at *position and moves *position past it: the item ends at the
// next comma, which becomes the end of the text, and the blanks after that comma are skipped.
// Blanks before a comma stay in the item. At the end of the text the position stays there, so
// every further item is empty.
char* NextDeviceItem(char** position);
